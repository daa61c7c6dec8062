// The base of every dialog: a dim backdrop, a close sprite that slides in, the dialog's buttons in one menu, the
// close and back flow, the rewarded-video gate, and the brag button that captures the screen and shares it.
//
// A dialog is a short file: it makes its texts and pictures with the builders of app/dialog_builders.h and its
// buttons with the builders below; what it adds for one showing with AddForShow goes away again when it is hidden.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialog_builders.h"
#include "app/menu_layer.h"
#include "engine/geometry.h"

class MyMenuItem;

namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

class FarmScreen;
class GameModel;

// What a brag shares.
enum EBragKind {
    BRAG_INVITE = 0,
    BRAG_STATS = 1,
    BRAG_NEW_ZOMBIE = 2,
    BRAG_ZOMBIE_RANK = 3,
    BRAG_ANIMAL_ZOMBIE = 4,
    BRAG_BABE_RANK = 5,
    BRAG_NEW_PET = 6,
    BRAG_PET_RANK = 7,
    BRAG_WAR_SEASON = 8,
};

// What a successful brag pays.
enum EBragReward {
    BRAG_REWARD_NONE = -1,
    BRAG_REWARD_GOLD = 0,
    BRAG_REWARD_EPIC_COINS = 1,
};

using MenuItems = std::vector<std::shared_ptr<engine::MenuItem>>;

// The text of a share, by kind.
std::string BragShareText(int kind);

// What a zombox chance badge reads: "<percent>% chance", or a text of its own at its own scale.
struct ZomboxChanceText {
    int percent = 0;
    std::string text;
    float scale = 0.0f;
};
// The zomboxes are drawn by the farm, which hands the dialogs its badge maker at start.
using ZomboxChanceMaker = std::function<std::shared_ptr<engine::Node>(const ZomboxChanceText&)>;

class OverlayLayer : public MenuLayer {
public:
    static constexpr int kZChanceBadge = 89;
    static constexpr int kZBackdrop = 90;
    static constexpr int kZWindow = 93;
    static constexpr int kZContent = 94;
    static constexpr int kZMenu = 101;
    static constexpr int kZBragIcons = 102;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void OnVideoAdDidHide() override;
    void OnVideoAdVideoCompleted(bool skipped) override;
    void OnSocialShareDone(EShareResult result) override;
    void MenuCallback(engine::Node* item) override;

    // The press sound of the dialogs' buttons.
    virtual void MenuOnSelectedCallback(engine::Node* item);
    virtual void CreateMenuItems(MenuItems& items) {}
    virtual void OnBack(bool byUser);
    virtual void HandleVideoAdDidHide();
    virtual void OnClose() {}
    virtual engine::Node* GetMenuParent() { return this; }
    virtual std::string GetVideoAdWatchLogParam() { return {}; }
    // A game the player paid for is under way: a dialog that comes by itself waits until it closes.
    virtual bool HoldsPlayUnderWay() const { return false; }

    void ShowCloseButton();
    void ShowVideoAd();
    // The farm as the app layer sees it; none before the game has made it.
    FarmScreen* GetFarm() const;
    // What the dialog is handed when it is made, before its init (app/menu_table.cpp): the game's model, and the
    // farm's face for what the dialog shows on the farm.
    void Hand(GameModel& model, FarmScreen& farm);
    GameModel& Model() const { return *model_; }
    FarmScreen& Farm() const { return *farm_; }
    // Grows a shrunken sprite back towards its scale at 0.5 a second.
    void ScaleBackSprite(engine::Node* sprite, float target);

    void CreateBragMenuItem(MenuItems& items, engine::Vec2 position);
    void ShowBragMenuItem(EBragKind kind, EBragReward reward);
    void HideBragMenuItem();
    void UpdateBragMenuItem();
    void Share();
    void OnScreenCaptured(bool succeeded, const std::string& file);

    // --- Chance badges: what the dialog's reward may bring besides, beside its window --------------------
    // They stand in the dialog's content (a message window's window), so that they slide in with it, are hidden
    // with it, and go when it is hidden. A badge made again replaces the one there is.
    static void SetZomboxChanceMaker(ZomboxChanceMaker maker);
    void CreateZomboxChance(int percent);
    void CreateZomboxChance(const std::string& text, float value);
    void ReleaseZomboxChance();
    engine::Node* GetZomboxChance() const { return zomboxChance_.lock().get(); }
    // One more gold for a commando killed: the commando, "+1" and a coin over "<percent>% chance".
    void CreateKillCommandoGoldChance(int percent);
    engine::Node* GetGoldChanceBadge() const { return goldChance_.lock().get(); }

