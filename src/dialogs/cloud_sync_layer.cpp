/*
 * Lets the player copy the game to the cloud store and bring it back. OnShow builds the buttons
 * and labels, then ShowCloudState fills them from what the store reports. Taps reach MenuCallback,
 * which hands them to Load or Save; both test the conditions again, because a grey button is
 * merely coloured. Save reports success after reading the copy back, and Load leaves the actual
 * restore to the next frame.
 */
#include "dialogs/cloud_sync_layer.h"

#include "app/cloud_store_manager.h"
#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/store_build.h"
#include "dialogs/dialog_content.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/game_model.h"

namespace {

constexpr float kTextScale = 0.6f;
constexpr const char* kRestoreKey = "restore";
constexpr float kButtonX = 180.0f;
constexpr float kCaptionBelow = 140.0f;
// The status line has two heights: the lower one by default, the higher one when the help row
// needs the space beneath.
constexpr float kStatusY = -260.0f;
constexpr float kStatusYWithHelp = -180.0f;
constexpr float kDateBelow = 60.0f;
constexpr float kHelpTitleBelow = 110.0f;
constexpr float kHelpRowBelow = 80.0f;
constexpr float kPressedScale = 0.9f;
constexpr engine::Color3B kGrey{128, 128, 128};
// Save reads this key back from the cloud and compares it with the timestamp in the model, so it
// must be the name under which the state is stored.
constexpr const char* kLastSaveTimestampKey = "LastSaveTimestamp";

CloudStoreManager* Cloud() { return CloudStoreManager::Get(); }
// Affects the wording alone; whether the buttons work is asked of the cloud store.
bool IsAmazon() { return Manager().GetAndroidPlatform() == ANDROID_PLATFORM_AMAZON; }

std::string Description() {
    return std::string(
               "You can save your progress to the cloud, so you can restore it if something bad happens to the "
               "game, or you can sync across ") +
           (IsAmazon() ? "Amazon" : "Android") + " devices!";
}

// The game has not begun: an empty new game must not overwrite the cloud copy.
bool GameHasBegun(const GameState& state) { return state.tutorial.CurrentTutorialStep != TutorialStep::NotStarted; }

}  // namespace

bool CloudSyncLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("CLOUD SYNC");
    settingsIcon_ = nullptr;
    return true;
}

// The buttons and labels have to exist before ShowCloudState, which writes to them without testing
// for null.
void CloudSyncLayer::OnShow() {
    MessageWindowLayer::OnShow();
    ScheduleUpdate();
    AddForShow(ui::BodyText(Description(), ui::At(0.0f, 360.0f), kTextScale));
    AddButtons();
    ShowCloudState();
}

void CloudSyncLayer::AddButtons() {
    auto button = [this](const char* picture, int tag, float x) {
        // The buttons are plain sprites with a tag, and MenuCallback accepts one when both its
        // pointer and its tag match.
        auto sprite = ui::Picture(picture, ui::At(x, 0.0f));
        sprite->SetTag(tag);
        return AddForShow(std::move(sprite), kZWindow);
    };
    auto caption = [this](const char* text, float x) {
        return AddForShow(ui::Text(text, ui::At(x, -kCaptionBelow), kTextScale));
    };
    saveButton_ = button("ui_cloud_save.png", kSaveTag, -kButtonX);
    saveCaption_ = caption("SAVE", -kButtonX);
    loadButton_ = button("ui_cloud_load.png", kLoadTag, kButtonX);
    loadCaption_ = caption("LOAD", kButtonX);

    // Both labels start empty and get their text in ShowCloudState.
    auto status = ui::BodyText("", ui::At(0.0f, kStatusY), kTextScale);
    status->SetColor(ui::kYellow);
    status_ = AddForShow(std::move(status));
    auto date = ui::BodyText("", ui::At(0.0f, kStatusY - kDateBelow), kTextScale);
    date->SetColor(ui::kYellow);
    date_ = AddForShow(std::move(date));
}

void CloudSyncLayer::ShowCloudState() {
    // Without a store nothing below applies: no sign-in, no date, no help row.
    if (!Cloud()->IsAvailable()) {
        status_->SetString(IsAmazon() ? "Amazon games client not initialized!" : "Cloud sync not supported.");
        date_->SetVisible(false);
        SetButtonEnabled(saveButton_, saveCaption_, false);
        SetButtonEnabled(loadButton_, loadCaption_, false);
        return;
    }
    // The outcome of the sign-in isn't awaited. The lines below show what the store reports at
    // this moment, and the dialog doesn't ask again by itself.
    if (!Cloud()->IsSignedIn()) {
        Farm().OnExternalTaskBegin(true);
        Cloud()->SignIn();
    }
    const bool hasCloudSave = Manager().HasStateStoredOnCloud();
    if (hasCloudSave) {
        status_->SetString("Last save on:");
        date_->SetString(Manager().FormatTimeToDate(Manager().GetCloudSaveTimestamp()));
    } else {
        status_->SetString("There's no save on the cloud.");
        date_->SetVisible(false);
    }
    if (!Model().State().tutorial.CloudSyncIntroDone) AddHelpRow();
    // Loading needs a copy in the cloud, saving a game that has begun; the two are independent, so
    // a new player may load but not save.
    SetButtonEnabled(loadButton_, loadCaption_, hasCloudSave);
    SetButtonEnabled(saveButton_, saveCaption_, GameHasBegun(Model().State()));
}

