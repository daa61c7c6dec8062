#include "app/game_manager.h"

#include "app/big_number_text.h"
#include "app/cloud_store_manager.h"
#include "app/console.h"
#include "app/loading_scene.h"
#include "app/menu_layer.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "mainscreen/main_layer.h"
#include "online/ads/ad_manager.h"
#include "online/facebook_manager.h"
#include "platform/services.h"

namespace {

constexpr const char* kHasStateOnCloudKey = "HasStateOnCloud";
constexpr const char* kLastSaveTimestampKey = "LastSaveTimestamp";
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

GameManager::GameManager() { orientation_ = 0; }
GameManager::~GameManager() = default;

void GameManager::PreInit() {
    GameManagerBase::PreInit();
    loadingScene_ = LoadingScene::Create();
    RunSceneWithId(SCENE_LOADING, -1);
    if (auto& share = platform::Services().share)
        share->SetListener([this](const platform::ShareReport& report) { OnShareState(report); });
}

bool GameManager::Init() {
    if (IsInitDone()) return true;
    GameManagerBase::Init();
    SetSoundExtension(".wav");
    menuScene_ = MenuScene::Create();
    for (MenuLayerEntry& entry : CreateMenuLayers())
        menuScene_->AddMenuLayer(std::move(entry.layer), entry.id, entry.id != MENU_MAIN);
    menuScene_->SetDefaultMenuId(MENU_MAIN);
    if (MainLayer* main = GetMainLayer()) {
        main->Setup();
        main->LoadState(false);
    }
    OnInitDone();
    return true;
}

MainLayer* GameManager::GetMainLayer() const {
    return menuScene_ ? dynamic_cast<MainLayer*>(menuScene_->GetMenuLayer(MENU_MAIN)) : nullptr;
}

void GameManager::LoadState(bool fromCloud) {
    if (MainLayer* main = GetMainLayer()) main->LoadState(fromCloud);
}

void GameManager::SaveState(bool, bool toCloud) {
    if (!IsInitDone()) return;
    if (MainLayer* main = GetMainLayer()) {
        // The game is going away: a sacrifice begun is finished, so that the save keeps its heads.
        main->FinishSacrificeBeforeLeaving();
        main->SaveState(toCloud);
    }
    if (toCloud) {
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
    SaveState(false, false);
}

void GameManager::OnApplicationEnterForeground() {
    GameManagerBase::OnApplicationEnterForeground();
    if (auto& analytics = platform::Services().analytics) analytics->LogEvent("app_open", {});
}

void GameManager::MoveToTrash(GameObject* object) {
    if (MainLayer* main = GetMainLayer()) main->MoveToTrash(object);
}

void GameManager::OnAppStoreClosed(bool) {
    if (MainLayer* main = GetMainLayer()) main->OnAppStoreClosed();
}

void GameManager::OnVideoAdDidShow() {
    GameManagerBase::OnVideoAdDidShow();
    if (MainLayer* main = GetMainLayer()) main->OnExternalTaskBegin(false);
}

void GameManager::OnVideoAdDidHide() {
    GameManagerBase::OnVideoAdDidHide();
    if (MainLayer* main = GetMainLayer()) main->OnExternalTaskEnd();
}

void GameManager::PlayMusic() {
    StopMusic();
    musicId_ = PlayAudio("music", true, kMusicVolume, true);
    musicLoop_ = GetLoopedAudioWrapper(musicId_);
}

void GameManager::StopMusic() {
    if (musicId_ == GetInvalidAudioId()) return;
    if (musicLoop_)
        StopLoopedAudio(musicLoop_);
    else
        StopAudio(musicId_);
    musicId_ = GetInvalidAudioId();
    musicLoop_ = nullptr;
}

bool GameManager::CanShowVideoAd() const { return AdManager::Get()->CanShowVideoAd(); }
void GameManager::ShowVideoAd() { AdManager::Get()->ShowVideoAd(); }

void GameManager::OnShareState(const platform::ShareReport& report) {
    using platform::ShareReport;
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
        case ShareReport::kFailed:
            if (report.platform == ShareReport::kFacebook && !FacebookManager::Get()->IsLoggedIn())
                result = SHARE_NEEDS_LOGIN;
            else if (report.platform == ShareReport::kFacebook && report.message == kNeedsFacebookAppMessage)
                result = SHARE_NEEDS_APP;
            break;
        case ShareReport::kPlatformChosen:
            chosenSharePlatform_ = report.platform;
            return;
        default:
            return;
    }
    OnSocialShareDone(result);
    if (result == SHARE_NEEDS_APP) {
        const int overlay = menuScene_ ? menuScene_->GetOverlayId() : -1;
        const int tab = overlay == MENU_MAIN_MENU ? GetMainMenuSelectedTab() : -1;
        if (MainLayer* main = GetMainLayer())
            main->ShowMessageBox("CAN'T BRAG!", "You need to install the Facebook App!", overlay, tab);
        PlayAudio("disabled", false, 1.0f, false);
    }
    shareInProgress_ = false;
    if (!IsInBackground())
        if (MainLayer* main = GetMainLayer()) main->OnExternalTaskEnd();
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
    return ::FormatBigNumberTextShortWithPostfix(value, multiplyBy100, noDecimalsBelowThousand);
}

std::string GameManager::GetPostfixAsText(int groups) { return ::GetPostfixAsText(groups); }
