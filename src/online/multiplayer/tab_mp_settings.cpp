#include "online/multiplayer/tab_mp_settings.h"

#include <cstdio>

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_table.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/text_field.h"
#include "engine/texture.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"
#include "online/mp_server.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "online/multiplayer/tab_content.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr const char* kWaitingText = "updating name, please wait...";
constexpr const char* kNoNameText = "you need to set profile name";
constexpr float kPortraitWidth = 160.0f;
constexpr float kFrameAboveChange = 160.0f;
constexpr int kFacebookPictureSize = 100;
// How far the name keeps from each end of its box, clear of the edit icon at the right end.
constexpr float kNameInsideBox = 90.0f;

template <typename T>
void Remove(T*& node) {
    if (node) node->RemoveFromParent();
    node = nullptr;
}

// A name too long for its box is drawn smaller.
void WriteName(engine::Label& label, const engine::Sprite& box, const std::string& text) {
    label.SetString(text);
    mp_tabs::FitToWidth(label, 1.0f, box.GetContentSize().width - 2.0f * kNameInsideBox * S());
}

}  // namespace

std::string AvatarPicture(int avatarId) {
    char name[32];
    std::snprintf(name, sizeof name, "avatar_%02d.png", avatarId < 0 ? 0 : avatarId);
    return name;
}

std::shared_ptr<TabMPSettings> TabMPSettings::create(int id) {
    auto tab = engine::Node::Make<TabMPSettings>();
    return tab->initWithParams(id) ? tab : nullptr;
}

std::string TabMPSettings::NameResultMessage(MPUpdateNameResult result) {
    switch (result) {
        case MPUpdateNameResult::Ok:
            return {};
        case MPUpdateNameResult::Failed:
            return "Failed to update name!";
        case MPUpdateNameResult::CantChangeName:
            return "You already have a profile name!";
        case MPUpdateNameResult::NameAlreadyInUse:
            return "This name is already used! Try another one!";
        case MPUpdateNameResult::InvalidName:
            return "You entered an invalid name! Try another one!";
        case MPUpdateNameResult::NameEmpty:
            return "You must enter a name!";
    }
    return "Try another name!";
}

void TabMPSettings::CreateMenuItems(MenuItems& items) {
    okayButton_ = mp_tabs::AddButton(*this, items, kOkayTag, "btn", "Okay", 0.6f, mp_tabs::FromCentre(-460.0f, 100.0f));
    cancelButton_ =
        mp_tabs::AddButton(*this, items, kCancelTag, "btn", "Cancel", 0.6f, mp_tabs::FromCentre(-100.0f, 100.0f));
    changeButton_ =
        mp_tabs::AddButton(*this, items, kChangeTag, "btn", "Change", 0.6f, mp_tabs::FromCentre(460.0f, 100.0f));
}

std::string TabMPSettings::ShownName() const {
    const MPProfile& online = Model().Server().Profile();
    if (!online.PlayerName.empty()) return online.PlayerName;
    if (!online.FBUserName.empty()) return online.FBUserName;
    return kNoNameText;
}

