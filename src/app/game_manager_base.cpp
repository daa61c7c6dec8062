/*
 * Holds what any game of this kind needs around its scenes: it switches between the loading, menu
 * and game scenes, passes events on to them, and wraps audio, sprites, fonts, physics and platform
 * services. Events go either to the running scene, through RunningGameScene, or to both the menu
 * and the game scene, through ForEachScene. The flag inBackground_ ties the life cycle to the
 * sprites: pictures asked for while it is set are queued in reloads_ and loaded on the return to
 * the foreground. Looping sounds are recorded in loops_, so that a failed one can be started
 * again.
 */
#include "app/game_manager_base.h"

#include <chrono>

#include <box2d/box2d.h>

#include "app/app_config.h"
#include "app/common_layer.h"
#include "app/console.h"
#include "app/game_app.h"
#include "app/game_scene.h"
#include "app/loading_scene.h"
#include "app/localization_manager.h"
#include "app/menu_scene.h"
#include "app/online_hooks.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/settings.h"
#include "platform/services.h"
#include "toolkit/b2_contact_listener.h"

namespace {

// The stored names of the player's two audio choices. Under a new name the old choice would not be
// found, and Init would fall back to on.
constexpr const char* kMusicOnKey = "MusicOn";
constexpr const char* kSoundsOnKey = "SoundsOn";
// The short side of a standard-definition touch screen.
constexpr float kStandardDefinitionSide = 768.0f;
// A portrait picture's width over its height.
constexpr float kPortraitAspect = 0.75f;

// Null on a host without a device service, so callers test it and give false, zero, an empty text
// or do nothing.
platform::Device* Device() { return platform::Services().device.get(); }
engine::Audio& Audio() { return engine::Audio::Get(); }

}  // namespace

GameManagerBase::GameManagerBase() = default;
GameManagerBase::~GameManagerBase() = default;

// --- Life cycle -----------------------------------------------------------------------------------------------

void GameManagerBase::PreInit() {
    // The layer is made once; one handed in earlier through SetQHGAdLayer is kept.
    if (AppConfig::Get()->getEnableQHGAds() && !qhgAdLayer_) SetQHGAdLayer(Online().MakePromotionLayer());
    if (AppConfig::Get()->getEnableFacebook()) Online().StartSocialNetwork();
}

void GameManagerBase::SetQHGAdLayer(std::shared_ptr<CommonLayer> layer) { qhgAdLayer_ = std::move(layer); }

OnlineHooks& GameManagerBase::Online() const {
    // Default hooks stand in when none were set, so callers can use the result without a null
    // test. Being static, the object outlives the call that returns it.
    static OnlineHooks offline;
    return online_ ? *online_ : offline;
}

void GameManagerBase::ShowQHGAd(int zOrder) {
    if (!qhgAdLayer_) return;
    CommonScene* scene = nullptr;
    // The layer goes onto whichever scene is running, the loading scene included; with none
    // running nothing is shown.
    if (IsSceneRunning(SCENE_MENU))
        scene = menuScene_.get();
    else if (IsSceneRunning(SCENE_GAME))
        scene = gameScene_.get();
    else if (IsSceneRunning(SCENE_LOADING))
        scene = loadingScene_.get();
    if (!scene) return;
    // A node has one parent at a time, so the layer leaves its old scene before it joins this one.
    // This also lets a repeated call move it to a new scene or zOrder.
    qhgAdLayer_->RemoveFromParent();
    scene->AddChild(qhgAdLayer_, zOrder);
    qhgAdLayer_->OnShow();
}

void GameManagerBase::HideQHGAd() {
    if (!qhgAdLayer_) return;
    qhgAdLayer_->RemoveFromParent();
    qhgAdLayer_->OnHide();
    OnCloseQHGAd();
}

// Tells the running menu or game scene that the promotion is gone. The loading scene can show the
// layer but is not told of its end.
void GameManagerBase::OnCloseQHGAd() {
    if (IsSceneRunning(SCENE_MENU))
        menuScene_->OnCloseQHGAd();
    else if (IsSceneRunning(SCENE_GAME))
        gameScene_->OnCloseQHGAd();
}

