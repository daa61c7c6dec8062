// The framework manager: one per process. It owns the scenes, hands the platform's events to the running scene,
// and carries the services every screen uses: the user store, audio, sprites and hit tests, fonts and scale,
// the clock and the platform's services.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "app/store_build.h"
#include "app/user_store.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "toolkit/b2_contact_handler.h"
#include "toolkit/text_message.h"

class B2ContactListener;
class b2World;
struct b2Vec2;
class CommonLayer;
class CommonScene;
class GameScene;
class GameObject;
class CollisionBox;
class LoadingScene;
class MenuScene;
class OnlineHooks;

enum ESceneId { SCENE_LOADING = 0, SCENE_MENU = 1, SCENE_GAME = 2 };

// A looping sound, kept so that it is started again whenever the audio engine has dropped it.
struct LoopedAudioWrapper {
    std::string file;
    int audioId = -1;
    float volume = 1.0f;
    bool isMusic = false;
};

class GameManagerBase : public Box2DContactHandler {
public:
    static constexpr int kPlatformAndroid = 3;
    static constexpr int kDesignSizeIPad = 3;
    static constexpr int kDesignSizeIPadNative = 4;

    GameManagerBase();
    ~GameManagerBase() override;
    GameManagerBase(const GameManagerBase&) = delete;
    GameManagerBase& operator=(const GameManagerBase&) = delete;

    // --- Life cycle ---------------------------------------------------------------------------------------
    virtual void PreInit();
    virtual bool Init();
    virtual void OnInitDone() { initDone_ = true; }
    bool IsInitDone() const { return initDone_; }
    virtual void SaveUserDefault(bool flush);
    virtual void OnApplicationEnterBackground();
    virtual void OnApplicationEnterForeground();
    virtual void OnApplicationQuit() { SaveUserDefault(true); }
    virtual void OnLoadingSceneDone() {}
    virtual void OnSceneFirstRun(CommonScene* scene) {}
    // Saves what is pending and asks the host to close the game.
    void QuitApplication();
    bool IsInBackground() const { return inBackground_; }

    // --- Scenes -------------------------------------------------------------------------------------------
    virtual void RunSceneWithId(int sceneId, int param);
    bool IsSceneRunning(int sceneId) const;
    MenuScene* GetMenuScene() const { return menuScene_.get(); }
    LoadingScene* GetLoadingScene() const { return loadingScene_.get(); }
    // The game scene: this game plays in the menu scene and makes none, but runs one that is installed.
    GameScene* GetGameScene() const { return gameScene_.get(); }
    void SetGameScene(std::shared_ptr<GameScene> scene);
    virtual void ChangeLanguage(int language);

    // Floating texts: shown at a point of any node, drifting and fading, handed back when their time is up.
    virtual TextMessage* CreateTextMessage(const std::string& text, engine::Vec2 position, float duration,
                                           engine::Node* parent, int z) {
        return textMessages_.CreateTextMessage(text, position, duration, parent, z);
    }
    virtual TextMessage* CreateTextMessage(const std::string& text, const std::string& fontFile, engine::Vec2 position,
                                           float duration, engine::Node* parent, int z) {
        return textMessages_.CreateTextMessage(text, fontFile, position, duration, parent, z);
    }
    virtual void FreeTextMessage(TextMessage* message) { textMessages_.FreeTextMessage(message); }
    virtual void FreeAllTextMessages() { textMessages_.FreeAllTextMessages(); }
    virtual void ReleaseAllTextMessages() { textMessages_.ReleaseAllTextMessages(); }
    TextMessagePool& GetTextMessages() { return textMessages_; }

    // --- Relays of the platform's events ------------------------------------------------------------------
    virtual void OnFullscreenStateChanged(bool fullscreen);
    virtual void OnBannerAdLoaded();
    virtual void OnBannerAdExpanded();
    virtual void OnBannerAdCollapsed();
    virtual void OnInterstitialAdLoaded();
    virtual void OnInterstitialAdShow();
    virtual void OnInterstitialAdClosed();
    virtual void OnVideoAdLoaded();
    virtual void OnVideoAdLoadFailed();
    virtual void OnVideoAdDidShow();
    virtual void OnVideoAdDidHide();
    virtual void OnVideoAdVideoCompleted(bool skipped);
    virtual void OnSocialShareDone(int result);
    virtual void OnAppStoreClosed(bool) {}
    virtual void OnNativeFacebookShareResult(bool success, const std::string& message) {}
    virtual void OnLocalPlayerAuthenticationChanged() {}
    virtual void OnAchievementReported(const std::string& name, float percent) {}
    // The game services' own screens closed.
    virtual void OnLeaderboardDismissed() {}
    virtual void OnAchievementsDismissed() {}
    virtual void OnGameCenterDismissed() {}
    void EnableLayerDrawScissor(bool on);

