/*
 * Shows a grid of portraits, decides which are locked from the player's progress, and sends the
 * chosen one to the server. OnShow builds the nodes and OnHide removes them, so the raw pointers
 * are set only in between. The Facebook picture arrives in steps, from file or download to texture
 * to sprite, and each step checks that the picker and the showing that asked still stand. Touches
 * are resolved on release through PortraitBelow.
 */
#include "dialogs/choose_avatar_layer.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "farm/zombie_plot.h"
#include "menu/tab.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"
#include "online/mp_server.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "online/multiplayer/profile_picture.h"
#include "online/multiplayer/tab_mp_settings.h"

namespace {

constexpr float kWindowAbove = 30.0f;
constexpr float kHintAbove = 377.0f;
constexpr float kFirstRowAbove = 255.0f;
constexpr float kHintWrap = 800.0f;
constexpr engine::Vec2 kFacebookIconOffset{40.0f, -40.0f};
constexpr int kFacebookPictureSize = 100;

// Portraits 13 to 18 come with the pets, in this order of pet kinds.
constexpr std::array kPetOfPortrait{5, 2, 3, 4, 1, 0};
// The ranges follow from these starts: 13 to 18 pets, 24 to 32 animal zombies, 33 to 41 plots, 42
// to 68 regular zombies. Ids 0 to 12 and 19 to 23 fall in no range and are open from the start.
constexpr int kFirstPetPortrait = 13;
constexpr int kFirstAnimalPortrait = 24;
constexpr int kFirstPlotPortrait = 33;
constexpr int kFirstZombiePortrait = 42;
constexpr int kAnimalZombieType = 1;

}  // namespace

bool ChooseAvatarLayer::init() { return OverlayLayer::init(); }

bool ChooseAvatarLayer::IsAvatarLocked(int id) const {
    // An id outside the grid counts as locked, so it can never be chosen.
    if (id < 0 || id >= kAvatarCount) return true;
    // Portrait 14 is entry 1 of the table, so it needs pet kind 2; a rank of -1 keeps it locked.
    if (id >= kFirstPetPortrait && id < kFirstPetPortrait + static_cast<int>(kPetOfPortrait.size()))
        return Model().GetPetRank(kPetOfPortrait[id - kFirstPetPortrait]) == -1;
    if (id >= kFirstAnimalPortrait && id < kFirstPlotPortrait)
        return !Dialogs().IsNonRegularZombieUnlocked(kAnimalZombieType, id - kFirstAnimalPortrait);
    // Portrait 35 gives 35 - 33 = 2, so it opens with the third plot.
    if (id >= kFirstPlotPortrait && id < kFirstZombiePortrait)
        return Model().State().progress.ZombiePlotsUnlocked <= id - kFirstPlotPortrait;
    // Counted from the first plot portrait, so portrait 42 stands for zombie 9 and portrait 68 for
    // zombie 35.
    if (id >= kFirstZombiePortrait) return !Dialogs().IsZombieUnlocked(id - kFirstPlotPortrait);
    return false;
}

void ChooseAvatarLayer::OnShow() {
    OverlayLayer::OnShow();
    // Must change before a picture is asked for, since the request carries this number.
    ++showing_;
    pictureTarget_ = nullptr;
    const engine::Size screen = engine::Director::Get().GetDesignSize();
    const float s = S();
    auto window = engine::Sprite::Create("ui_multiplayer_window.png");
    window->SetPosition(screen.width / 2.0f, screen.height / 2.0f + kWindowAbove * s);
    window_ = Add(std::move(window), 91);
    const engine::Vec2 centre = window_->GetPosition();
    auto hint = engine::Label::CreateWithBMFont("", "font.fnt");
    hint->SetAlignment(engine::TextAlign::Center);
    hint->SetMaxLineWidth(kHintWrap * s / 0.5f);
    hint->SetString("Tap on an image to set it as your player portrait. Unlock new zombies to unlock new images!");
    hint->SetScale(0.5f);
    hint->SetPosition(screen.width / 2.0f, centre.y + kHintAbove * s);
    hint_ = Add(std::move(hint), 93);
    const float c = kCellSize * s;
    for (int n = 0; n < kAvatarCount; ++n) {
        const int row = n / kColumns;
        const int column = n % kColumns;
        auto portrait = engine::Sprite::Create(IsAvatarLocked(n) ? "avatar_locked.png" : AvatarPicture(n));
        // Twelve columns run from -5.5 to +5.5 cells, which centres the grid. Portrait 30 is row
        // 2, column 6: half a cell right of the centre and 255 - 2 * 122 = 11 above it.
        portrait->SetPosition(centre.x - 5.5f * c + static_cast<float>(column) * c,
                              centre.y + kFirstRowAbove * s - static_cast<float>(row) * c);
        // Pictures of different sizes are brought to one width; a picture with no width keeps its
        // scale, which avoids a division by zero.
        const float width = portrait->GetContentSize().width;
        if (width > 0.0f) portrait->SetScale(kPortraitWidth * s / width);
        portraits_[n] = Add(std::move(portrait), 93);
    }
    if (FacebookManager::Get()->IsLoggedIn()) {
        // Set before loading starts, because a cached file goes straight to the texture step.
        pictureTarget_ = portraits_[0];
        LoadFacebookPicture();
        auto icon = engine::Sprite::Create("icon_facebook.png");
        icon->SetScale(0.8f);
        icon->SetPosition(portraits_[0]->GetPosition() + kFacebookIconOffset * s);
        facebookIcon_ = Add(std::move(icon), 94);
    }
}

