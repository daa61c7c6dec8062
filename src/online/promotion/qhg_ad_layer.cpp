/*
 * Builds and runs an overlay that promotes one app per showing, in a shuffled order kept in the
 * settings. init() lays out the sprites, filters the app list into candidates_ and then either
 * restores the stored rotation or shuffles a new one. OnShow() picks the app whose turn it is,
 * stores the advanced position when there are two or more, and places the close button and badge
 * around the picture. update() runs down a short lock, after which onTouchBegan() turns touches
 * into closing the overlay or opening the store.
 */
#include "online/promotion/qhg_ad_layer.h"

#include <algorithm>

#include "app/app_config.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/store_build.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/settings.h"
#include "engine/sprite.h"

namespace {

// About 70% of the full 255, so the screen behind still shows through.
constexpr std::uint8_t kBackdropOpacity = 178;
constexpr float kPictureScale = 0.8f;
// The picture keeps clear of a banner: up from one at the bottom, down from one at the top.
constexpr float kBannerShift = 60.0f;
// The badge sits this part of the close button inside the picture's corner.
constexpr float kBadgeInset = 0.1f;

enum { kZBackdrop = 0, kZPicture = 1, kZBadge = 2, kZClose = 3 };

const char* StoreBadge(EAndroidPlatform store) {
    switch (store) {
        case ANDROID_PLATFORM_AMAZON:
            return "amazonappstore.png";
        case ANDROID_PLATFORM_SAMSUNG:
            return "samsungapps.png";
        case ANDROID_PLATFORM_OPERA:
            return "operamobilestore.png";
        default:
            return "googleplay.png";
    }
}

std::string ItemKey(int i) { return QHGAdLayer::kItemKey + std::to_string(i); }

}  // namespace

std::vector<PromotedApp> PromotedAppsForThisStore() { return {}; }

QHGAdLayer::QHGAdLayer(std::vector<PromotedApp> apps) : apps_(std::move(apps)) {}

bool QHGAdLayer::init() {
    if (!CommonLayer::init()) return false;
    const engine::Size screen = engine::Director::Get().GetDesignSize();
    const AppConfig& config = *AppConfig::Get();
    SetContentSize(screen);
    SetAnchorPoint({0.0f, 0.0f});

    backdrop_ = Add(engine::Sprite::Create("empty_texture.png"), kZBackdrop);
    backdrop_->SetColor(engine::Color3B::Black());
    backdrop_->SetOpacity(kBackdropOpacity);
    backdrop_->SetAnchorPoint({0.0f, 0.0f});
    const engine::Size pixel = backdrop_->GetContentSize();
    // A texture of zero size would make these scales divide by zero. Otherwise a texture 4 wide on
    // a screen 2048 wide is stretched 512 times.
    if (pixel.width > 0 && pixel.height > 0) {
        backdrop_->SetScaleX(screen.width / pixel.width);
        backdrop_->SetScaleY(screen.height / pixel.height);
    }

    // Starts without a picture; OnShow() sets one once it knows whose turn it is.
    picture_ = Add(engine::Node::Make<engine::Sprite>(), kZPicture);
    picture_->SetScale(kPictureScale);
    float y = screen.height / 2;
    if (config.getEnableBannerAds()) y += config.getBannerAdOnBottom() ? kBannerShift : -kBannerShift;
    picture_->SetPosition(screen.width / 2, y);
    badge_ = Add(engine::Sprite::Create(StoreBadge(CurrentStoreBuild())), kZBadge);
    close_ = Add(engine::Sprite::Create("ad_close.png"), kZClose);

    // candidates_ must be complete before the rotation is read, since stored ids are checked
    // against it. The running game is left out so that it does not promote itself.
    current_ = kNone;
    candidates_.clear();
    for (const PromotedApp& app : apps_)
        if (app.id != config.getGameID()) candidates_.push_back(app.id);
    if (!ReadStoredRotation()) MakeRotation();
    return true;
}