bool GameManagerBase::Init() {
    // Both choices default to on for a player who has never changed them.
    musicOn_ = engine::Settings::Get().GetBool(kMusicOnKey, true);
    soundsOn_ = engine::Settings::Get().GetBool(kSoundsOnKey, true);
    scaleFactor_ = 1.0f;
    const AppConfig& config = *AppConfig::Get();
    // One enabled kind of ad is enough to start the ad service; with all four off it is not
    // started.
    if (config.getEnableVideoAds() || config.getEnableInterstitialAds() || config.getEnableBannerAds() ||
        config.getEnableTappxInterstitialAds())
        Online().StartAds();
    return true;
}

void GameManagerBase::SaveUserDefault(bool flush) {
    // With false nothing is written out here: values already set wait for a later flush, such as
    // the one in GameManager::SaveState.
    if (flush) engine::Settings::Get().Flush();
}

void GameManagerBase::QuitApplication() {
    OnApplicationQuit();
    if (Device()) Device()->Quit();
}

// Null while the loading scene runs or before any scene does, so events relayed through it are
// dropped then.
CommonScene* GameManagerBase::RunningGameScene() const {
    if (IsSceneRunning(SCENE_MENU)) return menuScene_.get();
    if (IsSceneRunning(SCENE_GAME)) return gameScene_.get();
    return nullptr;
}

// Reaches both scenes whether they run or not, for changes that a hidden scene must also know of,
// such as the language. The body stands in this source file, so the template can be used here
// alone.
template <typename Fn>
void GameManagerBase::ForEachScene(Fn&& fn) const {
    if (menuScene_) fn(*menuScene_);
    if (gameScene_) fn(*gameScene_);
}

void GameManagerBase::SetGameScene(std::shared_ptr<GameScene> scene) { gameScene_ = std::move(scene); }

void GameManagerBase::OnApplicationEnterBackground() {
    ConsolePrint("GameManagerBase::OnApplicationEnterBackground()\n");
    // Set before the scene is told, so that pictures it asks for from now on are queued and not
    // loaded.
    inBackground_ = true;
    PauseAllAudio();
    if (CommonScene* scene = RunningGameScene()) scene->OnApplicationEnterBackground();
}

void GameManagerBase::OnApplicationEnterForeground() {
    ConsolePrint("GameManagerBase::OnApplicationEnterForeground()\n");
    // A foreground call with no background before it changes nothing, so it cannot end a pause
    // that something else began.
    if (!inBackground_) return;
    // Cleared before the scene is told, so that pictures it asks for in its handler load at once.
    inBackground_ = false;
    ReloadInBackgroundLoadedSprites();
    ResumeAllAudio();
    if (CommonScene* scene = RunningGameScene()) scene->OnApplicationEnterForeground();
    // The pause of a video still on screen is its own, and outlasts a trip to the background.
    if (Online().IsVideoOnScreen())
        PauseAllAudio();
    else if (engine::Director::Get().IsPaused())
        engine::Director::Get().Resume();
}

// --- Scenes ---------------------------------------------------------------------------------------------------

void GameManagerBase::RunSceneWithId(int sceneId, int param) {
    // Asked while the old scene is still the director's running one; after the switch
    // RunningGameScene would give the new scene. The loading scene gets no OnHide.
    if (CommonScene* running = RunningGameScene()) running->OnHide();
    engine::ScenePtr target;
    if (sceneId == SCENE_MENU && menuScene_) {
        // The scene is prepared before the director takes it over. The param reaches the menu
        // scene alone.
        menuScene_->OnSceneRun(param);
        target = menuScene_;
    } else if (sceneId == SCENE_GAME && gameScene_) {
        gameScene_->OnSceneRun();
        target = gameScene_;
    } else if (sceneId == SCENE_LOADING && loadingScene_) {
        target = loadingScene_;
    }
    // A scene that does not exist (this game makes no game scene) is not run.
    if (!target) return;
    engine::Director& director = engine::Director::Get();
    // The very first scene has nothing to replace and has to start the director.
    if (director.GetRunningScene())
        director.ReplaceScene(std::move(target));
    else
        director.RunWithScene(std::move(target));
}