void TabMPSettings::Setup() {
    engine::Node& content = *GetLayerNode();
    const float s = S();
    title_ = mp_tabs::AddText(content, "Profile name:", mp_tabs::FromCentre(-280.0f, 340.0f), 0.6f, 93);
    nameBox_ = mp_tabs::AddPicture(content, "label.png", {title_->GetPosition().x, mp_tabs::FromCentre(0, 240).y}, 93);
    nameBox_->SetColor(mp_tabs::kFrameColor);
    const engine::Vec2 box = nameBox_->GetPosition();
    auto name = engine::Label::CreateWithTTF(ShownName(), mp_tabs::kNameFont, mp_tabs::kNameFontSize * s);
    name->SetPosition(box);
    nameLabel_ = content.Add(std::move(name), 94);
    WriteName(*nameLabel_, *nameBox_, ShownName());
    editIcon_ = mp_tabs::AddPicture(content, "icon_edit.png",
                                    box + engine::Vec2{nameBox_->GetContentSize().width / 2.0f - 40.0f * s, 4.0f * s},
                                    95, kEditTag);
    hint_ =
        mp_tabs::AddWrappedText(content,
                                "Here you can change your profile name, but be careful, you will not be able to "
                                "change it again!",
                                box - engine::Vec2{0.0f, 100.0f * s}, 0.5f, nameBox_->GetContentSize().width / s, 93);
    hint_->SetColor(mp_tabs::kYellow);
    status_ = mp_tabs::AddText(content, kWaitingText, box, 0.5f, 94);
    auto field = engine::TextField::Create("<type your name here>", mp_tabs::kNameFont,
                                           static_cast<float>(static_cast<int>(mp_tabs::kNameFontSize * s)));
    field->SetMaxLength(kMaxNameLength);
    field->SetWidthLimit(nameBox_->GetContentSize().width - 2.0f * kNameInsideBox * s);
    field->SetCursorEnabled(true);
    field->SetPosition(box);
    field->SetVisible(false);
    field->SetEventCallback(OnTextFieldEvent);
    textField_ = content.Add(std::move(field), 93);
    avatarFrame_ = mp_tabs::AddPicture(content, "avatar_frame.png",
                                       changeButton_->GetPosition() + engine::Vec2{0.0f, kFrameAboveChange * s}, 93);
    avatarFrame_->SetColor(engine::Color3B{0, 0, 0});
    portrait_ = engine::Sprite::Create(AvatarPicture(Model().Server().Profile().AvatarId));
    portrait_->SetPosition(avatarFrame_->GetPosition());
    content.AddChild(portrait_, 94);
    SetPictureBeingLoaded(nullptr);
    built_ = true;
    messageTime_ = 0.0f;
    if (Model().Server().Profile().AvatarId == 0 && FacebookManager::Get()->IsLoggedIn()) FetchFacebookPortrait();
    userId_ = mp_tabs::AddText(content, "User ID: " + (Model().Server().Profile().UserId),
                               mp_tabs::FromCentre(0.0f, -380.0f), 0.5f, 94);
    userId_->SetColor(mp_tabs::kYellow);
    TabMultiplayer::Setup();
}

void TabMPSettings::FetchFacebookPortrait() {
    SetPictureBeingLoaded(portrait_);
    FetchFBProfilePicture(FacebookManager::Get()->GetMeUserId(), kFacebookPictureSize, false);
}

void TabMPSettings::Release() {
    TabMultiplayer::Release();
    if (textField_) textField_->Detach();
    Remove(title_);
    Remove(nameBox_);
    Remove(nameLabel_);
    Remove(editIcon_);
    Remove(hint_);
    Remove(status_);
    Remove(avatarFrame_);
    Remove(userId_);
    Remove(textField_);
    if (portrait_) portrait_->RemoveFromParent();
    portrait_.reset();
    built_ = false;
    messageTime_ = 0.0f;
}

void TabMPSettings::ShowNameView() {
    if (!built_) return;
    status_->SetVisible(false);
    for (engine::Node* node : {static_cast<engine::Node*>(nameLabel_), static_cast<engine::Node*>(editIcon_),
                               static_cast<engine::Node*>(hint_)})
        node->SetVisible(true);
    WriteName(*nameLabel_, *nameBox_, ShownName());
}

void TabMPSettings::ShowWaiting(const std::string& text) {
    status_->SetString(text);
    status_->SetVisible(true);
    for (engine::Node* node : {static_cast<engine::Node*>(nameLabel_), static_cast<engine::Node*>(editIcon_),
                               static_cast<engine::Node*>(hint_)})
        node->SetVisible(false);
}

void TabMPSettings::CloseEditor() {
    okayButton_->SetVisible(false);
    cancelButton_->SetVisible(false);
    textField_->Detach();
    textField_->SetVisible(false);
}

void TabMPSettings::Show() {
    Tab::Show();
    if (!built_) return;
    const std::weak_ptr<engine::Node> alive = Self();
    if (!Model().Server().Profile().PlayerNameTemp.empty() &&
        !Model().Server().IsMPProcessInProgress(MPRequest::Name)) {
        Model().Server().MPUpdateName([this, alive](MPUpdateNameResult result) {
            if (!alive.expired()) OnMPServerUpdateName(result);
        });
    }
    if (Model().Server().IsMPProcessInProgress(MPRequest::Name))
        ShowWaiting(kWaitingText);
    else
        ShowNameView();
    CloseEditor();
    WriteName(*nameLabel_, *nameBox_, ShownName());
}

void TabMPSettings::update(float dt) {
    TabMultiplayer::update(dt);
    if (!built_) return;
    if (messageTime_ > 0.0f) {
        messageTime_ -= dt;
        if (messageTime_ <= 0.0f) ShowNameView();
        return;
    }
    // The waiting line goes once no update runs, also one that the main loop sent without a callback.
    if (status_->IsVisible() && !Model().Server().IsMPProcessInProgress(MPRequest::Name)) ShowNameView();
}