    // --- Builders -----------------------------------------------------------------------------------------
    // Texts and pictures come from the builders of app/dialog_builders.h; these place them in the dialog's content
    // (the window of a message window), at the content's draw order unless given.
    // Adds a node for good: built once, it stays for every showing.
    template <typename T>
    T* AddForGood(std::shared_ptr<T> node, int z = kZContent) {
        T* raw = node.get();
        AddToContent(std::move(node), z);
        return raw;
    }
    // A button that calls MenuCallback with its tag, its label 6 units above the centre, dropping 8 when pressed.
    MyMenuItem* AddButton(MenuItems& items, int tag, const std::string& label, engine::Vec2 position,
                          const ButtonStyle& style = {});
    // The same with an icon right of its label: a price's currency ("btn_icon_gold.png") or the video icon.
    MyMenuItem* AddPriceButton(MenuItems& items, int tag, const std::string& price, const std::string& icon,
                               engine::Vec2 position, const ButtonStyle& style = {});
    MyMenuItem* AddVideoButton(MenuItems& items, int tag, const std::string& label, engine::Vec2 position,
                               const ButtonStyle& style = {});
    // Adds a node for this showing only: OnHide removes it, unless it was taken away and let go before.
    template <typename T>
    T* AddForShow(std::shared_ptr<T> node, int z = kZContent) {
        T* raw = node.get();
        forShow_.push_back(node);
        AddToContent(std::move(node), z);
        return raw;
    }
    // The same on the dialog itself, outside a message window's sliding window: a badge that places itself.
    template <typename T>
    T* AddForShowOnDialog(std::shared_ptr<T> node, int z) {
        T* raw = node.get();
        forShow_.push_back(node);
        AddChild(std::move(node), z);
        return raw;
    }
    virtual void AddToContent(std::shared_ptr<engine::Node> node, int z) {
        GetMenuParent()->AddChild(std::move(node), z);
    }

    engine::Sprite* GetBackdrop() const { return backdrop_; }
    // The backdrop's opacity. At the full dim the farm beneath no longer shows, and is not drawn.
    void SetBackdropOpacity(std::uint8_t opacity);
    engine::Sprite* GetCloseSprite() const { return close_; }
    engine::Menu* GetMenu() const { return menu_; }
    bool IsVideoRequested() const { return videoRequested_; }
    bool IsVideoSkipped() const { return videoSkipped_; }
    MyMenuItem* GetBragButton() const { return bragButton_; }

protected:
    // The sound a tag's button makes when pressed.
    static bool TagPlaysTapSound(int tag);
    void SetPendingAppEvent(std::string name) { pendingAppEvent_ = std::move(name); }

    bool videoRequested_ = false;
    bool videoSkipped_ = false;
    bool capturePending_ = false;
    EBragKind bragKind_ = BRAG_INVITE;
    EBragReward bragReward_ = BRAG_REWARD_GOLD;
    float bragReenableCountdown_ = 0.0f;

private:
    void AddZomboxChance(const ZomboxChanceText& text);
    void ReleaseGoldChance();
    void ShowBragIcons();
    void FollowBragPress();
    void SendPendingAppEvent();

    engine::Menu* menu_ = nullptr;
    engine::Sprite* backdrop_ = nullptr;
    engine::Sprite* close_ = nullptr;
    MyMenuItem* bragButton_ = nullptr;
    engine::Label* bragLabel_ = nullptr;
    engine::Sprite* bragIcon_ = nullptr;
    engine::Sprite* rewardIcon_ = nullptr;
    engine::Sprite* shareLogo_ = nullptr;
    std::string pendingAppEvent_;
    // This dialog started the share that is under way.
    bool sharing_ = false;
    std::vector<std::weak_ptr<engine::Node>> forShow_;
    std::weak_ptr<engine::Node> zomboxChance_;
    std::weak_ptr<engine::Node> goldChance_;

    GameModel* model_ = nullptr;
    FarmScreen* farm_ = nullptr;
};
