// The settings page's dialogs played through the harness: starting over, the cloud copy, the statistics and
// their brag, the rating questions, the invitation and the credits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <unistd.h>

#include "app/cloud_store_manager.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "dialogs/cloud_sync_layer.h"
#include "dialogs/connect_to_facebook_layer.h"
#include "dialogs/stats_layer.h"
#include "dialogs/tell_a_friend_layer.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/commando.h"
#include "farm/zombie_plot.h"
#include "features/cells/cells_extractor.h"
#include "features/pets/pet.h"
#include "harness/harness.h"
#include "harness/late_farm.h"
#include "mainscreen/hud/farm_scene.h"
#include "mainscreen/main_layer.h"
#include "map_store.h"
#include "platform/desktop/frame_queue.h"
#include "platform/links.h"
#include "platform/services.h"
#include "toolkit/my_menu_item.h"

namespace {
namespace fs = std::filesystem;

// Node tags by which Find picks out a button. Several dialogs share them, so a tag identifies a
// button only together with its layer.
constexpr int kYes = 135;
constexpr int kNo = 136;
constexpr int kClose = 172;
// Seconds in a day, 24 * 3600, the unit of the times kept in the state.
constexpr double kDay = 86400.0;

// A share that the player always cancels.
class CancelledShare : public platform::Share {
public:
    // The report goes through the frame queue instead of being made inside Send, so the dialog
    // meets the result after its request, as it would with a real share.
    void Send(const platform::ShareRequest&) override {
        queue_.Later([this] { Report({platform::ShareReport::kCancelled, "", 0}); });
    }

private:
    platform::desktop::FrameQueue queue_;
};

// A share whose result has not come yet.
class PendingShare : public platform::Share {
public:
    // No report is ever made, which holds the dialog in its waiting state for as long as the test
    // needs.
    void Send(const platform::ShareRequest&) override {}
};

// A cloud that keeps an old copy and lets no write through.
class StaleCloud : public platform::CloudStore {
public:
    // The time of the old copy. It stays the same whatever is written, so a dialog that trusts the
    // cloud's own answer keeps showing the old date after a save.
    static constexpr double kOldSave = 1700000000.0;
    bool IsInitialized() const override { return true; }
    bool IsSignedIn() const override { return true; }
    void SignIn() override {}
    void Sync() override {}
    // All the setters drop their value without an error, so a caller can learn of the failure only
    // by reading back.
    void SetBool(const std::string&, bool) override {}
    void SetInteger(const std::string&, int) override {}
    void SetFloat(const std::string&, float) override {}
    void SetDouble(const std::string&, double) override {}
    void SetString(const std::string&, const std::string&) override {}
    // Just this flag and the timestamp below are made up. Every other key reads as its fallback,
    // as on a cloud that does not hold it.
    bool GetBool(const std::string& key, bool fallback) const override { return key == "HasStateOnCloud" || fallback; }
    int GetInteger(const std::string&, int fallback) const override { return fallback; }
    float GetFloat(const std::string&, float fallback) const override { return fallback; }
    double GetDouble(const std::string& key, double fallback) const override {
        return key == "LastSaveTimestamp" ? kOldSave : fallback;
    }
    std::string GetString(const std::string&, const std::string& fallback) const override { return fallback; }
};

// The device as it is, but its mails are noted instead of handed to a mail program.
class NotingDevice : public platform::Device {
public:
    struct Mail {
        std::string recipient, subject, body;
    };
    // Takes over the wrapped device and passes every call on to it except SendEmail.
    explicit NotingDevice(std::unique_ptr<platform::Device> device) : device_(std::move(device)) {}
    std::string PackageName() const override { return device_->PackageName(); }
    std::string AppVersion() const override { return device_->AppVersion(); }
    std::string AppBuild() const override { return device_->AppBuild(); }
    std::string UniqueId() override { return device_->UniqueId(); }
    bool IsTablet() const override { return device_->IsTablet(); }
    void Quit() override { device_->Quit(); }
    void SendEmail(const std::string& recipient, const std::string& subject, const std::string& body) override {
        // Kept in the order of sending, so a test can check both the number of mails and their
        // contents.
        mails.push_back({recipient, subject, body});
    }
    double getTimeIntervalFromDateInLocalTime(const std::string& date, const std::string& time) const override {
        return device_->getTimeIntervalFromDateInLocalTime(date, time);
    }
    double getGetTimeIntervalBetweenDates(const std::string& a, const std::string& b) const override {
        return device_->getGetTimeIntervalBetweenDates(a, b);
    }
    std::string timeToDate(double seconds) const override { return device_->timeToDate(seconds); }

