/*
 * Hands out one shared manager that never has a video ready and shows none.
 */
#include "online/ad_manager.h"

AdManager* AdManager::Get() {
    static AdManager manager;
    return &manager;
}

void AdManager::Init() {}                                 // TODO
bool AdManager::CanShowVideoAd() const { return false; }  // TODO
void AdManager::ShowVideoAd() {}                          // TODO
