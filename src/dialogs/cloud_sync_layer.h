// "CLOUD SYNC": saves the whole game to the cloud store and loads it back, at once and without asking. The
// cloud is there only on the Amazon build; elsewhere both buttons are grey and refuse.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class CloudSyncLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kSaveTag = 137;
    static constexpr int kLoadTag = 138;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    bool onTouchBegan(const engine::Touch& touch) override;

    engine::Sprite* GetSaveButton() const { return saveButton_; }
    engine::Sprite* GetLoadButton() const { return loadButton_; }
    engine::Label* GetStatus() const { return status_; }
    engine::Label* GetDate() const { return date_; }
    bool IsHelpShown() const { return settingsIcon_ != nullptr; }

private:
    void AddButtons();
    void ShowCloudState();
    // "How can I find cloud sync?": menu, settings, cloud sync, for the first automatic opening.
    void AddHelpRow();
    void SetButtonEnabled(engine::Sprite* button, engine::Label* caption, bool enabled);
    void Load();
    void Save();

    engine::Sprite* saveButton_ = nullptr;
    engine::Label* saveCaption_ = nullptr;
    engine::Sprite* loadButton_ = nullptr;
    engine::Label* loadCaption_ = nullptr;
    engine::Label* status_ = nullptr;
    engine::Label* date_ = nullptr;
    // Stands on the dialog itself, above the sliding window.
    engine::Sprite* settingsIcon_ = nullptr;
};