    std::vector<Mail> mails;

private:
    std::unique_ptr<platform::Device> device_;
};

// Links are noted, never opened.
class NotingLinks : public platform::LinkOpener {
public:
    bool Open(const std::string& url) override {
        urls.push_back(url);
        // Reports success, so the caller goes on as if the link had been opened.
        return true;
    }
    std::vector<std::string> urls;
};

// Each test launches its own game, because the store build and the saved values differ between
// them. LaunchPlaying is the usual start, while Launch alone leaves the first-run welcome up.
class SettingsDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    // Puts another share in place of the current one. Call it after the launch, since the listener
    // leads to the running game's manager.
    template <typename T>
    static void InstallShare() {
        platform::Services().share = std::make_unique<T>();
        // The listener belonged to the share just replaced, so the new one needs its own, or its
        // reports would reach nobody.
        platform::Services().share->SetListener(
            [](const platform::ShareReport& report) { Manager().OnShareState(report); });
    }
    void TearDown() override {
        // The game ends first, then the noting links are taken out. They are installed for the
        // whole process and would otherwise still be there for the next test.
        game_.reset();
        platform::Links::Install(nullptr);
        fs::remove_all(dir_);
    }
    harness::Harness& Launch(desktop::Store store = desktop::Store::Google) {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.store = store;
        game_ = std::make_unique<harness::Harness>(options);
        std::string error;
        // An EXPECT, because the fatal ASSERT returns without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(game_->Launch(&error)) << error;
        return *game_;
    }
    // A game under way: the tutorial done, so that no welcome is waiting. Mails and links stay in the test.
    harness::Harness& LaunchPlaying(desktop::Store store = desktop::Store::Google) {
        // The launch comes first, as the device to be wrapped is the one in the services of the
        // running game.
        harness::Harness& game = Launch(store);
        // The real device moves into the wrapper, and the wrapper then takes its place in the
        // services. The raw pointer has to be taken before that second move, which leaves the
        // local pointer empty.
        auto device = std::make_unique<NotingDevice>(std::move(platform::Services().device));
        device_ = device.get();
        platform::Services().device = std::move(device);
        auto links = std::make_unique<NotingLinks>();
        links_ = links.get();
        platform::Links::Install(std::move(links));
        // Set directly in the state instead of played through, which makes this a game under way
        // whatever the tutorial's steps are.
        Main().State().tutorial.CurrentTutorialStep = TutorialStep::Done;
        Scene().HideOverlayMenu(true);
        game.Wait(0.1);
        return game;
    }
    static MenuScene& Scene() { return *Manager().GetMenuScene(); }
    static MainLayer& Main() { return *MainLayer::InMenuScene(); }
    template <typename T>
    static T& Layer(int id) {
        // T must be the class registered under this id, since the result of the cast is used
        // without a check.
        return *dynamic_cast<T*>(Scene().GetMenuLayer(id));
    }

    // Opens the dialog and lets its window slide in.
    void Show(int id) {
        std::string error;
        // On a failure only this helper returns, and the test continues with whatever is on the
        // screen.
        ASSERT_TRUE(game_->Show(id, &error)) << error;
        game_->Wait(0.5);
    }
    // Returns a copy of the first matching entry, which stays usable after the dump is gone. Its
    // box is where the node was at that moment, so look again once a window has moved.
    std::optional<engine::DumpEntry> Find(int layer, int tag) {
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.layer == layer && entry.tag == tag) return entry;
        return std::nullopt;
    }
    bool IsShown(int layer, int tag) { return Find(layer, tag).has_value(); }
    // Taps the middle of the dialog's node with that tag, as the player would.
    void Tap(int layer, int tag) {
        // The node is looked up anew for every tap, because its window may have slid since the
        // last one.
        const std::optional<engine::DumpEntry> entry = Find(layer, tag);
        ASSERT_TRUE(entry) << "nothing with tag " << tag << " is shown on layer " << layer;
        const engine::Rect& box = entry->box;
        // A box from 100 with a width of 40 is tapped at 120, the same way in both directions.
        game_->Tap({box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f});
        // Enough for the tap to act, but shorter than the wait in Show. A test that goes on to tap
        // a dialog opened by this tap waits longer itself.
        game_->Wait(0.1);
    }
    // Repeated texts stay in the list, so a test can count how often one is shown.
    std::vector<std::string> Texts(int layer) {
        std::vector<std::string> texts;
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.layer == layer && !entry.text.empty()) texts.push_back(entry.text);
        return texts;
    }
    // The whole text has to match: "Brag" is not found in "Brag & earn +3", which the tests of the
    // daily reward rely on.
    bool ShowsText(int layer, const std::string& text) {
        const std::vector<std::string> texts = Texts(layer);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
    // Borrowed pointers to the objects that LaunchPlaying hands to the services. They stay null
    // after a plain Launch.
    NotingDevice* device_ = nullptr;
    NotingLinks* links_ = nullptr;
};

// --- Starting over --------------------------------------------------------------------------------------------

TEST_F(SettingsDialogs, ResetAsksWithoutACloseButtonAndNoChangesNothing) {
    harness::Harness& game = LaunchPlaying();
    // An amount that a new game does not have, so a reset by mistake would show.
    Main().State().wallet.Gold = 77;
    Show(MENU_RESET);
    EXPECT_FALSE(IsShown(MENU_RESET, kClose));
    EXPECT_TRUE(ShowsText(MENU_RESET, "Do you want to reset the game and start over?"));
    Tap(MENU_RESET, kNo);
    EXPECT_EQ(game.Overlay(), MENU_MAIN_MENU);
    EXPECT_EQ(Main().State().wallet.Gold, 77);
    EXPECT_EQ(Main().State().tutorial.CurrentTutorialStep, TutorialStep::Done);
}