    virtual bool IsGamePaused() = 0;
    virtual void MoveToTrash(GameObject* object) = 0;
    virtual void AddCollisionBox(CollisionBox* box) = 0;

    // --- Device -------------------------------------------------------------------------------------------
    // The engine's target platform: this build plays the phone (3).
    int GetTargetPlatform() const { return kPlatformAndroid; }
    bool IsTablet() const;
    bool IsDesktopOS() const { return GetTargetPlatform() < 3; }
    bool IsTouchOS() const { return GetTargetPlatform() >= 3; }
    // A touch screen whose short side is at most 768 units; the desktop counts as high definition.
    bool IsDeviceSD() const;
    bool IsDeviceHD() const;
    static bool IsAlphanumericKeyCode(engine::KeyCode key);
    bool IsLandscape() const { return orientation_ == 0; }
    bool IsPortrait() const { return orientation_ == 1; }
    bool PlatformRequiresQuitButton() const { return IsDesktopOS(); }
    std::string GetAppVersionString() const;
    std::string GetAppBuildString() const;
    std::string GenerateUUID() const;
    int GenGameObjectUniqueId() { return nextObjectId_++; }
    float DeprecatedGetDeviceUnitScaleFactor() const { return scaleFactor_; }
    virtual float DeprecatedGetUnitScaleFactor() const { return 1.0f; }
    // The cursor and full screen are the window's own business here.
    void ToggleFullscreen() {}
    void ShowCursor() {}
    void HideCursor() {}
    bool IsCursorVisible() const { return false; }

    // --- User store (the last argument is the cloud flag) -------------------------------------------------
    void UserStoreSetBoolForKey(const std::string& key, bool value, bool cloud) { store_.SetBool(key, value, cloud); }
    void UserStoreSetIntegerForKey(const std::string& key, int value, bool cloud) {
        store_.SetInteger(key, value, cloud);
    }
    void UserStoreSetFloatForKey(const std::string& key, float value, bool cloud) {
        store_.SetFloat(key, value, cloud);
    }
    void UserStoreSetDoubleForKey(const std::string& key, double value, bool cloud) {
        store_.SetDouble(key, value, cloud);
    }
    void UserStoreSetStringForKey(const std::string& key, const std::string& value, bool cloud) {
        store_.SetString(key, value, cloud);
    }
    bool UserStoreGetBoolForKey(const std::string& key, bool fallback, bool cloud) {
        return store_.GetBool(key, fallback, cloud);
    }
    int UserStoreGetIntegerForKey(const std::string& key, int fallback, bool cloud) {
        return store_.GetInteger(key, fallback, cloud);
    }
    float UserStoreGetFloatForKey(const std::string& key, float fallback, bool cloud) {
        return store_.GetFloat(key, fallback, cloud);
    }
    double UserStoreGetDoubleForKey(const std::string& key, double fallback, bool cloud) {
        return store_.GetDouble(key, fallback, cloud);
    }
    std::string UserStoreGetStringForKey(const std::string& key, const std::string& fallback, bool cloud) {
        return store_.GetString(key, fallback, cloud);
    }
    void ClearMappedUserStoreValues() { store_.ClearCache(); }
    void ClearUserStoreStats() { store_.ClearStats(); }
    const UserStore& GetUserStore() const { return store_; }

    // --- Audio --------------------------------------------------------------------------------------------
    static int GetInvalidAudioId() { return -1; }
    bool IsMusicOn() const { return musicOn_; }
    bool IsSoundsOn() const { return soundsOn_; }
    void SetMusicOn(bool on);
    void SetSoundsOn(bool on);
    // A sound name without a dot gets ".wav" (".mp3" for music). The invalid id when its switch is off.
    int PlayAudio(const std::string& file, bool loop = false, float volume = 1.0f, bool isMusic = false);
    // prefix + 1..count + suffix, at random; nothing (the invalid id) for a count below 1.
    int PlayRandomAudio(const std::string& prefix, int count, const std::string& suffix);
    void PauseAudio(int id);
    void ResumeAudio(int id);
    void StopAudio(int id);
    void PauseAllAudio();
    void ResumeAllAudio();
    void StopAllAudio();
    void EndAudio();
    void PreloadAudio(const std::string& file, bool isMusic);
    // The invalid id has none.
    LoopedAudioWrapper* GetLoopedAudioWrapper(int id);
    void StopLoopedAudio(LoopedAudioWrapper* wrapper);
    // Once a frame: loops that the audio engine dropped start again (and start once their switch is on).
    void ValidateLoopedAudioWrappers();
    void VibrateDevice() {}
    void SetSoundExtension(std::string extension) { soundExtension_ = std::move(extension); }