bool GameManagerBase::IsSceneRunning(int sceneId) const {
    const engine::Scene* running = engine::Director::Get().GetRunningScene();
    // Needed because scenes that were never made are null too: without it, null would equal null
    // and an absent scene would count as running.
    if (!running) return false;
    switch (sceneId) {
        case SCENE_LOADING:
            return running == loadingScene_.get();
        case SCENE_MENU:
            return running == menuScene_.get();
        case SCENE_GAME:
            return running == gameScene_.get();
        default:
            return false;
    }
}

void GameManagerBase::ChangeLanguage(int language) {
    LocalizationManager& texts = *LocalizationManager::Get();
    // Read before the change, since the scenes are told both languages. They are told after it, so
    // a scene that asks the manager for a font already gets the new one.
    const int old = texts.GetCurrentLanguage();
    texts.SetCurrentLanguage(language);
    ForEachScene([&](CommonScene& scene) { scene.OnLanguageChanged(old, language); });
    // Texts on show were made in the old language's font; they go, and are made again as needed.
    FreeAllTextMessages();
    ReleaseAllTextMessages();
}

// --- Relays ---------------------------------------------------------------------------------------------------

void GameManagerBase::OnFullscreenStateChanged(bool fullscreen) {
    ForEachScene([fullscreen](CommonScene& scene) { scene.OnFullscreenStateChanged(fullscreen); });
}
void GameManagerBase::OnBannerAdLoaded() {
    if (CommonScene* scene = RunningGameScene()) scene->OnBannerAdLoaded();
}
void GameManagerBase::OnBannerAdExpanded() {
    if (CommonScene* scene = RunningGameScene()) scene->OnBannerAdExpanded();
}
void GameManagerBase::OnBannerAdCollapsed() {
    if (CommonScene* scene = RunningGameScene()) scene->OnBannerAdCollapsed();
}
void GameManagerBase::OnInterstitialAdLoaded() {
    if (CommonScene* scene = RunningGameScene()) scene->OnInterstitialAdLoaded();
}
void GameManagerBase::OnInterstitialAdShow() {
    engine::Director::Get().Pause();
    PauseAllAudio();
}
void GameManagerBase::OnInterstitialAdClosed() {
    // Sound and director run again before the scene hears of it, so its handler can start sounds
    // and actions.
    ResumeAllAudio();
    engine::Director::Get().Resume();
    if (CommonScene* scene = RunningGameScene()) scene->OnInterstitialAdClosed();
}
void GameManagerBase::OnVideoAdLoaded() {
    // Loading news goes to both scenes, so a hidden one also knows whether a video is ready; the
    // hiding and the completion of a video concern the running scene alone.
    ForEachScene([](CommonScene& scene) { scene.OnVideoAdLoaded(); });
}
void GameManagerBase::OnVideoAdLoadFailed() {
    ForEachScene([](CommonScene& scene) { scene.OnVideoAdLoadFailed(); });
}
void GameManagerBase::OnVideoAdDidShow() {
    PauseAllAudio();
    engine::Director::Get().Pause();
}
void GameManagerBase::OnVideoAdDidHide() {
    // The return to the foreground may have resumed the game already, if the video was off the
    // screen by then. In that case nothing is resumed twice, but the scene is still told.
    if (engine::Director::Get().IsPaused()) {
        engine::Director::Get().Resume();
        ResumeAllAudio();
    }
    if (CommonScene* scene = RunningGameScene()) scene->OnVideoAdDidHide();
}
void GameManagerBase::OnVideoAdVideoCompleted(bool skipped) {
    if (CommonScene* scene = RunningGameScene()) scene->OnVideoAdVideoCompleted(skipped);
}
void GameManagerBase::OnSocialShareDone(int result) {
    ForEachScene([result](CommonScene& scene) { scene.OnSocialShareDone(static_cast<EShareResult>(result)); });
}
void GameManagerBase::EnableLayerDrawScissor(bool on) {
    ForEachScene([on](CommonScene& scene) { scene.EnableLayerDrawScissor(on); });
}