TEST_F(SettingsDialogs, YesStartsOverAtTheWelcomeAndTheOldWarScoreNeverComesBack) {
    harness::Harness& game = LaunchPlaying();
    // The reference is used again after the reset, so the test also relies on the reset changing
    // this state in place instead of replacing it.
    GameState& state = Main().State();
    state.wallet.Gold = 500;
    state.wallet.EpicCoins = 12;
    state.progress.ZombiePlotsUnlocked = 7;
    state.online.UserId = "player-1";
    state.online.PlayerName = "Brainy";
    state.online.WarScore = 4200;
    state.war.AwardWarTrophy1stCount = 2;
    state.online.ServerCookie.clear();  // no server session
    game.Save();
    // An absent key is nullopt, which is not the same as a saved "0". This shows that the ordinary
    // save leaves the score out before the reset is put to the test.
    ASSERT_EQ(game.Get("WarScore"), std::nullopt) << "without a session the war score is not saved";

    Show(MENU_RESET);
    Tap(MENU_RESET, kYes);
    EXPECT_EQ(game.Overlay(), MENU_WELCOME_TO_MOLDACRE);
    EXPECT_EQ(state.tutorial.CurrentTutorialStep, TutorialStep::NotStarted);
    ASSERT_NE(Main().GetTutorialHand(), nullptr) << "the tutorial is ready to start again";
    EXPECT_FALSE(Main().GetTutorialHand()->IsVisible());
    // The farm's values go back to zero, while the player's name, id and trophies remain. Both
    // sides are checked in the state or in the save that follows.
    EXPECT_EQ(state.wallet.Gold, 0);
    EXPECT_EQ(state.progress.ZombiePlotsUnlocked, 0);
    EXPECT_EQ(state.online.PlayerName, "Brainy");
    game.Save();
    // The score is written this once although there is still no session, so the store holds a zero
    // in place of 4200. The empty hash goes with it.
    EXPECT_EQ(game.Get("WarScore"), "0");
    EXPECT_EQ(game.Get("WarScoreH"), "");
    EXPECT_EQ(game.Get("Gold"), "0");
    EXPECT_EQ(game.Get("UserId"), "player-1");
    EXPECT_EQ(game.Get("AwardWarTrophy1stCount"), "2");
}

TEST_F(SettingsDialogs, AResetTakesThePetAndTheExtractorOffTheFarm) {
    harness::Harness& game = LaunchPlaying();
    // Six plots are the condition for the pet corner, which is why its silhouette must be gone
    // once the count is back at zero.
    Main().State().progress.ZombiePlotsUnlocked = 6;
    Main().OnChoosePet(0);
    Main().GetCellsExtractor()->Show();
    game.Wait(0.1);
    // Asserted first, since the checks after the reset would prove nothing if the pet and the
    // extractor had never been visible.
    ASSERT_TRUE(Main().GetPet()->IsVisible());
    ASSERT_TRUE(Main().GetCellsExtractor()->IsVisible());

    Show(MENU_RESET);
    Tap(MENU_RESET, kYes);
    EXPECT_FALSE(Main().GetPet()->IsVisible());
    EXPECT_FALSE(Main().GetCellsExtractor()->IsVisible());
    EXPECT_FALSE(Main().FarmScene().PetSilhouette->IsVisible()) << "the pet corner waits for the sixth plot again";
    EXPECT_FALSE(Main().FarmScene().CornSprite->IsVisible());
    for (int index = 0; index < kCommandos; ++index) EXPECT_FALSE(Main().GetCommando(index)->IsVisible());
}

// --- The cloud ------------------------------------------------------------------------------------------------

TEST_F(SettingsDialogs, WithoutTheCloudBothButtonsAreGreyAndRefuse) {
    harness::Harness& game = LaunchPlaying(desktop::Store::Google);
    Show(MENU_CLOUD_SYNC);
    auto& dialog = Layer<CloudSyncLayer>(MENU_CLOUD_SYNC);
    EXPECT_EQ(dialog.GetStatus()->GetString(), "Cloud sync not supported.");
    EXPECT_FALSE(dialog.GetDate()->IsVisible());
    // White is the untinted colour of a button that works, so anything else counts as grey. The
    // exact shade is left open.
    EXPECT_NE(dialog.GetSaveButton()->GetColor(), engine::Color3B::White());
    EXPECT_NE(dialog.GetLoadButton()->GetColor(), engine::Color3B::White());
    // Empties the list of sounds played so far. Each round below then compares with exactly one
    // sound, the refusal of its own tap.
    game.TakeStats();
    for (int tag : {CloudSyncLayer::kSaveTag, CloudSyncLayer::kLoadTag}) {
        Tap(MENU_CLOUD_SYNC, tag);
        EXPECT_EQ(game.TakeStats().sounds, std::vector<std::string>{"disabled.wav"}) << tag;
    }
    EXPECT_EQ(dialog.GetStatus()->GetString(), "Cloud sync not supported.");
    EXPECT_FALSE(Manager().HasStateStoredOnCloud());
}

