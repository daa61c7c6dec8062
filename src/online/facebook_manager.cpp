#include "online/facebook_manager.h"

FacebookManager* FacebookManager::Get() {
    static FacebookManager manager;
    return &manager;
}

void FacebookManager::Init() {}                             // TODO
bool FacebookManager::IsLoggedIn() const { return false; }  // TODO
void FacebookManager::OnAppEvent(const std::string&) {}     // TODO