// --- Device ---------------------------------------------------------------------------------------------------

bool GameManagerBase::IsTablet() const { return Device() && Device()->IsTablet(); }
std::string GameManagerBase::GetAppVersionString() const { return Device() ? Device()->AppVersion() : ""; }
std::string GameManagerBase::GetAppBuildString() const { return Device() ? Device()->AppBuild() : ""; }
std::string GameManagerBase::GenerateUUID() const { return Device() ? Device()->UniqueId() : ""; }

bool GameManagerBase::IsDeviceSD() const {
    if (!IsTouchOS()) return false;
    const engine::Size frame = engine::Director::Get().GetDesignSize();
    // Takes the short side: the width in portrait, else the height. A side of exactly 768 still
    // counts as standard definition, and a system without touch never does.
    return (IsPortrait() ? frame.width : frame.height) <= kStandardDefinitionSide;
}

bool GameManagerBase::IsDeviceHD() const { return !IsDeviceSD(); }

bool GameManagerBase::IsAlphanumericKeyCode(engine::KeyCode key) {
    const auto in = [key](char first, char last) {
        // Each range includes both ends and relies on the key codes within it following one
        // another.
        return key >= engine::KeyForCharacter(first) && key <= engine::KeyForCharacter(last);
    };
    return in('0', '9') || in('A', 'Z') || in('a', 'z');
}

float GameManagerBase::GetDesktopPortraitScreenDeltaPosition() const {
    if (!IsPortrait() || !IsDesktopOS() || !GameApp::kDesktopPortrait) return 0.0f;
    const engine::Size frame = engine::Director::Get().GetDesignSize();
    // The width left on one side of a centred 3:4 picture. A frame of 1600 by 1000 holds a picture
    // 750 wide, so the offset is (1600 - 750) / 2 = 425.
    return (frame.width - kPortraitAspect * frame.height) / 2.0f;
}

// --- Physics ----------------------------------------------------------------------------------------------------

void GameManagerBase::CreateBox2DWorld(const b2Vec2& gravity) {
    // One world per manager: a second call keeps the first world and its gravity.
    if (box2DWorld_) return;
    // Box2D keeps a plain pointer to the listener and does not own it, so the manager holds it for
    // as long as the world may step.
    contactListener_ = std::make_unique<B2ContactListener>(*this);
    box2DWorld_ = std::make_unique<b2World>(gravity);
    box2DWorld_->SetContactListener(contactListener_.get());
}

void GameManagerBase::UpdateBox2DWorld(float dt, int velocityIterations, int positionIterations) {
    if (box2DWorld_) box2DWorld_->Step(dt, velocityIterations, positionIterations);
}

// --- Audio ----------------------------------------------------------------------------------------------------

void GameManagerBase::SetMusicOn(bool on) {
    // Changes the choice for later PlayAudio calls only; music already playing goes on until it is
    // stopped elsewhere.
    if (on == musicOn_) return;
    musicOn_ = on;
    engine::Settings::Get().SetBool(kMusicOnKey, on);
    SaveUserDefault(false);
}

void GameManagerBase::SetSoundsOn(bool on) {
    if (on == soundsOn_) return;
    soundsOn_ = on;
    engine::Settings::Get().SetBool(kSoundsOnKey, on);
    SaveUserDefault(false);
}

int GameManagerBase::PlayAudio(const std::string& file, bool loop, float volume, bool isMusic) {
    if (!(isMusic ? musicOn_ : soundsOn_)) return GetInvalidAudioId();
    // A name without a dot gets the extension of its kind: with ".wav" set for sounds, "disabled"
    // becomes "disabled.wav", while a name that has a dot stays as it is.
    const std::string name =
        file.find('.') == std::string::npos ? file + (isMusic ? musicExtension_ : soundExtension_) : file;
    const int id = Audio().Play(name, loop, volume, isMusic);
    // Only loops that really started are recorded, under the full file name. During a restart the
    // record exists already, and adding to loops_ would also lengthen the list being walked.
    if (id != GetInvalidAudioId() && loop && !restarting_) loops_.push_back({name, id, volume, isMusic});
    return id;
}