    // --- Sprites, hit tests, fonts and scale -------------------------------------------------------------
    // In the background a picture is only noted, and set on return.
    void SpriteSetTexture(engine::Sprite* sprite, const std::string& file);
    std::shared_ptr<engine::Sprite> SpriteCreate(const std::string& file);
    void ReloadInBackgroundLoadedSprites();
    // The node's box from its position, anchor, size and scale, in its parent's frame when one is given.
    bool IsPointInNode(engine::Vec2 point, const engine::Node* node, bool onlyIfVisible,
                       const engine::Node* parent) const;
    bool IsPointInNode(engine::Vec2 point, const engine::Node* node, bool onlyIfVisible, bool inParentSpace) const;
    bool IsPointInSprite(engine::Vec2 point, const engine::Node* sprite, bool onlyIfVisible, bool inParentSpace) const {
        return IsPointInNode(point, sprite, onlyIfVisible, inParentSpace);
    }
    bool IsPointInMenuItem(engine::Vec2 point, const engine::Node* item) const;
    static std::string GetFontNameForLanguage(int language);
    static std::string GetFontNameForLanguageNoOutline(int language);
    std::string GetFontNameForCurrentLanguage() const;
    std::string GetFontNameForCurrentLanguageNoOutline() const;
    float GetScaleUnitFactor() const { return tallPhone_ ? 0.75f : 1.0f; }
    float ScaleUnit(float x) const { return x * GetScaleUnitFactor(); }
    // How far a portrait game played on a desktop stands in from the left of a landscape window; this game is
    // landscape, so 0.
    virtual float GetDesktopPortraitScreenDeltaPosition() const;

    // --- The older design sizes, by the design-size mode: 4 the iPad's native sizes, 3 the iPad's, any other
    // the platform's native ones. The game lays out in 2048 design units and calls none of them. --------------
    virtual float DeprecatedGetSizeScaleFactor() const;
    virtual float DeprecatedGetDesignScreenWidth() const;
    virtual float DeprecatedGetDesignScreenHeight() const;
    // Where the 4:3 middle of the design screen starts and ends.
    virtual float DeprecatedGetUserInterfaceStartX() const;
    virtual float DeprecatedGetUserInterfaceEndX() const;
    float DeprecatedGetSizeScaleFactorIPad() const;
    float DeprecatedGetSizeScaleFactorIPadNative() const;
    float DeprecatedGetSizeScaleFactorNative() const;
    float DeprecatedGetDesignScreenHeightIPad() const;
    float DeprecatedGetDesignScreenHeightIPadNative() const;
    float DeprecatedGetDesignScreenHeightNative() const;
    float DeprecatedGetDesignScreenWidthIPad() const;
    float DeprecatedGetDesignScreenWidthIPadNative() const;
    float DeprecatedGetDesignScreenWidthNative() const;
    void SetDesignSizeMode(int mode) { designSizeMode_ = mode; }

    // --- Sprite frames registered by group and name; the map keeps no frame alive ---------------------------
    struct StdMapWrapper {
        std::map<std::string, std::weak_ptr<engine::SpriteFrame>> frames;
    };
    // Replaces a frame already registered under that name.
    void MapSpriteFrameByName(const std::string& group, const std::string& name, const engine::SpriteFramePtr& frame);
    // None for an unknown group or name, or a frame that is gone.
    engine::SpriteFramePtr GetSpriteFrameMappedByName(const std::string& group, const std::string& name) const;
    void ClearMappedSpriteFramesByName();

    // --- Physics: one world, made on demand; its contacts come to the four handlers ------------------------
    // A second call keeps the world there is.
    void CreateBox2DWorld(const b2Vec2& gravity);
    // Nothing without a world.
    void UpdateBox2DWorld(float dt, int velocityIterations, int positionIterations);
    b2World* GetBox2DWorld() const { return box2DWorld_.get(); }

