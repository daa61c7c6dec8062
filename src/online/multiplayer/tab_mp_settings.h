// The settings tab, the player's multiplayer profile: the name, chosen once and checked by the server, the
// portrait with the button to the avatar picker, and the user id. Without a name of their own a player logged in
// to Facebook shows the Facebook name and, with portrait 0, the Facebook picture.
#pragma once

#include <memory>
#include <string>

#include "engine/text_field.h"
#include "online/mp_replies.h"
#include "online/multiplayer/tab_multiplayer.h"

class MyMenuItem;

class TabMPSettings : public TabMultiplayer {
public:
    static constexpr int kEditTag = 139;
    static constexpr int kOkayTag = 142;
    static constexpr int kCancelTag = 143;
    static constexpr int kChangeTag = 144;
    static constexpr std::size_t kMaxNameLength = 32;
    static constexpr float kMessageSeconds = 3.0f;

    static std::shared_ptr<TabMPSettings> create(int id);
    void CreateMenuItems(MenuItems& items) override;
    void update(float dt) override;
    void Show() override;
    void Setup() override;
    void Release() override;
    void HandleTouch(int tag) override;
    // A tap on the name being typed gives it the keyboard back, once Return has let it go.
    void HandleTouch(const engine::Touch& touch) override;
    void OnImageAsyncLoaded(const std::shared_ptr<engine::Texture>& texture) override;
    void OnFailedToFetchFBProfilePicture(const std::string&) override {}
    void FBUserLogIn() override;
    void FBUserLogOut() override;
    void OnMPServerUpdateAvatar() override;
    // The answer to a name that was sent; it may come after the window closed.
    void OnMPServerUpdateName(MPUpdateNameResult result);
    // The name field's events are only logged.
    static void OnTextFieldEvent(engine::TextField& sender, engine::TextField::Event event);

    // The message of a name update's result, none for an accepted name.
    static std::string NameResultMessage(MPUpdateNameResult result);

    engine::Label* GetNameLabel() const { return nameLabel_; }
    engine::Sprite* GetNameBox() const { return nameBox_; }
    engine::Label* GetStatusLabel() const { return status_; }
    engine::Sprite* GetEditIcon() const { return editIcon_; }
    engine::Sprite* GetPortrait() const { return portrait_.get(); }
    engine::TextField* GetTextField() const { return textField_; }

private:
    std::string ShownName() const;
    void ShowNameView();
    void ShowWaiting(const std::string& text);
    void CloseEditor();
    void ShowPortrait();
    void FetchFacebookPortrait();

    bool built_ = false;
    float messageTime_ = 0.0f;
    engine::Label* title_ = nullptr;
    engine::Sprite* nameBox_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Sprite* editIcon_ = nullptr;
    engine::Label* hint_ = nullptr;
    engine::Label* status_ = nullptr;
    engine::Sprite* avatarFrame_ = nullptr;
    std::shared_ptr<engine::Sprite> portrait_;
    engine::Label* userId_ = nullptr;
    engine::TextField* textField_ = nullptr;
    MyMenuItem* okayButton_ = nullptr;
    MyMenuItem* cancelButton_ = nullptr;
    MyMenuItem* changeButton_ = nullptr;
};

// The portrait of an avatar id: "avatar_00.png" to "avatar_68.png".
std::string AvatarPicture(int avatarId);