int GameManagerBase::PlayRandomAudio(const std::string& prefix, int count, const std::string& suffix) {
    if (count < 1) return GetInvalidAudioId();
    // The files are numbered from 1: with a count of 3, a draw of 7 gives 7 % 3 + 1 = 2. The test
    // above keeps a count of 0 from dividing by zero.
    const int pick = engine::Random::Next() % count + 1;
    return PlayAudio(prefix + std::to_string(pick) + suffix);
}

void GameManagerBase::PauseAudio(int id) { Audio().Pause(id); }
void GameManagerBase::ResumeAudio(int id) { Audio().Resume(id); }
void GameManagerBase::StopAudio(int id) { Audio().Stop(id); }
void GameManagerBase::PauseAllAudio() { Audio().PauseAll(); }
void GameManagerBase::ResumeAllAudio() { Audio().ResumeAll(); }
void GameManagerBase::StopAllAudio() { Audio().StopAll(); }
void GameManagerBase::EndAudio() { Audio().Shutdown(); }

void GameManagerBase::PreloadAudio(const std::string& file, bool isMusic) {
    // Builds the name by the same rule as PlayAudio; otherwise the preloaded file would not be the
    // one played.
    Audio().Preload(file.find('.') == std::string::npos ? file + (isMusic ? musicExtension_ : soundExtension_) : file,
                    isMusic);
}

// Gives a pointer into loops_, good until StopLoopedAudio removes that record. Sounds that do not
// loop have no record and give null.
LoopedAudioWrapper* GameManagerBase::GetLoopedAudioWrapper(int id) {
    if (id == GetInvalidAudioId()) return nullptr;
    for (LoopedAudioWrapper& loop : loops_)
        if (loop.audioId == id) return &loop;
    return nullptr;
}

void GameManagerBase::StopLoopedAudio(LoopedAudioWrapper* wrapper) {
    if (!wrapper) return;
    // The id is read from the record, so the sound is stopped before the record goes. The caller's
    // pointer is dead after this method.
    StopAudio(wrapper->audioId);
    // Matched by address and not by id, so exactly the record handed in is removed.
    loops_.remove_if([wrapper](const LoopedAudioWrapper& loop) { return &loop == wrapper; });
}

void GameManagerBase::ValidateLoopedAudioWrappers() {
    // Starts again each loop whose sound is in error and writes the new id into the same record,
    // so pointers held to it stay good. The flag keeps PlayAudio from adding a second record.
    restarting_ = true;
    for (LoopedAudioWrapper& loop : loops_)
        if (Audio().GetState(loop.audioId) == engine::AudioState::Error)
            loop.audioId = PlayAudio(loop.file, true, loop.volume, loop.isMusic);
    restarting_ = false;
}

// --- Sprites, hit tests, fonts ----------------------------------------------------------------------------------

void GameManagerBase::SpriteSetTexture(engine::Sprite* sprite, const std::string& file) {
    if (!inBackground_) {
        sprite->SetPicture(file);
        return;
    }
    engine::Log("SpriteSetTexture in background: %s\n", file.c_str());
    // Held, so that a sprite removed meanwhile is not used after it is gone.
    reloads_[sprite] = {sprite->Self(), file};
}

std::shared_ptr<engine::Sprite> GameManagerBase::SpriteCreate(const std::string& file) {
    // In the foreground a missing picture gives null. In the background its existence is not
    // checked: the caller gets an empty sprite, which receives its picture on the return.
    if (!inBackground_) return engine::SpriteFrameCache::Get().Exists(file) ? engine::Sprite::Create(file) : nullptr;
    auto sprite = engine::Node::Make<engine::Sprite>();
    reloads_[sprite.get()] = {sprite, file};
    return sprite;
}

void GameManagerBase::ReloadInBackgroundLoadedSprites() {
    // The queue is moved out first, so that entries added while pictures load do not disturb the
    // loop. Each entry holds its sprite, which keeps the plain pointer used as key valid until the
    // end.
    auto reloads = std::move(reloads_);
    reloads_.clear();
    for (auto& [sprite, entry] : reloads) {
        engine::Log("ReloadInBackgroundLoadedSprite: %s\n", entry.second.c_str());
        sprite->SetPicture(entry.second);
    }
}

