// Saving and loading the game: the model's keys through the user store, then the keys the plots, the visitors and
// the extractor keep themselves; and what the stored settings tell of it.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/save_messages.h"
#include "engine/settings.h"
#include "features/cells/cells_extractor.h"
#include "mainscreen/main_layer.h"
#include "model/state/archive.h"

namespace {

// How long a save that failed stays on the message line.
constexpr float kSaveProblemSeconds = 8.0f;

// The user store with the cloud flag of one save or load.
class UserStoreAdapter : public SaveStore {
public:
    UserStoreAdapter(GameManagerBase& manager, bool cloud) : manager_(manager), cloud_(cloud) {}

    bool GetBool(const std::string& key, bool fallback) override {
        return manager_.UserStoreGetBoolForKey(key, fallback, cloud_);
    }
    int GetInteger(const std::string& key, int fallback) override {
        return manager_.UserStoreGetIntegerForKey(key, fallback, cloud_);
    }
    float GetFloat(const std::string& key, float fallback) override {
        return manager_.UserStoreGetFloatForKey(key, fallback, cloud_);
    }
    double GetDouble(const std::string& key, double fallback) override {
        return manager_.UserStoreGetDoubleForKey(key, fallback, cloud_);
    }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        return manager_.UserStoreGetStringForKey(key, fallback, cloud_);
    }
    void SetBool(const std::string& key, bool value) override { manager_.UserStoreSetBoolForKey(key, value, cloud_); }
    void SetInteger(const std::string& key, int value) override {
        manager_.UserStoreSetIntegerForKey(key, value, cloud_);
    }
    void SetFloat(const std::string& key, float value) override {
        manager_.UserStoreSetFloatForKey(key, value, cloud_);
    }
    void SetDouble(const std::string& key, double value) override {
        manager_.UserStoreSetDoubleForKey(key, value, cloud_);
    }
    void SetString(const std::string& key, const std::string& value) override {
        manager_.UserStoreSetStringForKey(key, value, cloud_);
    }

private:
    GameManagerBase& manager_;
    bool cloud_;
};

}  // namespace

void MainLayer::SaveState(bool toCloud) {
    // While the plots are being cut, a save would keep neither the cut zombies nor their heads: the farm stays
    // saved as it was before, until the results begin and the sacrifice saves itself with the heads paid.
    if (IsCuttingForSacrifice()) return;
    // A zombox opened and not yet paid out is paid before the save, so that it is never lost.
    if (HasZomboxClaimPending()) AwardZomboxClaim();
    // So are what is still flying to its counter and what a time skip has yet to fly in: the save holds neither.
    PayCollectorsInFlight();
    PayTimeSkipStacks();
    GameManager& manager = Manager();
    manager.ClearUserStoreStats();
    UserStoreAdapter store(manager, toCloud);
    model_->SaveGame(store, toCloud);
    SaveZombiePlots(store);
    SaveVisitors(store);
    if (CellsExtractor* extractor = GetCellsExtractor()) extractor->SaveState(store);
}

void MainLayer::LoadState(bool fromCloud) {
    UserStoreAdapter store(Manager(), fromCloud);
    model_->LoadGame(store, fromCloud);
    // A game never saved has its first free spin soon, with its reminder.
    if (state_.timers.LastSaveTimestamp == 0.0) SetNextFreeSpinAndWinTime(true, true);
    LoadZombiePlots(store);
    LoadVisitors(store);
    if (CellsExtractor* extractor = GetCellsExtractor()) extractor->LoadState(store);
    // The screen takes the state they describe: the pet in its pen, the corners, the count of corn.
    RestorePetFromState();
    ShowPetAndCornCorners();
    OnVirusesChanged();
    RefreshHUDCounters();
}

void MainLayer::TellSaveOutcome(bool afterSave) {
    if (saveOutcomeTold_ && !afterSave) return;
    const SaveMessage message = DescribeSaveReport(engine::Settings::Get().Report());
    switch (message.manner) {
        case SaveMessageManner::None:
            saveOutcomeTold_ = true;
            break;
        case SaveMessageManner::Window: {
            // A new farm's welcome comes back once the player has read why the farm is new; any other dialog
            // is let be, and the message waits for it to close.
            const MenuScene* scene = Manager().GetMenuScene();
            const bool welcome = scene && scene->IsOverlayMenuVisible(MENU_WELCOME_TO_MOLDACRE);
            if (saveOutcomeTold_ || (IsOverlayVisible() && !welcome)) return;
            saveOutcomeTold_ = true;
            ShowMessageBox(message.title, message.text, welcome ? MENU_WELCOME_TO_MOLDACRE : -1, -1);
            break;
        }
        case SaveMessageManner::MessageLine:
            saveOutcomeTold_ = true;
            ShowMessage(message.title, message.text, "", kSaveProblemSeconds);
            break;
    }
}
