/*
 * Brings the game up in two steps, then stands between the platform's events and the farm screen.
 * PreInit shows the loading scene; Init, which does its work once, builds the menu scene from the
 * table of screens, sets the farm up and loads its state. Saves, video ads and share reports then
 * reach the farm through GetFarm, which is null before Init, so its callers test it. The handlers
 * for background, foreground and video ads run the base's step first, so audio and director are
 * settled before the farm hears.
 */
#include "app/game_manager.h"

#include "app/big_number_text.h"
#include "app/cloud_store_manager.h"
#include "app/console.h"
#include "app/farm_screen.h"
#include "app/loading_scene.h"
#include "app/menu_layer.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/online_hooks.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "platform/services.h"

namespace {

// SaveState writes this marker with a cloud save and HasStateStoredOnCloud reads it back; another
// spelling would make existing cloud saves look absent.
constexpr const char* kHasStateOnCloudKey = "HasStateOnCloud";
constexpr const char* kLastSaveTimestampKey = "LastSaveTimestamp";
// Compared whole with a report's message in OnShareState, so it has to match that text to the
// letter.
constexpr const char* kNeedsFacebookAppMessage = "FB Dialog share need fb app";
constexpr float kMusicVolume = 0.25f;

void PrintSaveBanner() {
    ConsolePrint("========================\n");
    ConsolePrint("========================\n");
    ConsolePrint("\n");
    ConsolePrint("\n");
    ConsolePrint("* * * * * * * * SaveState() end * * * * * * * *\n");
    ConsolePrint("\n");
    ConsolePrint("\n");
    ConsolePrint("========================\n");
    ConsolePrint("========================\n");
}

}  // namespace

// orientation_ is inherited, so it is set in the body; an initializer list can name only the
// class's own members and its bases.
GameManager::GameManager(ScreenMaker makeScreens) : makeScreens_(std::move(makeScreens)) { orientation_ = 0; }
GameManager::~GameManager() = default;

void GameManager::PreInit() {
    GameManagerBase::PreInit();
    loadingScene_ = LoadingScene::Create();
    // The loading scene has to exist by now, since RunSceneWithId runs nothing for a scene that is
    // not made.
    RunSceneWithId(SCENE_LOADING, -1);
    if (auto& share = platform::Services().share)
        share->SetListener([this](const platform::ShareReport& report) { OnShareState(report); });
}

bool GameManager::Init() {
    if (IsInitDone()) return true;
    GameManagerBase::Init();
    SetSoundExtension(".wav");
    menuScene_ = MenuScene::Create();
    // The table lives as long as the loop, which moves each layer out of it into the scene. The
    // last argument is true for all but the main screen.
    if (makeScreens_)
        for (MenuLayerEntry& entry : makeScreens_())
            menuScene_->AddMenuLayer(std::move(entry.layer), entry.id, entry.id != MENU_MAIN);
    menuScene_->SetDefaultMenuId(MENU_MAIN);
    if (FarmScreen* farm = GetFarm()) {
        farm->Setup();
        farm->LoadState(false);
    }
    // Comes last: SaveState does nothing until the init is done, so a save asked for during Setup
    // or LoadState cannot replace the stored state with a half-loaded farm.
    OnInitDone();
    return true;
}

FarmScreen* GameManager::GetFarm() const {
    // The cast also gives null for a main layer that is no FarmScreen, so one test by the caller
    // covers both cases.
    return menuScene_ ? dynamic_cast<FarmScreen*>(menuScene_->GetMenuLayer(MENU_MAIN)) : nullptr;
}

void GameManager::LoadState(bool fromCloud) {
    if (FarmScreen* farm = GetFarm()) farm->LoadState(fromCloud);
}

void GameManager::SaveState(bool, bool toCloud) {
    if (!IsInitDone()) return;
    if (FarmScreen* farm = GetFarm()) {
        // The game is going away: a sacrifice begun is finished, so that the save keeps its heads.
        farm->FinishSacrificeBeforeLeaving();
        farm->SaveState(toCloud);
    }
    if (toCloud) {
        // Set before the flush, so that the marker goes out with the state it announces.
        UserStoreSetBoolForKey(kHasStateOnCloudKey, true, true);
        CloudStoreManager::Get()->Flush();
    } else {
        engine::Settings::Get().Flush();
    }
    PrintSaveBanner();
}

bool GameManager::HasStateStoredOnCloud() const {
    return CloudStoreManager::Get()->IsAvailable() && CloudStoreManager::Get()->GetBoolForKey(kHasStateOnCloudKey);
}

double GameManager::GetCloudSaveTimestamp() const {
    return HasStateStoredOnCloud() ? CloudStoreManager::Get()->GetDoubleForKey(kLastSaveTimestampKey, 0.0) : 0.0;
}

void GameManager::RunSceneWithId(int sceneId, int param) { GameManagerBase::RunSceneWithId(sceneId, param); }

void GameManager::ChangeLanguage(int language) {
    GameManagerBase::ChangeLanguage(language);
    SaveUserDefault(false);
}