// The rotation of earlier runs, when it still names exactly the apps of today.
bool QHGAdLayer::ReadStoredRotation() {
    const engine::Settings& settings = engine::Settings::Get();
    const int count = settings.GetInteger(kCountKey, 0);
    if (count == 0 || count != static_cast<int>(candidates_.size())) return false;
    // Taken as stored, without a range check; OnShow() brings it into range before using it as an
    // index.
    next_ = settings.GetInteger(kNextKey, 0);
    rotation_.clear();
    for (int i = 0; i < count; ++i) {
        const int id = settings.GetInteger(ItemKey(i), i);
        // rotation_ may be partly filled at this point. MakeRotation(), which init() calls on
        // false, clears it and resets next_.
        if (std::find(candidates_.begin(), candidates_.end(), id) == candidates_.end()) return false;
        rotation_.push_back(id);
    }
    return true;
}

// Shuffles by drawing without replacement; the remainder keeps the index inside what is left. With
// {4, 7, 9} and a random 5 each time, 5 % 3 = 2 takes 9, 5 % 2 = 1 takes 7, and 4 comes last.
void QHGAdLayer::MakeRotation() {
    std::vector<int> work = candidates_;
    rotation_.clear();
    while (!work.empty()) {
        const auto index = static_cast<std::size_t>(engine::Random::Next()) % work.size();
        rotation_.push_back(work[index]);
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(index));
    }
    next_ = 0;
    StoreRotation();
}

// Entries of a longer earlier list stay in the settings, but reading stops at the stored count.
void QHGAdLayer::StoreRotation() {
    engine::Settings& settings = engine::Settings::Get();
    settings.SetInteger(kNextKey, 0);
    settings.SetInteger(kCountKey, static_cast<int>(rotation_.size()));
    for (std::size_t i = 0; i < rotation_.size(); ++i) settings.SetInteger(ItemKey(static_cast<int>(i)), rotation_[i]);
    settings.Flush();
}

// The pointer leads into apps_ and holds only while that vector is unchanged. Null means that no
// app has the id.
const PromotedApp* QHGAdLayer::Find(int id) const {
    const auto found = std::find_if(apps_.begin(), apps_.end(), [id](const PromotedApp& app) { return app.id == id; });
    return found == apps_.end() ? nullptr : &*found;
}

void QHGAdLayer::OnShow() {
    CommonLayer::OnShow();
    registerTouchEventListener();
    ScheduleUpdate();
    touchLock_ = kTouchLockSeconds;

    if (rotation_.size() == 1) {
        current_ = rotation_.front();
    } else if (!rotation_.empty()) {
        if (next_ < 0 || next_ >= static_cast<int>(rotation_.size())) next_ = 0;
        current_ = rotation_[static_cast<std::size_t>(next_)];
        // Wraps at the end: with three apps and next_ at 2, the third is shown and 0 is stored for
        // the following showing.
        next_ = (next_ + 1) % static_cast<int>(rotation_.size());
        engine::Settings::Get().SetInteger(kNextKey, next_);
    }
    // An app without a picture leaves the one there was.
    if (const PromotedApp* app = Find(current_); app && !app->picture.empty()) picture_->SetPicture(app->picture);

    // Read after SetPicture(), because a new picture can change the size that the corners are
    // worked out from. A picture of 600 by 800 at scale 0.8 puts the close button 240 to the right
    // and 320 up.
    const engine::Vec2 at = picture_->GetPosition();
    const engine::Size picture = picture_->GetContentSize();
    const float scale = picture_->GetScale();
    close_->SetPosition(at.x + picture.width / 2 * scale, at.y + picture.height / 2 * scale);
    const engine::Size closeSize = close_->GetContentSize();
    const engine::Size badgeSize = badge_->GetContentSize();
    badge_->SetPosition(close_->GetPosition().x - (kBadgeInset * closeSize.width + badgeSize.width / 2),
                        at.y - picture.height / 2 * scale + kBadgeInset * closeSize.height + badgeSize.height / 2);
}

void QHGAdLayer::OnHide() { CommonLayer::OnHide(); }

void QHGAdLayer::update(float dt) {
    CommonLayer::update(dt);
    touchLock_ -= dt;
}

bool QHGAdLayer::onTouchBegan(const engine::Touch& touch) {
    if (!IsVisible()) return false;
    if (touchLock_ > 0.0f) return true;
    GameManager& manager = Manager();
    // The close button sits on the picture's corner, so it is tested first; otherwise a touch
    // where they overlap would open the store.
    if (manager.IsPointInSprite(touch.location, close_, false, false))
        manager.HideQHGAd();
    else if (manager.IsPointInSprite(touch.location, picture_, false, false))
        manager.OpenAppStore(current_, false);
    return true;
}
