// The cross-promotion overlay: one of the maker's other apps at a time, its picture over a dimmed screen with
// the badge of this build's store and a close button. A tap on the picture opens the app's store page. The apps
// take turns in a shuffled order that lasts across runs.
//
// The maker has no other games, so every store's list is empty and the game never makes the overlay.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common_layer.h"

namespace engine {
class Sprite;
}

// An app that the overlay may promote: the id that the store links know it by, and its picture.
struct PromotedApp {
    int id;
    std::string picture;
};

// The maker's other apps that the build of this store may promote, in a fixed order.
std::vector<PromotedApp> PromotedAppsForThisStore();

class QHGAdLayer : public CommonLayer {
public:
    // Stored directly in the settings, never in the cloud.
    static constexpr const char* kCountKey = "QHGAdCount";
    // Followed by the entry's index from 0.
    static constexpr const char* kItemKey = "QHGAdListItem";
    static constexpr const char* kNextKey = "QHGAdNext";
    // Taps right after the overlay came up are taken for a mistake.
    static constexpr float kTouchLockSeconds = 1.0f;
    static constexpr int kNone = -1;

    explicit QHGAdLayer(std::vector<PromotedApp> apps = PromotedAppsForThisStore());

    bool init() override;
    void OnShow() override;
    void OnHide() override;
    void update(float dt) override;
    bool onTouchBegan(const engine::Touch& touch) override;

    const std::vector<int>& GetRotation() const { return rotation_; }
    int GetCurrent() const { return current_; }
    int GetNext() const { return next_; }
    engine::Sprite* GetPicture() const { return picture_; }
    engine::Sprite* GetCloseButton() const { return close_; }

private:
    void MakeRotation();
    bool ReadStoredRotation();
    void StoreRotation();
    const PromotedApp* Find(int id) const;

    std::vector<PromotedApp> apps_;
    std::vector<int> candidates_;
    std::vector<int> rotation_;
    int next_ = 0;
    int current_ = kNone;
    float touchLock_ = 0.0f;
    engine::Sprite* backdrop_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    engine::Sprite* close_ = nullptr;
};