bool GameManagerBase::IsPointInNode(engine::Vec2 point, const engine::Node* node, bool onlyIfVisible,
                                    const engine::Node* parent) const {
    if (!node || (onlyIfVisible && !node->IsVisible())) return false;
    const float sx = parent ? parent->GetScaleX() : 1.0f, sy = parent ? parent->GetScaleY() : 1.0f;
    const engine::Size size = node->GetContentSize();
    const float w = sx * size.width * node->GetScaleX(), h = sy * size.height * node->GetScaleY();
    const engine::Vec2 pos = node->GetPosition(), anchor = node->GetAnchorPoint();
    const engine::Vec2 origin = parent ? parent->GetPosition() : engine::Vec2{};
    // Finds the box from position, anchor and scale, with edges included. A 40 by 20 node at (100,
    // 50), anchored at its middle, covers x 80 to 120. Under a parent at (10, 0) scaled by 2, its
    // left is 200 + 10 - 40 = 170 and its width 80. Only that one parent is counted, and rotation
    // is not.
    const float left = sx * pos.x + origin.x - w * anchor.x;
    const float bottom = sy * pos.y + origin.y - h * anchor.y;
    return point.x >= left && point.x <= left + w && point.y >= bottom && point.y <= bottom + h;
}

bool GameManagerBase::IsPointInNode(engine::Vec2 point, const engine::Node* node, bool onlyIfVisible,
                                    bool inParentSpace) const {
    // With inParentSpace the parent's scale and position are applied; without it the point has to
    // be in the same space as the node's own position.
    return IsPointInNode(point, node, onlyIfVisible, inParentSpace && node ? node->GetParent() : nullptr);
}

void GameManagerBase::MapSpriteFrameByName(const std::string& group, const std::string& name,
                                           const engine::SpriteFramePtr& frame) {
    // A second frame under the same group and name replaces the first.
    mappedSpriteFrames_[group].frames[name] = frame;
}

engine::SpriteFramePtr GameManagerBase::GetSpriteFrameMappedByName(const std::string& group,
                                                                   const std::string& name) const {
    // Looked up with find, since indexing would add an empty group for each unknown name.
    const auto found = mappedSpriteFrames_.find(group);
    if (found == mappedSpriteFrames_.end()) return nullptr;
    const auto frame = found->second.frames.find(name);
    // The map does not keep frames alive: once the last owner lets a frame go, the lookup gives
    // null, just as for a name never mapped.
    return frame == found->second.frames.end() ? nullptr : frame->second.lock();
}

void GameManagerBase::ClearMappedSpriteFramesByName() {
    for (auto& [group, wrapper] : mappedSpriteFrames_) wrapper.frames.clear();
    mappedSpriteFrames_.clear();
}

bool GameManagerBase::IsPointInMenuItem(engine::Vec2 point, const engine::Node* item) const {
    // The cast names the overload that takes a parent node. As none is given, the point has to be
    // in the space of the item's position.
    return item && item->IsVisible() && IsPointInNode(point, item, false, static_cast<const engine::Node*>(nullptr));
}

std::string GameManagerBase::GetFontNameForLanguage(int language) {
    switch (language) {
        case LANGUAGE_CHINESE:
            return "font_cn.fnt";
        case LANGUAGE_RUSSIAN:
            return "font_ru.fnt";
        case LANGUAGE_KOREAN:
            return "font_kr.fnt";
        case LANGUAGE_JAPANESE:
            return "font_jp.fnt";
        default:
            return "font.fnt";
    }
}

// Mirrors GetFontNameForLanguage case by case: a language that needs its own glyphs needs an entry
// in both.
std::string GameManagerBase::GetFontNameForLanguageNoOutline(int language) {
    switch (language) {
        case LANGUAGE_CHINESE:
            return "font_nooutline_cn.fnt";
        case LANGUAGE_RUSSIAN:
            return "font_nooutline_ru.fnt";
        case LANGUAGE_KOREAN:
            return "font_nooutline_kr.fnt";
        case LANGUAGE_JAPANESE:
            return "font_nooutline_jp.fnt";
        default:
            return "font_nooutline.fnt";
    }
}