void GameManager::OnApplicationEnterBackground() {
    GameManagerBase::OnApplicationEnterBackground();
    // The running scene has been told by now, so what it changes on that call is still in the
    // save.
    SaveState(false, false);
}

void GameManager::OnApplicationEnterForeground() {
    GameManagerBase::OnApplicationEnterForeground();
    if (auto& analytics = platform::Services().analytics) analytics->LogEvent("app_open", {});
}

void GameManager::MoveToTrash(GameObject* object) {
    if (FarmScreen* farm = GetFarm()) farm->MoveToTrash(object);
}

void GameManager::OnAppStoreClosed(bool) {
    if (FarmScreen* farm = GetFarm()) farm->OnAppStoreClosed();
}

void GameManager::OnVideoAdDidShow() {
    GameManagerBase::OnVideoAdDidShow();
    if (FarmScreen* farm = GetFarm()) farm->OnExternalTaskBegin(false);
}

void GameManager::OnVideoAdDidHide() {
    GameManagerBase::OnVideoAdDidHide();
    if (FarmScreen* farm = GetFarm()) farm->OnExternalTaskEnd();
}

void GameManager::PlayMusic() {
    // The two members follow one track, so the old one is stopped before they are overwritten.
    // With the music off, PlayAudio gives the invalid id and the loop record is null.
    StopMusic();
    musicId_ = PlayAudio("music", true, kMusicVolume, true);
    musicLoop_ = GetLoopedAudioWrapper(musicId_);
}

void GameManager::StopMusic() {
    if (musicId_ == GetInvalidAudioId()) return;
    // ValidateLoopedAudioWrappers may have restarted the track under a new id, which it writes
    // into the loop record and not into musicId_. The record is therefore preferred, and the id is
    // the fallback.
    if (musicLoop_)
        StopLoopedAudio(musicLoop_);
    else
        StopAudio(musicId_);
    musicId_ = GetInvalidAudioId();
    musicLoop_ = nullptr;
}

bool GameManager::CanShowVideoAd() const { return Online().CanShowVideoAd(); }
void GameManager::ShowVideoAd() { Online().ShowVideoAd(); }

void GameManager::OnShareState(const platform::ShareReport& report) {
    using platform::ShareReport;
    // A second final report for the same share ends here, because the first one cleared the flag.
    if (!shareInProgress_) return;
    EShareResult result = SHARE_FAILED;
    switch (report.state) {
        case ShareReport::kSucceeded:
            result = SHARE_DONE;
            break;
        case ShareReport::kCancelled:
        case ShareReport::kCancelledBySheet:
            result = SHARE_CANCELLED;
            break;
        // Stays SHARE_FAILED unless Facebook gives a reason the player can act on. The login is
        // tested first, so a missing login wins over a missing app.
        case ShareReport::kFailed:
            if (report.platform == ShareReport::kFacebook && !Online().IsSocialNetworkLoggedIn())
                result = SHARE_NEEDS_LOGIN;
            else if (report.platform == ShareReport::kFacebook && report.message == kNeedsFacebookAppMessage)
                result = SHARE_NEEDS_APP;
            break;
        case ShareReport::kPlatformChosen:
            // Not a final report: the choice is noted and the share stays under way.
            chosenSharePlatform_ = report.platform;
            return;
        default:
            return;
    }
    // Relayed before the flag falls, so layers still see IsShareInProgress() as true while they
    // handle the result.
    OnSocialShareDone(result);
    if (result == SHARE_NEEDS_APP) {
        // The box returns to the dialog that is up, at the page it shows.
        const int overlay = menuScene_ ? menuScene_->GetOverlayId() : -1;
        const MenuLayer* shown = menuScene_ ? menuScene_->GetMenuLayer(overlay) : nullptr;
        const int tab = shown ? shown->GetShownPage() : -1;
        if (FarmScreen* farm = GetFarm())
            farm->ShowMessageBox("CAN'T BRAG!", "You need to install the Facebook App!", overlay, tab);
        PlayAudio("disabled");
    }
    shareInProgress_ = false;
    if (!IsInBackground())
        if (FarmScreen* farm = GetFarm()) farm->OnExternalTaskEnd();
}

void GameManager::OnNativeFacebookShareResult(bool success, const std::string& message) {
    if (!shareInProgress_) return;
    OnShareState({success ? platform::ShareReport::kSucceeded : platform::ShareReport::kFailed, message,
                  platform::ShareReport::kFacebook});
}

void GameManager::OnScoreSubmitted(const std::string& leaderboard, long long score) {
    ConsolePrint("onScoreSubmitted: %s, %lli\n", leaderboard.c_str(), score);
}

std::string GameManager::FormatBigNumberTextShortWithPostfix(const engine::BigNumber& value, bool multiplyBy100,
                                                             bool noDecimalsBelowThousand) {
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::FormatBigNumberTextShortWithPostfix(value, multiplyBy100, noDecimalsBelowThousand);
}

std::string GameManager::GetPostfixAsText(int groups) { return ::GetPostfixAsText(groups); }
