// The avatar picker: 69 portraits for online play, most of them won by playing (pets, animal zombies, plots,
// regular zombies). A tap on an unlocked one sends it to the game server and closes the picker; a drag across the
// grid chooses nothing. Logged in to Facebook, portrait 0 shows the player's Facebook picture.
#pragma once

#include <array>
#include <memory>

#include "app/overlay_layer.h"
#include "dialogs/dialogs_farm.h"

namespace engine {
class Texture;
}

class ChooseAvatarLayer : public OverlayLayer, public FarmDialog {
public:
    static constexpr int kAvatarCount = 69;
    static constexpr int kColumns = 12;
    static constexpr float kCellSize = 122.0f;
    static constexpr float kPortraitWidth = 110.0f;

    bool init() override;
    void OnShow() override;
    void OnHide() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    bool IsAvatarLocked(int id) const;
    void OnImageAsyncLoaded(const std::shared_ptr<engine::Texture>& texture);

    engine::Sprite* GetPortrait(int id) const { return portraits_[id]; }
    engine::Sprite* GetFacebookIcon() const { return facebookIcon_; }

private:
    int PortraitBelow(engine::Vec2 point) const;
    void LoadFacebookPicture();
    // The player's picture file, from the cache or a download (empty when none came), for the showing that
    // asked for it.
    void OnProfilePictureResponse(const std::string& path, int showing);

    engine::Sprite* window_ = nullptr;
    engine::Label* hint_ = nullptr;
    std::array<engine::Sprite*, kAvatarCount> portraits_{};
    engine::Sprite* facebookIcon_ = nullptr;
    engine::Sprite* pictureTarget_ = nullptr;
    bool moved_ = false;
    // Raised with each showing: a picture that arrives for an earlier one is not shown.
    int showing_ = 0;
};