TEST_F(SettingsDialogs, ACloudSaveComesBackAfterAResetWithItsPlotsAndTheArcadeCoin) {
    harness::Harness& game = LaunchPlaying(desktop::Store::Amazon);
    // The rest of the test needs a store build with a cloud that answers, so it stops here if
    // there is none.
    ASSERT_TRUE(CloudStoreManager::Get()->IsAvailable());
    GameState& state = Main().State();
    // Enough viruses to pay for the zombies bought in the loop.
    state.wallet.Viruses = engine::BigNumber::FromString("1000000000000");
    for (int plot = 0; plot < 4; ++plot) {
        Main().GetZombiePlot(plot)->Unlock();
        Main().GetZombiePlot(plot)->PurchaseAndSpawnZombie(0, plot);
    }
    state.progress.ZombiePlotsUnlocked = 4;
    state.wallet.Gold = 321;
    // Marks the introduction as done, or the first opening would show the help instead of the
    // plain dialog.
    state.tutorial.CloudSyncIntroDone = true;

    Show(MENU_CLOUD_SYNC);
    auto& dialog = Layer<CloudSyncLayer>(MENU_CLOUD_SYNC);
    EXPECT_EQ(dialog.GetStatus()->GetString(), "There's no save on the cloud.");
    EXPECT_FALSE(dialog.IsHelpShown());
    // Load stays grey until there is a copy to fetch, and turns white right after the save below.
    EXPECT_NE(dialog.GetLoadButton()->GetColor(), engine::Color3B::White());
    Tap(MENU_CLOUD_SYNC, CloudSyncLayer::kSaveTag);
    EXPECT_EQ(dialog.GetStatus()->GetString(), "Game progress saved to the cloud.");
    // Taken from the state just after the save, not read from the cloud. It is the reference for
    // the comparison at the end of the test.
    const std::map<std::string, std::string> inTheCloud = Saved(state);
    EXPECT_EQ(dialog.GetLoadButton()->GetColor(), engine::Color3B::White());
    EXPECT_LT(dialog.GetSaveButton()->GetScale(), 1.0f) << "a pressed button shrinks";
    // The scale was read a tenth of a second after the tap, while the button was still small. Half
    // a second is enough for it to return to its full size.
    game.Wait(0.5);
    EXPECT_EQ(dialog.GetSaveButton()->GetScale(), 1.0f) << "a pressed button grows back";
    Tap(MENU_CLOUD_SYNC, kClose);

    Show(MENU_RESET);
    Tap(MENU_RESET, kYes);
    // Shows that the farm is really empty, so that the four plots found later can only have come
    // from the cloud.
    ASSERT_EQ(state.progress.ZombiePlotsUnlocked, 0);
    EXPECT_EQ(Main().GetZombiePlot(0)->GetState(), ZombiePlotState::ForSale);
    for (int plot = 1; plot < kPlotCount; ++plot)
        EXPECT_EQ(Main().GetZombiePlot(plot)->GetState(), ZombiePlotState::Locked);
    // The first-run welcome leads to the cloud when a copy is there; its SAVE must not overwrite it.
    Show(MENU_CLOUD_SYNC);
    EXPECT_EQ(dialog.GetStatus()->GetString(), "Last save on:");
    // On a game just reset, Save is grey because a copy exists. The tap that follows must leave
    // that copy as it is, or the load would bring back an empty farm.
    EXPECT_NE(dialog.GetSaveButton()->GetColor(), engine::Color3B::White());
    Tap(MENU_CLOUD_SYNC, CloudSyncLayer::kSaveTag);
    EXPECT_EQ(dialog.GetStatus()->GetString(), "Last save on:");
    Tap(MENU_CLOUD_SYNC, CloudSyncLayer::kLoadTag);

    EXPECT_EQ(game.Overlay(), std::nullopt);
    EXPECT_EQ(state.progress.ZombiePlotsUnlocked, 4);
    // Plots 0 to 3 were bought before the save, so plot < 4 is the expected answer for each index.
    for (int plot = 0; plot < kPlotCount; ++plot) EXPECT_EQ(Main().IsZombiePlotBought(plot), plot < 4) << plot;
    EXPECT_EQ(state.wallet.Gold, 321);
    EXPECT_EQ(state.tutorial.CurrentTutorialStep, TutorialStep::Done);
    EXPECT_EQ(state.online.WarSeason, -1);
    EXPECT_EQ(Main().FarmScene().ArcadeEpicCoinIcon->GetPictureName(), "icon_epic_coin.png");
    EXPECT_EQ(game.Get("Gold"), "321") << "the restored game is saved on the device at once";
    // Everything comes back but the marks of the restore itself, what each load draws anew, and the countdowns
    // that run on during the frames since the load.
    const std::set<std::string> restoreMarks{"CLCounter",
                                             "WSCL",
                                             "WarSeason",
                                             "LastSaveTimestamp",
                                             "PlayerLevelCollectStarsStackMax",
                                             "VideoForZomboxAddTicketTimeLeft"};
    // Walks the restored state, and at() throws for a key that the saved state did not have, so an
    // extra key fails the test as well.
    for (const auto& [key, value] : Saved(state)) {
        if (restoreMarks.count(key)) continue;
        // The running timers go on counting for the few frames between the save and the look.
        const std::string& saved = inTheCloud.at(key);
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // A value counts as a running number if strtod reads it to its end and it has a decimal
        // point, as std::to_string writes for floats and doubles. So "86399.900000" may stand
        // against "86400.000000", while "321" must match exactly. The test for an empty text is
        // needed because strtod stops at once there, and the end would look reached.
        if (!value.empty() && *end == '\0' && value.find('.') != std::string::npos)
            EXPECT_NEAR(number, std::strtod(saved.c_str(), nullptr), 1.0) << key;
        else
            EXPECT_EQ(value, saved) << key;
    }
}

TEST_F(SettingsDialogs, LoadingTheCloudCopyLeavesThePlotUnderTheButtonAsItWasSaved) {
    harness::DriveOptions options;
    options.dataDir = dir_.string();
    options.store = desktop::Store::Amazon;
    game_ = std::make_unique<harness::Harness>(options);
    // The saved values of a late farm are set before the launch, which is why this test builds its
    // harness itself instead of calling LaunchPlaying.
    harness::PresetLateFarm(*game_, "1000000");
    game_->Set("CloudSyncIntroDone", "true");
    std::string error;
    ASSERT_TRUE(game_->Launch(&error)) << error;
    Scene().HideOverlayMenu(true);
    game_->Wait(0.1);

    Show(MENU_CLOUD_SYNC);
    Tap(MENU_CLOUD_SYNC, CloudSyncLayer::kSaveTag);
    // The wallet at the time of the save, to be compared after the load.
    const std::map<std::string, std::string> inTheCloud = Saved(Main().State());
    const std::optional<engine::DumpEntry> load = Find(MENU_CLOUD_SYNC, CloudSyncLayer::kLoadTag);
    ASSERT_TRUE(load);
    // The middle of the Load button, the same point that Tap will touch.
    const engine::Vec2 button = load->box.origin + engine::Vec2{load->box.size.width, load->box.size.height} / 2.0f;
    bool beneath = false;
    std::vector<engine::BigNumber> stacks;
    // Finds out whether a plot lies under that point and notes every plot's stack. Stacks are
    // compared before and after, so a collection is noticed on whichever plot it happens.
    for (int plot = 0; plot < kPlotCount; ++plot) {
        beneath |= Main().GetZombiePlot(plot)->IsPointInside(button, false);
        stacks.push_back(Main().GetZombiePlot(plot)->GetVirusesOnStack());
    }
    // Without a plot beneath the button the tap could not reach the farm, and the checks below
    // would pass without testing anything.
    ASSERT_TRUE(beneath) << "a full plot lies under the button";

    Tap(MENU_CLOUD_SYNC, CloudSyncLayer::kLoadTag);
    // The load closes the dialog during the tap, which uncovers the farm. The same touch must not
    // go on to the plot now lying open under it.
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    for (int plot = 0; plot < kPlotCount; ++plot)
        EXPECT_EQ(Main().GetZombiePlot(plot)->GetVirusesOnStack(), stacks[plot]) << "collected by the tap: " << plot;
    // Collecting would move viruses from a stack to the wallet, so the total is checked as well as
    // the stacks.
    EXPECT_EQ(Saved(Main().State()).at("Viruses"), inTheCloud.at("Viruses"));
}