void TabMPSettings::HandleTouch(int tag) {
    if (!built_) return;
    switch (tag) {
        case kEditTag:
            // Hidden while a name is being edited or sent: a tap on where it was does nothing.
            if (!editIcon_->IsVisible()) return;
            for (engine::Node* node : {static_cast<engine::Node*>(nameLabel_), static_cast<engine::Node*>(editIcon_),
                                       static_cast<engine::Node*>(hint_)})
                node->SetVisible(false);
            okayButton_->SetVisible(true);
            cancelButton_->SetVisible(true);
            textField_->SetVisible(true);
            textField_->SetString("");
            textField_->Attach();
            PlaySound("tap_select");
            break;
        case kOkayTag: {
            const std::weak_ptr<engine::Node> alive = Self();
            const bool sent =
                Model().Server().MPSetPlayerName(textField_->GetString(), [this, alive](MPUpdateNameResult result) {
                    if (!alive.expired()) OnMPServerUpdateName(result);
                });
            if (sent)
                ShowWaiting(kWaitingText);
            else
                ShowNameView();
            CloseEditor();
            PlaySound("tap_button");
            break;
        }
        case kCancelTag:
            ShowNameView();
            CloseEditor();
            PlaySound("tap_button");
            break;
        case kChangeTag:
            Farm().ShowOverlayMenu(MENU_CHOOSE_AVATAR, -1, -1);
            PlaySound("tap_button");
            break;
        default:
            break;
    }
}

void TabMPSettings::HandleTouch(const engine::Touch& touch) {
    if (built_ && textField_->IsVisible() && !textField_->IsAttached() &&
        IsPointInNode(touch.GetLocation(), nameBox_, true))
        textField_->Attach();
    TabMultiplayer::HandleTouch(touch);
}

void TabMPSettings::OnTextFieldEvent(engine::TextField&, engine::TextField::Event event) {
    static constexpr const char* kEventNames[] = {"attach", "detach", "inster text", "delete"};
    engine::Log("%s", kEventNames[static_cast<int>(event)]);
}

void TabMPSettings::OnMPServerUpdateName(MPUpdateNameResult result) {
    // The client has taken the answer in already; a released tab has no view to change.
    if (!built_) return;
    if (result == MPUpdateNameResult::Ok) {
        messageTime_ = 0.0f;
        ShowNameView();
        return;
    }
    messageTime_ = kMessageSeconds;
    ShowWaiting(NameResultMessage(result));
}

void TabMPSettings::OnImageAsyncLoaded(const std::shared_ptr<engine::Texture>& texture) {
    const MultiplayerLayer* window = GetMultiplayerLayer();
    if (!window || !window->IsVisible() || !GetPictureBeingLoaded()) return;
    if (texture) {
        engine::Sprite& picture = *GetPictureBeingLoaded();
        picture.SetTexture(texture);
        const float width = picture.GetContentSize().width;
        if (width > 0.0f) picture.SetScale(kPortraitWidth / width);
    }
    SetPictureBeingLoaded(nullptr);
}

void TabMPSettings::ShowPortrait() {
    if (!built_ || !portrait_) return;
    portrait_->SetPicture(AvatarPicture(Model().Server().Profile().AvatarId));
    portrait_->SetScale(1.0f);
}

void TabMPSettings::OnMPServerUpdateAvatar() {
    if (!built_) return;
    ShowPortrait();
    if (Model().Server().Profile().AvatarId == 0 && FacebookManager::Get()->IsLoggedIn() && !GetPictureBeingLoaded())
        FetchFacebookPortrait();
}

void TabMPSettings::FBUserLogIn() {
    TabMultiplayer::FBUserLogIn();
    if (!built_ || Model().Server().Profile().AvatarId != 0 || GetPictureBeingLoaded()) return;
    ShowPortrait();
    FetchFacebookPortrait();
}

void TabMPSettings::FBUserLogOut() {
    TabMultiplayer::FBUserLogOut();
    if (!built_) return;
    if (!Model().Server().MPIsPlayerNameValid()) WriteName(*nameLabel_, *nameBox_, kNoNameText);
    if (Model().Server().Profile().AvatarId == 0) ShowPortrait();
}