void ChooseAvatarLayer::LoadFacebookPicture() {
    const std::string id = FacebookManager::Get()->GetMeUserId();
    // An id that could leave its file name: nothing is read, downloaded or written, and portrait 0 stays.
    if (!profile_picture::IsValidSocialId(id)) return;
    // The callback may run after the picker is gone, so it tests this weak pointer before it
    // touches the raw this.
    const std::weak_ptr<engine::Node> alive = Self();
    const auto load = [this, alive, showing = showing_](const std::string& path) {
        if (!alive.expired()) OnProfilePictureResponse(path, showing);
    };
    if (profile_picture::IsCached(id))
        load(profile_picture::FilePath(id));
    else
        profile_picture::Download(id, kFacebookPictureSize, load);
}

void ChooseAvatarLayer::OnProfilePictureResponse(const std::string& path, int showing) {
    // No file came, or the picker has been shown again since; the portrait stays as it is.
    if (path.empty() || showing != showing_) return;
    const std::weak_ptr<engine::Node> alive = Self();
    engine::TextureCache::Get().LoadAsync(path, [this, alive, showing](const engine::TexturePtr& texture) {
        // Tested again, because the picker can close or reopen while the texture loads.
        if (!alive.expired() && showing == showing_) OnImageAsyncLoaded(texture);
    });
}

void ChooseAvatarLayer::OnImageAsyncLoaded(const std::shared_ptr<engine::Texture>& texture) {
    // OnHide clears the target, so a texture that arrives after closing has nowhere to go.
    if (!IsVisible() || !pictureTarget_ || !texture) return;
    pictureTarget_->SetTexture(texture);
    // The new texture may differ in size, so the scale is worked out afresh: with S() at 1, a
    // picture 100 wide gets 110 / 100 = 1.1.
    const float width = pictureTarget_->GetContentSize().width;
    if (width > 0.0f) pictureTarget_->SetScale(kPortraitWidth * S() / width);
}

void ChooseAvatarLayer::OnHide() {
    OverlayLayer::OnHide();
    // The casts give the list one element type; the hint is a label and the others are sprites.
    for (engine::Node* node : {static_cast<engine::Node*>(window_), static_cast<engine::Node*>(hint_),
                               static_cast<engine::Node*>(facebookIcon_)})
        if (node) node->RemoveFromParent();
    for (engine::Sprite*& portrait : portraits_) {
        if (portrait) portrait->RemoveFromParent();
        portrait = nullptr;
    }
    window_ = facebookIcon_ = pictureTarget_ = nullptr;
    hint_ = nullptr;
}

int ChooseAvatarLayer::PortraitBelow(engine::Vec2 point) const {
    for (int id = 0; id < kAvatarCount; ++id)
        if (portraits_[id] && Manager().IsPointInNode(point, portraits_[id], true, nullptr)) return id;
    // -1 means no portrait, which is also the answer while the picker is hidden and the array
    // holds only nulls.
    return -1;
}

bool ChooseAvatarLayer::onTouchBegan(const engine::Touch& touch) {
    // Cleared before the base can claim the touch, so no movement is carried over from the last
    // one.
    moved_ = false;
    if (OverlayLayer::onTouchBegan(touch)) return true;
    return IsVisible() && PortraitBelow(touch.GetLocation()) != -1;
}

void ChooseAvatarLayer::onTouchMoved(const engine::Touch& touch) {
    OverlayLayer::onTouchMoved(touch);
    moved_ = true;
}

void ChooseAvatarLayer::onTouchEnded(const engine::Touch& touch) {
    OverlayLayer::onTouchEnded(touch);
    // A finger that trembles less than the tap distance still taps. The distance runs from the
    // start to the release point.
    if (moved_ && touch.GetLocation().Distance(touch.GetStartLocation()) >= Tab::kTapDistance) return;
    const int id = PortraitBelow(touch.GetLocation());
    if (id == -1) return;
    if (IsAvatarLocked(id)) {
        PlaySound("disabled");
        return;
    }
    PlaySound("tap_select");
    // The picker closes without waiting for the reply, so the callback captures nothing and looks
    // the multiplayer window up when the answer comes. If there is no such window, the result is
    // dropped.
    Model().Server().MPSetAvatarId(id, [](bool ok) {
        MenuScene* scene = Manager().GetMenuScene();
        if (auto* window = scene ? dynamic_cast<MultiplayerLayer*>(scene->GetMenuLayer(MENU_MULTIPLAYER)) : nullptr)
            window->OnMPServerUpdateAvatar(ok);
    });
    OnBack(false);
}