TEST_F(SettingsDialogs, ASaveThatNeverReachesTheCloudIsNotReportedAsSaved) {
    harness::Harness& game = LaunchPlaying(desktop::Store::Amazon);
    // Swapped in after the launch and before the dialog opens, so the dialog reads the old copy
    // from its first moment.
    platform::Services().cloud = std::make_unique<StaleCloud>();
    Show(MENU_CLOUD_SYNC);
    auto& dialog = Layer<CloudSyncLayer>(MENU_CLOUD_SYNC);
    ASSERT_EQ(dialog.GetStatus()->GetString(), "Last save on:");
    const std::string date = dialog.GetDate()->GetString();
    // Drops the sounds of the launch and the opening, leaving only what the tap on Save plays.
    game.TakeStats();
    Tap(MENU_CLOUD_SYNC, CloudSyncLayer::kSaveTag);
    EXPECT_EQ(game.TakeStats().sounds, std::vector<std::string>{"disabled.wav"});
    EXPECT_EQ(dialog.GetStatus()->GetString(), "Last save on:");
    // The date still comes from the old copy. A dialog that took its own request for a success
    // would show the time of the tap.
    EXPECT_EQ(dialog.GetDate()->GetString(), date);
    EXPECT_TRUE(dialog.GetDate()->IsVisible());
}

// The first-run welcome offers the cloud only on the store build that has one, and only with a copy to fetch.
TEST_F(SettingsDialogs, TheWelcomeOffersTheCloudCopyAndComesBackAfterIt) {
    // The tag of the welcome's cloud button, which no other test needs.
    constexpr int kCloudSyncButton = 6;
    for (const desktop::Store store : {desktop::Store::Google, desktop::Store::Amazon}) {
        // Each store starts as a first run: the old game ends, then its data goes, and only then
        // is a new one launched.
        game_.reset();
        fs::remove_all(dir_);
        harness::Harness& game = Launch(store);
        game.Wait(0.5);
        ASSERT_EQ(game.Overlay(), MENU_WELCOME_TO_MOLDACRE);
        EXPECT_FALSE(IsShown(MENU_WELCOME_TO_MOLDACRE, kClose));
        EXPECT_FALSE(IsShown(MENU_WELCOME_TO_MOLDACRE, kCloudSyncButton)) << "signed in, no copy on the cloud";
        if (store != desktop::Store::Amazon) continue;

        platform::Services().cloud = std::make_unique<StaleCloud>();
        // The welcome was opened while the cloud had no copy. It is closed and shown again so that
        // it looks at the cloud now in place and offers the button.
        Scene().HideOverlayMenu(true);
        Show(MENU_WELCOME_TO_MOLDACRE);
        Tap(MENU_WELCOME_TO_MOLDACRE, kCloudSyncButton);
        ASSERT_EQ(game.Overlay(), MENU_CLOUD_SYNC);
        // Leaving the welcome for the cloud is not an answer to it, so the tutorial must not have
        // begun.
        EXPECT_EQ(Main().State().tutorial.CurrentTutorialStep, TutorialStep::NotStarted)
            << "the tutorial waits for the welcome";
        // Tap waits only a tenth of a second, so the dialog gets time to slide in before its close
        // button is looked for.
        game.Wait(0.5);
        Tap(MENU_CLOUD_SYNC, kClose);
        EXPECT_EQ(game.Overlay(), MENU_WELCOME_TO_MOLDACRE);
        game.Wait(0.5);
        Tap(MENU_WELCOME_TO_MOLDACRE, kYes);
        EXPECT_NE(game.Overlay(), MENU_WELCOME_TO_MOLDACRE);
        // Answering the welcome is what starts the tutorial, also after the detour through the
        // cloud.
        EXPECT_NE(Main().State().tutorial.CurrentTutorialStep, TutorialStep::NotStarted);
    }
}

TEST_F(SettingsDialogs, TheFirstOpeningShowsTheWayToCloudSync) {
    LaunchPlaying(desktop::Store::Amazon);
    Show(MENU_CLOUD_SYNC);
    EXPECT_TRUE(Layer<CloudSyncLayer>(MENU_CLOUD_SYNC).IsHelpShown());
    EXPECT_TRUE(ShowsText(MENU_CLOUD_SYNC, "How can I find cloud sync?"));
    Tap(MENU_CLOUD_SYNC, kClose);
    // It is the closing that marks the introduction as done. The second opening then shows the
    // dialog without the help.
    ASSERT_TRUE(Main().State().tutorial.CloudSyncIntroDone);
    Show(MENU_CLOUD_SYNC);
    EXPECT_FALSE(Layer<CloudSyncLayer>(MENU_CLOUD_SYNC).IsHelpShown());
    EXPECT_FALSE(ShowsText(MENU_CLOUD_SYNC, "How can I find cloud sync?"));
}