// Moves the status and date up and lays the row out beneath them: the title at -180 - 60 - 110 =
// -350, the pictures 80 lower at -430. The labels must already be there.
void CloudSyncLayer::AddHelpRow() {
    status_->SetPosition(ui::At(0.0f, kStatusYWithHelp));
    date_->SetPosition(ui::At(0.0f, kStatusYWithHelp - kDateBelow));
    const float titleY = kStatusYWithHelp - kDateBelow - kHelpTitleBelow;
    const float rowY = titleY - kHelpRowBelow;
    AddForShow(ui::Text("How can I find cloud sync?", ui::At(0.0f, titleY), kTextScale));
    AddForShow(ui::Picture("hud_menu.png", ui::At(-180.0f, rowY), 0.5f), kZWindow);
    AddForShow(ui::Text(">>", ui::At(-90.0f, rowY), 0.7f, ui::kOutlinedFont));
    constexpr float kCircleScale = 0.45f;
    AddForShow(ui::Picture("btn_circle.png", ui::At(0.0f, rowY), kCircleScale), kZWindow);
    AddForShow(ui::Text(">>", ui::At(90.0f, rowY), 0.7f, ui::kOutlinedFont));
    AddForShow(ui::Picture("ui_settings_cloud_sync.png", ui::At(180.0f, rowY), 0.4f), kZWindow);
    // The gear sits on the circle, a little raised, and does not slide with the window.
    auto gear = ui::Picture("icon_settings.png", ui::At(0.0f, rowY + 5.0f * kCircleScale), kCircleScale);
    gear->SetAnchorPoint({0.5f, 0.53f});
    // Attached with Add and not AddForShow, so OnHide has to remove it by hand.
    settingsIcon_ = Add(std::move(gear), kZContent);
}

// Changes the colours and nothing else. A grey button still takes taps, and it is Load and Save
// that turn them down.
void CloudSyncLayer::SetButtonEnabled(engine::Sprite* button, engine::Label* caption, bool enabled) {
    const engine::Color3B colour = enabled ? engine::Color3B::White() : kGrey;
    button->SetColor(colour);
    caption->SetColor(colour);
}

// The pointers are cleared because the sprites and labels go with this showing; update relies on
// null to leave the buttons alone while the dialog is hidden.
void CloudSyncLayer::OnHide() {
    if (settingsIcon_) settingsIcon_->RemoveFromParent();
    settingsIcon_ = nullptr;
    saveButton_ = loadButton_ = nullptr;
    saveCaption_ = loadCaption_ = status_ = date_ = nullptr;
    MessageWindowLayer::OnHide();
}

void CloudSyncLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    // Lets a button that was pressed down to 0.9 grow back to full size.
    if (saveButton_) ScaleBackSprite(saveButton_, 1.0f);
    if (loadButton_) ScaleBackSprite(loadButton_, 1.0f);
}

// A tap on a tagged sprite ends here; other touches, and those on a hidden dialog, go on to the
// base class.
bool CloudSyncLayer::onTouchBegan(const engine::Touch& touch) {
    if (IsVisible() && dialogs::TapTaggedSprite(*this, touch.GetLocation())) return true;
    return MessageWindowLayer::onTouchBegan(touch);
}

void CloudSyncLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    if (item == loadButton_ && item->GetTag() == kLoadTag) {
        // The same test that Load makes, taken beforehand: it tells whether Load will schedule a
        // restore or just refuse with a sound.
        const bool loaded = Cloud()->IsAvailable() && Manager().HasStateStoredOnCloud();
        Load();
        // The restore is on its way: it closes the dialog and rebuilds the farm.
        if (loaded) return;
    } else if (item == saveButton_ && item->GetTag() == kSaveTag) {
        Save();
    }
    MessageWindowLayer::MenuCallback(item);
}

// Shows the message at once, though the restore itself runs a frame later.
void CloudSyncLayer::Load() {
    if (!Cloud()->IsAvailable() || !Manager().HasStateStoredOnCloud()) {
        PlaySound("disabled");
        return;
    }
    PlaySound("tap_select");
    loadButton_->SetScale(kPressedScale);
    status_->SetString("Game progress loaded from the cloud.");
    date_->SetVisible(false);
    // The restore closes this dialog. Made inside the tap, it would leave the touch to fall through to the farm,
    // which would collect the plot under the button from the game just restored; it waits for the next frame.
    ScheduleOnce([this](float) { Dialogs().SetupFromCloud(); }, 0.0f, kRestoreKey);
}

// Refuses before writing anything if the store is missing or the game hasn't begun, so an existing
// cloud copy stays as it is.
void CloudSyncLayer::Save() {
    if (!Cloud()->IsAvailable() || !GameHasBegun(Model().State())) {
        PlaySound("disabled");
        return;
    }
    Manager().SaveState(true, true);
    // Success is claimed only for a cloud copy that reads back as this very save.
    const double saved = Model().State().timers.LastSaveTimestamp;
    // If the cloud still held a save stamped 1000 while the model says 1060, the new one didn't
    // get there, and the player hears the refusal and sees no success text. A missing key reads as
    // 0 and fails likewise.
    if (!Manager().HasStateStoredOnCloud() || Cloud()->GetDoubleForKey(kLastSaveTimestampKey, 0.0) != saved) {
        PlaySound("disabled");
        return;
    }
    PlaySound("tap_select");
    saveButton_->SetScale(kPressedScale);
    status_->SetString("Game progress saved to the cloud.");
    // The date belongs to the earlier save, so it goes.
    date_->SetVisible(false);
    // There is now a copy to load, even if the dialog opened without one.
    SetButtonEnabled(loadButton_, loadCaption_, true);
}