    // --- Platform services --------------------------------------------------------------------------------
    EAndroidPlatform GetAndroidPlatform() const { return CurrentStoreBuild(); }
    // The game clock: seconds since 1970 UTC.
    static double GetTimeIntervalSinceOSRefDate();
    double GetTimeIntervalFromDateInLocalTime(const std::string& date, const std::string& second) const;
    double GetTimeIntervalBetweenDates(const std::string& a, const std::string& b) const;
    // Whole calendar days from a to b ("YYYY-MM-DD HH:MM:SS"); -1 when b is earlier or a text has no blank.
    int GetDaysBetweenDateTimes(const std::string& a, const std::string& b) const;
    std::string FormatTimeToDate(double seconds) const;
    void UpdateAchievement(const std::string& name, float percent, bool unlockOnly);
    // 100 x current / total in double precision, so a finished count gives exactly 100; nothing for a total below 1.
    void UpdateAchievement(const std::string& name, int current, int total, bool unlockOnly);
    static std::string GetAchievementUserDefaultKeyName(const std::string& name);
    bool GetAchievementAlreadyUnlocked(const std::string& name) const;
    void SetAchievementAlreadyUnlocked(const std::string& name);
    bool IsRateAppByUserSupported() const { return true; }
    void RateAppByUserDidSignificantEvent();
    void RateApp();
    // Sharing is the dialogs' (through the platform's share module); these two forms share nothing.
    bool IsSocialShareSupported() const { return true; }
    void SocialShare(const std::string& text, const char* imageFile, const char* link) {}
    void SocialShare(const std::string& text, const std::string& title, const std::string& imageFile,
                     const std::string& link, const std::string& target, const char* successText,
                     const char* failureText) {}
    bool CanSendEmail() const { return true; }
    void SendEmail(const std::string& recipient, const std::string& subject, const std::string& body);
    // The maker has no other games, so every id opens nothing.
    bool OpenAppStore(int gameId, bool variant) { return false; }

    // --- The cross-promotion overlay, made at start when the configuration asks for it ---------------------
    // Over the loading or the menu scene, at that z order.
    void ShowQHGAd(int zOrder);
    void HideQHGAd();
    // Tells the running scene that the overlay closed.
    void OnCloseQHGAd();
    CommonLayer* GetQHGAdLayer() const { return qhgAdLayer_.get(); }
    void SetQHGAdLayer(std::shared_ptr<CommonLayer> layer);
    void GetMousePosition(float& x, float& y) const { x = y = 0.0f; }

    // --- The online services: the game's own once installed, else a game offline ---------------------------
    OnlineHooks& Online() const;
    void SetOnlineHooks(OnlineHooks* hooks) { online_ = hooks; }

protected:
    std::shared_ptr<MenuScene> menuScene_;
    std::shared_ptr<LoadingScene> loadingScene_;
    std::shared_ptr<GameScene> gameScene_;
    std::shared_ptr<CommonLayer> qhgAdLayer_;
    int orientation_ = 0;
    int designSizeMode_ = kDesignSizeIPad;
    std::string soundExtension_ = ".mp3";
    std::string musicExtension_ = ".mp3";

private:
    // The view's frame, and the base side of the native iPad sizes.
    engine::Size FrameSize() const;
    float DesignBaseSize() const;
    bool IsApple() const { return GetTargetPlatform() > kPlatformAndroid; }
    bool IsDesktopPortrait() const;

    OnlineHooks* online_ = nullptr;
    TextMessagePool textMessages_;
    // The menu or the game scene, when it is the one on screen.
    CommonScene* RunningGameScene() const;
    // The menu scene, then the game scene: those that exist, on screen or not.
    template <typename Fn>
    void ForEachScene(Fn&& fn) const;

    bool initDone_ = false;
    bool musicOn_ = true;
    bool soundsOn_ = true;
    bool tallPhone_ = false;
    float scaleFactor_ = 1.0f;
    bool inBackground_ = false;
    bool restarting_ = false;
    int nextObjectId_ = 0;
    UserStore store_;
    std::list<LoopedAudioWrapper> loops_;
    // Pictures set while in the background; each sprite is held until its picture is set.
    std::map<engine::Sprite*, std::pair<std::shared_ptr<engine::Node>, std::string>> reloads_;
    std::map<std::string, StdMapWrapper> mappedSpriteFrames_;
    // The listener outlives the world it is installed on.
    std::unique_ptr<B2ContactListener> contactListener_;
    std::unique_ptr<b2World> box2DWorld_;
};