TEST_F(SettingsDialogs, TheLastPlotsFirstZombieOffersTheCloudOnceWhereThereIsOne) {
    for (const auto& [store, offered] : {std::pair{desktop::Store::Amazon, true}, {desktop::Store::Google, false}}) {
        game_.reset();
        fs::remove_all(dir_);
        harness::Harness& game = LaunchPlaying(store);
        // The last plot is filled directly, without the ones before it, since the offer depends on
        // this plot's first zombie.
        Main().GetZombiePlot(kLastPlot)->Unlock();
        Main().GetZombiePlot(kLastPlot)->PurchaseAndSpawnZombie(0, kLastPlot);
        game.Wait(0.1);
        // One comparison serves both stores: the overlay must be the cloud dialog on the one and
        // must not be on the other.
        EXPECT_EQ(game.Overlay() == MENU_CLOUD_SYNC, offered) << static_cast<int>(store);
        if (!offered) continue;
        // Closing it the first time only marks the introduction as done, and it is not offered again.
        Scene().HideOverlayMenu(false);
        game.Wait(0.1);
        EXPECT_TRUE(Main().State().tutorial.CloudSyncIntroDone);
        EXPECT_EQ(game.Overlay(), std::nullopt);
    }
}

// --- The statistics -------------------------------------------------------------------------------------------

TEST_F(SettingsDialogs, StatsCountThePlayTimeLiveAndShowWholeHeads) {
    harness::Harness& game = LaunchPlaying();
    GameState& state = Main().State();
    // The start of play is moved back by 86400 + 3661 seconds, and 3661 is an hour, a minute and a
    // second. The label therefore begins with "1d 1h 1m ".
    state.progress.PlayTimeStartTime = GameManagerBase::GetTimeIntervalSinceOSRefDate() - (kDay + 3661.0);
    state.wallet.LifetimeZombieHeads = engine::BigNumber(250);
    state.cocktails.BrainCocktailsServed = 17;
    Show(MENU_STATS);
    auto& stats = Layer<StatsLayer>(MENU_STATS);
    const std::string before = stats.GetValueLabel(0)->GetString();
    // Only the first nine characters are compared, as the seconds behind them depend on how long
    // the dialog has been open.
    EXPECT_EQ(before.substr(0, 9), "1d 1h 1m ");
    game.Wait(1.0);
    // After one more second the text must have changed, which shows that the label is refreshed
    // while the dialog stays open.
    EXPECT_NE(stats.GetValueLabel(0)->GetString(), before);
    EXPECT_EQ(stats.GetValueLabel(1)->GetString(), "0/s");
    EXPECT_EQ(stats.GetValueLabel(4)->GetString(), "250");
    EXPECT_EQ(stats.GetValueLabel(7)->GetString(), "17");
}

TEST_F(SettingsDialogs, ABragSharesOnceADayForThreeEpicCoins) {
    harness::Harness& game = LaunchPlaying();
    GameState& state = Main().State();
    Show(MENU_STATS);
    EXPECT_TRUE(ShowsText(MENU_STATS, "Brag & earn +3"));
    // The score is noted before the brag because the reward is checked as a difference: 300 points
    // along with the three coins.
    const int score = state.online.Score;
    Tap(MENU_STATS, 140);
    // The share's result arrives some frames after the tap, and the reward is paid only then.
    game.Wait(0.5);
    EXPECT_EQ(state.wallet.EpicCoins, 3);
    EXPECT_EQ(state.online.Score, score + 300);
    EXPECT_TRUE(fs::exists(dir_ / "share.png"));
    Tap(MENU_STATS, kClose);

    // Within the day a brag pays nothing, yet still restarts the wait.
    state.timers.LastRewardStatsBragTime -= kDay - 10.0;
    Show(MENU_STATS);
    EXPECT_TRUE(ShowsText(MENU_STATS, "Brag"));
    Tap(MENU_STATS, 140);
    game.Wait(0.5);
    EXPECT_EQ(state.wallet.EpicCoins, 3);
    // The time of the last brag has moved to now. Had the unpaid brag left it alone, it would be
    // off by 86390 seconds.
    EXPECT_NEAR(state.timers.LastRewardStatsBragTime, GameManagerBase::GetTimeIntervalSinceOSRefDate(), 1.0);
}

TEST_F(SettingsDialogs, TheBragRewardComesBackExactlyADayAfterTheLast) {
    harness::Harness& game = LaunchPlaying();
    const struct {
        double ago;
        // The limit is checked from both sides: a full day is enough, a second less is not. That
        // second also leaves room for the half second which Show waits before the label is read.
        const char* label;
    } cases[] = {{kDay, "Brag & earn +3"}, {kDay - 1.0, "Brag"}, {kDay * 3, "Brag & earn +3"}};
    for (const auto& c : cases) {
        // Counted back from the current time in each round, since the rounds before have moved the
        // clock on.
        Main().State().timers.LastRewardStatsBragTime = GameManagerBase::GetTimeIntervalSinceOSRefDate() - c.ago;
        Show(MENU_STATS);
        EXPECT_TRUE(ShowsText(MENU_STATS, c.label)) << c.ago;
        Tap(MENU_STATS, kClose);
        game.Wait(0.3);
    }
}

TEST_F(SettingsDialogs, ACancelledBragPaysNothingAndOffersTheButtonAgain) {
    harness::Harness& game = LaunchPlaying();
    // Comes after the launch, so that it replaces the share of the game under test.
    InstallShare<CancelledShare>();
    Show(MENU_STATS);
    Tap(MENU_STATS, 140);
    game.Wait(0.5);
    EXPECT_EQ(Main().State().wallet.EpicCoins, 0);
    EXPECT_TRUE(IsShown(MENU_STATS, 140));
    // A cancelled share must not start the day's wait, or the player would lose the reward without
    // having shared.
    EXPECT_TRUE(Main().Model().CanRewardStatsBrag());
}