std::string GameManagerBase::GetFontNameForCurrentLanguage() const {
    return GetFontNameForLanguage(LocalizationManager::Get()->GetCurrentLanguage());
}

std::string GameManagerBase::GetFontNameForCurrentLanguageNoOutline() const {
    return GetFontNameForLanguageNoOutline(LocalizationManager::Get()->GetCurrentLanguage());
}

// --- Platform services ------------------------------------------------------------------------------------------

double GameManagerBase::GetTimeIntervalSinceOSRefDate() { return engine::Clock::Get().Now(); }

double GameManagerBase::GetTimeIntervalFromDateInLocalTime(const std::string& date, const std::string& second) const {
    // Zero also stands for a missing date or device, so a caller cannot tell these from a true
    // interval of zero.
    if (date.empty() || second.empty() || !Device()) return 0.0;
    return Device()->getTimeIntervalFromDateInLocalTime(date, second);
}

double GameManagerBase::GetTimeIntervalBetweenDates(const std::string& a, const std::string& b) const {
    return platform::SecondsBetweenDates(a, b);
}

int GameManagerBase::GetDaysBetweenDateTimes(const std::string& a, const std::string& b) const {
    return platform::DaysBetweenDateTimes(a, b);
}

std::string GameManagerBase::FormatTimeToDate(double seconds) const {
    return Device() ? Device()->timeToDate(seconds) : "";
}

void GameManagerBase::UpdateAchievement(const std::string& name, float percent, bool unlockOnly) {
    // Written as a negated test so that NaN is turned away along with zero and negative values.
    // With unlockOnly, partial progress such as 75 percent is not reported.
    if (!(percent > 0.0f) || (unlockOnly && percent < 100.0f)) return;
    OnlineHooks& games = Online();
    // Progress made while signed out is dropped here and not queued, so it reaches the service
    // only if the caller reports it again.
    if (!AppConfig::Get()->getEnableSocialGaming() || !games.AreGameServicesAvailable() ||
        !games.IsSignedInToGameServices())
        return;
    if (unlockOnly)
        games.UnlockAchievement(name);
    else
        games.SubmitAchievement(name, percent);
}

void GameManagerBase::UpdateAchievement(const std::string& name, int current, int total, bool unlockOnly) {
    if (total < 1) return;
    // The 100.0 makes the division a floating one: 3 of 4 gives 75, where whole numbers would give
    // 3 / 4 = 0. Going past the goal, as 12 of 10, is held at 100.
    const double percent = std::clamp(100.0 * current / total, 0.0, 100.0);
    UpdateAchievement(name, static_cast<float>(percent), unlockOnly);
}

std::string GameManagerBase::GetAchievementUserDefaultKeyName(const std::string& name) {
    // Keys are kept short, as any stored key is.
    return ("Achievement_" + name).substr(0, 255);
}

bool GameManagerBase::GetAchievementAlreadyUnlocked(const std::string& name) const {
    return engine::Settings::Get().GetBool(GetAchievementUserDefaultKeyName(name), false);
}

void GameManagerBase::SetAchievementAlreadyUnlocked(const std::string& name) {
    // Only the local note of the unlock: the game services are not told, and UpdateAchievement
    // does not look at it.
    engine::Settings::Get().SetBool(GetAchievementUserDefaultKeyName(name), true);
}

void GameManagerBase::RateAppByUserDidSignificantEvent() {
    // A host without a review service ignores the event, as RateApp does its prompt.
    if (auto& review = platform::Services().review) review->SignificantEvent();
}

void GameManagerBase::RateApp() {
    if (auto& review = platform::Services().review) review->Prompt();
}

void GameManagerBase::SendEmail(const std::string& recipient, const std::string& subject, const std::string& body) {
    if (Device()) Device()->SendEmail(recipient, subject, body);
}
