// The game's manager: builds the two scenes, registers every screen under its menu id (made by the table of
// screens it is handed), forwards saving and loading to the main screen, plays the music, and turns the
// platform's share reports into results.
#pragma once

#include <string>

#include "app/game_manager_base.h"
#include "app/game_parts.h"
#include "engine/big_number.h"

class FarmScreen;
namespace platform {
struct ShareReport;
}

class GameManager : public GameManagerBase {
public:
    // The game's page, put into every share.
    static constexpr const char* kAppLink = "https://moldacre.example.org/";

    // Without a table of screens the menu scene stays empty.
    explicit GameManager(ScreenMaker makeScreens);
    ~GameManager() override;

    void PreInit() override;
    bool Init() override;
    void SaveUserDefault(bool flush) override { GameManagerBase::SaveUserDefault(flush); }
    void RunSceneWithId(int sceneId, int param) override;
    void ChangeLanguage(int language) override;
    void OnApplicationEnterBackground() override;
    void OnApplicationEnterForeground() override;
    bool IsGamePaused() override { return false; }
    void MoveToTrash(GameObject* object) override;
    void AddCollisionBox(CollisionBox*) override {}
    void OnAppStoreClosed(bool) override;
    void OnVideoAdDidShow() override;
    void OnVideoAdDidHide() override;
    void OnNativeFacebookShareResult(bool success, const std::string& message) override;

    // The farm screen's face, none until Init has built the menu scene: the manager speaks to it through this alone.
    FarmScreen* GetFarm() const;

    void LoadState(bool fromCloud);
    // Saves the main screen and flushes (the cloud, with toCloud). Nothing before Init; the first flag is unused.
    void SaveState(bool unused, bool toCloud);
    bool HasStateStoredOnCloud() const;
    double GetCloudSaveTimestamp() const;

    void PlayMusic();
    void StopMusic();
    int GetMusicAudioId() const { return musicId_; }

    bool CanShowVideoAd() const;
    void ShowVideoAd();
    std::string GetAppLinkToShare() const { return kAppLink; }

    // A share under way: set when it starts, cleared by its final report.
    void SetShareInProgress(bool on) { shareInProgress_ = on; }
    bool IsShareInProgress() const { return shareInProgress_; }
    void SetChosenSharePlatform(int platform) { chosenSharePlatform_ = platform; }
    int GetChosenSharePlatform() const { return chosenSharePlatform_; }
    // The share module's report: a final one is relayed to every layer as an EShareResult.
    void OnShareState(const platform::ShareReport& report);
    void OnScoreSubmitted(const std::string& leaderboard, long long score);

    static std::string FormatBigNumberTextShortWithPostfix(const engine::BigNumber& value, bool multiplyBy100,
                                                           bool noDecimalsBelowThousand);
    static std::string GetPostfixAsText(int groups);

private:
    ScreenMaker makeScreens_;
    int musicId_ = -1;
    LoopedAudioWrapper* musicLoop_ = nullptr;
    bool shareInProgress_ = false;
    int chosenSharePlatform_ = 0;
};