// --- Rating ---------------------------------------------------------------------------------------------------

TEST_F(SettingsDialogs, TheRatingQuestionLeadsToRatingOrToFeedback) {
    harness::Harness& game = LaunchPlaying();
    // A reference into the live state, so it shows every change, including the fresh Rating
    // assigned at the end of each round.
    const Rating& rating = Main().State().rating;
    struct Case {
        int answer;
        int next;
        int done;
    };
    // Each case holds the answer tapped, the dialog it must lead to and the tag of the button that
    // settles the matter there.
    for (const Case& c : {Case{kYes, MENU_RATE_GAME, 133}, Case{kNo, MENU_NOT_HAVING_FUN, 134}}) {
        Show(MENU_HAVING_FUN_QUESTION);
        EXPECT_FALSE(IsShown(MENU_HAVING_FUN_QUESTION, kClose)) << "the question has to be answered";
        Tap(MENU_HAVING_FUN_QUESTION, c.answer);
        game.Wait(0.4);
        EXPECT_EQ(game.Overlay(), c.next);

        // Closing keeps the offer open for three days from now.
        Tap(c.next, kClose);
        EXPECT_EQ(game.Overlay(), std::nullopt);
        // Three days are 259200 seconds, counted from the closing and not from the opening. The
        // second of tolerance covers the time between the tap and this look.
        EXPECT_NEAR(rating.RateGameOfferTime, GameManagerBase::GetTimeIntervalSinceOSRefDate() + 3 * kDay, 1.0);
        EXPECT_EQ(rating.RateGameLaunchCounter, 0);
        // The length tells the two outcomes apart: at most one character means that no build has
        // been settled, while the build's text below has at least two.
        EXPECT_LE(rating.RateGameDoneForBuild.size(), 1u);

        Show(c.next);
        Tap(c.next, c.done);
        EXPECT_EQ(game.Overlay(), std::nullopt);
        if (c.next == MENU_NOT_HAVING_FUN) {
            // One mail in all, because the game is launched once and only the second case sends
            // any. Asserted, as the next lines read the first element.
            ASSERT_EQ(device_->mails.size(), 1u);
            EXPECT_EQ(device_->mails[0].recipient, "feedback@example.org");
            EXPECT_EQ(device_->mails[0].subject, "Moldacre - Not Fun");
            EXPECT_EQ(device_->mails[0].body, "");
        }
        EXPECT_EQ(rating.RateGameDoneForBuild, Manager().GetAppBuildString());
        EXPECT_GE(rating.RateGameDoneForBuild.size(), 2u);
        // Clears the mark of the settled build, so that the second answer starts from the same
        // state as the first.
        Main().State().rating = Rating{};
    }
}

TEST_F(SettingsDialogs, TheFifthPlotAsksWhetherTheGameIsFunUntilThePlayerHasRated) {
    harness::Harness& game = LaunchPlaying();
    Main().State().wallet.Viruses = engine::BigNumber::FromString("1000000000000");
    // Goes through OnChooseZombieForPlot, the call that follows a player's choice. Plots 0 to 3
    // are the four that must not raise the question.
    for (int plot = 0; plot < 4; ++plot) {
        Main().GetZombiePlot(plot)->Unlock();
        Main().OnChooseZombieForPlot(plot, 0, plot);
    }
    // The new plots' own announcements are not what this looks at.
    game.Wait(0.5);
    ASSERT_FALSE(Main().State().rating.HavingFunOfferPending) << "four plots ask nothing";
    // Takes away whatever the new plots have opened, so that the overlay found below can only come
    // from the fifth plot.
    Scene().HideOverlayMenu(true);
    // Plots are counted from 0, so index 4 is the fifth.
    Main().GetZombiePlot(4)->Unlock();
    Main().OnChooseZombieForPlot(4, 0, 4);
    game.Wait(0.5);
    ASSERT_EQ(game.Overlay(), MENU_HAVING_FUN_QUESTION);
    Tap(MENU_HAVING_FUN_QUESTION, kYes);
    game.Wait(0.4);
    Tap(MENU_RATE_GAME, 133);
    EXPECT_NE(game.Overlay(), MENU_RATE_GAME);

    // Rated: a raised offer opens nothing any more.
    Scene().HideOverlayMenu(true);
    // The offer is raised by hand, which tests the rule itself: the rated build keeps the question
    // closed even when something asks for it.
    Main().State().rating.HavingFunOfferPending = true;
    game.Wait(0.5);
    EXPECT_NE(game.Overlay(), MENU_HAVING_FUN_QUESTION);
}

TEST_F(SettingsDialogs, HeartsFloatAroundTheQuestionOnlyWhileItIsUp) {
    harness::Harness& game = LaunchPlaying();
    // Counts over the whole dump and not by layer, so a heart left behind anywhere on the screen
    // is found too.
    const auto hearts = [&] {
        int count = 0;
        for (const engine::DumpEntry& entry : game.Dump()) count += entry.image == "heart.png";
        return count;
    };
    Show(MENU_HAVING_FUN_QUESTION);
    // Hearts come one after another, so the question has to be up for a moment before one can be
    // expected.
    game.Wait(0.6);
    EXPECT_GE(hearts(), 1);
    Tap(MENU_HAVING_FUN_QUESTION, kNo);
    Tap(MENU_NOT_HAVING_FUN, kClose);
    // Hearts already in flight may finish. After three seconds none may be left, and no new one
    // may have been made.
    game.Wait(3.0);
    EXPECT_EQ(hearts(), 0);
}

// --- Tell a friend and the credits ----------------------------------------------------------------------------

TEST_F(SettingsDialogs, TellAFriendOffersItsButtonAgainAfterTheShareAndAtEveryOpening) {
    harness::Harness& game = LaunchPlaying();
    Show(MENU_TELL_A_FRIEND);
    Tap(MENU_TELL_A_FRIEND, TellAFriendLayer::kShareTag);
    game.Wait(0.5);
    EXPECT_TRUE(IsShown(MENU_TELL_A_FRIEND, TellAFriendLayer::kShareTag)) << "back after the share's result";
    EXPECT_TRUE(fs::exists(dir_ / "share.png"));
    // Unlike a brag, an invitation pays nothing.
    EXPECT_EQ(Main().State().wallet.EpicCoins, 0);
    EXPECT_EQ(Main().State().wallet.Gold, 0);

    // From here on no share reports back, which keeps the button hidden long enough to be checked.
    InstallShare<PendingShare>();
    Tap(MENU_TELL_A_FRIEND, TellAFriendLayer::kShareTag);
    game.Wait(0.5);
    EXPECT_FALSE(IsShown(MENU_TELL_A_FRIEND, TellAFriendLayer::kShareTag)) << "hidden while the share is under way";
    // Closed before the share's result comes: the next opening offers the button all the same.
    Tap(MENU_TELL_A_FRIEND, kClose);
    Show(MENU_TELL_A_FRIEND);
    // The opening itself has to bring the button back, as the report that would normally do it has
    // not come.
    EXPECT_TRUE(IsShown(MENU_TELL_A_FRIEND, TellAFriendLayer::kShareTag));
}

TEST_F(SettingsDialogs, TheCreditsNameTheTeamAndTheirPostersLeaveThemOpen) {
    harness::Harness& game = LaunchPlaying();
    Show(MENU_CREDITS);
    const std::vector<std::string> texts = Texts(MENU_CREDITS);
    // The text appears three times, so it is counted in the list of texts instead of merely looked
    // for.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "The Moldacre team"), 3);
    for (int tag : {169, 170, 171}) {
        Tap(MENU_CREDITS, tag);
        // Checked after each tap, so a poster that closes the credits is caught at once.
        EXPECT_EQ(game.Overlay(), MENU_CREDITS);
    }
    Tap(MENU_CREDITS, kClose);
    EXPECT_EQ(game.Overlay(), MENU_MAIN_MENU);
}

TEST_F(SettingsDialogs, TheUpdateWarningClosesWhenItOpensTheStore) {
    harness::Harness& game = LaunchPlaying();
    Show(MENU_UPDATE_GAME_WARNING);
    EXPECT_TRUE(ShowsText(MENU_UPDATE_GAME_WARNING, "Open App Store"));
    Tap(MENU_UPDATE_GAME_WARNING, 146);
    EXPECT_EQ(game.Overlay(), std::nullopt);
    // Asserted because the next line reads the first link, and exactly one may have been opened by
    // the tap.
    ASSERT_EQ(links_->urls.size(), 1u);
    EXPECT_NE(links_->urls[0].find("org.example.moldacre"), std::string::npos) << links_->urls[0];
}

// No menu id leads to the social connect dialog: a caller registers it and shows it like any other.
TEST_F(SettingsDialogs, TheSocialConnectPaysTenGoldForTheFirstLogInOnly) {
    // An id of the test's own, under which the dialog is registered below.
    constexpr int kConnectMenu = 900;
    LaunchPlaying();
    // Handed what it needs before its init, as the menu table hands every dialog.
    auto made = std::make_shared<ConnectToFacebookLayer>();
    made->Hand(Main().Model(), Main());
    made->HandFarmDialogs(Main());
    ASSERT_TRUE(made->init());
    // The scene takes over the pointer and made is empty afterwards, so the dialog is fetched back
    // through Layer.
    Scene().AddMenuLayer(std::move(made), kConnectMenu, true);
    auto& connect = Layer<ConnectToFacebookLayer>(kConnectMenu);
    Main().ShowOverlayMenu(kConnectMenu, -1, -1);
    game_->Wait(0.5);
    EXPECT_TRUE(ShowsText(kConnectMenu, "PLAY WITH FRIENDS!"));
    // The label exists only while a reward is on offer, so it is checked before its text is read.
    ASSERT_NE(connect.GetRewardLabel(), nullptr);
    EXPECT_EQ(connect.GetRewardLabel()->GetString(), "Connect and get 10 ");

    // A failed log-in pays nothing and leaves the dialog open for another try.
    const int gold = Main().State().wallet.Gold;
    // The log-in's result is passed to the dialog directly, without going through a log-in.
    connect.FBOnLogIn(false);
    EXPECT_EQ(Main().State().wallet.Gold, gold);
    EXPECT_EQ(game_->Overlay(), kConnectMenu);

    connect.FBOnLogIn(true);
    game_->Wait(0.5);
    EXPECT_EQ(Main().State().wallet.Gold, gold + 10);
    // This flag is what withholds the reward next time. It is one of the values that a new game
    // keeps, so starting over does not bring the gold back.
    EXPECT_TRUE(Main().State().social.FacebookConnectRewardDone);
    EXPECT_EQ(game_->Overlay(), std::nullopt);

    // Shown again, it offers no reward and pays none.
    Main().ShowOverlayMenu(kConnectMenu, -1, -1);
    game_->Wait(0.5);
    // The opening has to build the dialog according to the flag: once paid, there is no reward
    // label at all.
    EXPECT_EQ(connect.GetRewardLabel(), nullptr);
    connect.FBOnLogIn(true);
    // A second successful log-in leaves the gold at the first ten.
    EXPECT_EQ(Main().State().wallet.Gold, gold + 10);
}

}  // namespace
