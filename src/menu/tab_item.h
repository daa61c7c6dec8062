// One row of a main menu page: a framed card with a picture, a short description and an action button (buy,
// unlock, claim, watch a video); after a purchase worth sharing, a brag button that shares a screenshot and pays
// a little gold. A zombox offer also gets the zombox's eyes, which blink and look around.
//
// Every row is handed, by its page when it is made and before its init, the model it reads and the farm on which
// its rewards show.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"

class FarmScreen;
class GameModel;
class MyMenuItem;
class Purchasable;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// A star of a rank or a part that the player has, on every page of the menu.
inline constexpr engine::Color3B kLitStar{244, 255, 0};

// Takes a node off the screen and forgets it.
template <typename T>
void RemoveAndForget(T*& node) {
    if (node) node->RemoveFromParent();
    node = nullptr;
}

class TabItem : public engine::Node {
public:
    // The action button's and the brag button's tags.
    static constexpr int kActionTag = 62;
    static constexpr int kBragTag = 64;
    // How long the brag button waits before the action button comes back.
    static constexpr float kBragSeconds = 7.0f;

    static std::shared_ptr<TabItem> create(GameModel& model, FarmScreen& farm, const std::string& icon,
                                           const std::string& description, const std::string& buttonText,
                                           const std::string& buttonIcon, const std::string& buttonPrefix);

    void update(float dt) override;

    virtual engine::Sprite* GetSpriteWithTag() const { return itemIcon_; }
    virtual void PrepareForScreenCaptureAndShare();
    virtual void OnSocialShareDone(int result);
    virtual bool initWithParams(const std::string& icon, const std::string& description, const std::string& buttonText,
                                const std::string& buttonIcon, const std::string& buttonPrefix);
    virtual void UpdateMenuItemIcon();
    virtual bool CanShowMenuItem() const { return true; }

    void CreateMenuItem(const std::string& text, const std::string& icon, const std::string& labelPrefix,
                        const std::string& imagePrefix);
    void MenuItemSetEnabled(bool enabled);
    void MenuItemSetText(const std::string& text, float scale);
    void MenuItemSetTextScale(float scale);
    void ShowMenuItem();
    void HideMenuItem();
    void OnMenuItemSelectedStateChange() { UpdateMenuItemIcon(); }
    void SetDescription(const std::string& text);
    void SetItemIconAnchorPoint(engine::Vec2 anchor);
    void SetItemIconColor(engine::Color3B colour);

    void SetupAsZombieBox();
    void SetZombieBoxEyesPosition();

    void CreateBragMenuItem(engine::Vec2 position, bool hasReward, bool compact);
    void UpdateBragMenuItem();
    void ShowBragMenuItem(bool startTimer);
    void HideBragMenuItem();
    void OnBragMenuItemSelectedStateChange();

    void CreateFXSprite(engine::Vec2 position, float scale, int zOrder, float duration);

    Purchasable* GetPurchasable() const { return purchasable_; }
    void SetPurchasable(Purchasable* item) { purchasable_ = item; }
    MyMenuItem* GetMenuItem() const { return menuItem_; }
    engine::Sprite* GetMenuItemIcon() const { return menuItemIcon_; }
    MyMenuItem* GetBragMenuItem() const { return bragMenuItem_; }
    engine::Sprite* GetBragIcon() const { return bragIcon_; }
    engine::Label* GetDescriptionLabel() const { return descriptionLabel_; }
    engine::Sprite* GetItemIcon() const { return itemIcon_; }
    engine::Sprite* GetHolder() const { return holder_; }
    engine::Sprite* GetFXSprite() const { return fxSprite_; }
    engine::Sprite* GetEyes() const { return eyes_; }
    float GetBragTimer() const { return bragTimer_; }

protected:
    // The button's icon stands this far left of its caption.
    static constexpr float kIconBeforeText = 92.0f;

    void Hand(GameModel& model, FarmScreen& farm);
    GameModel& Model() const { return *model_; }
    FarmScreen& Farm() const { return *farm_; }
    // Rows that build their own content skip the plain row's.
    bool initRow();
    void SetHolder(engine::Sprite* holder) { holder_ = holder; }
    void SetItemIcon(engine::Sprite* icon) { itemIcon_ = icon; }
    void SetDescriptionLabel(engine::Label* label) { descriptionLabel_ = label; }
    void SetMenuItemIcon(engine::Sprite* icon) { menuItemIcon_ = icon; }
    // The brag button's point in the main menu window.
    engine::Vec2 GetBragPointInWindow() const;

private:
    void UpdateEyes(float dt);
    void UpdateBragTimeout(float dt);
    void UpdateGlow(float dt);
    void UpdateVideoZombox();

    GameModel* model_ = nullptr;
    FarmScreen* farm_ = nullptr;
    Purchasable* purchasable_ = nullptr;
    MyMenuItem* menuItem_ = nullptr;
    engine::Sprite* menuItemIcon_ = nullptr;
    engine::Sprite* holder_ = nullptr;
    engine::Sprite* itemIcon_ = nullptr;
    MyMenuItem* bragMenuItem_ = nullptr;
    engine::Sprite* bragIcon_ = nullptr;
    engine::Sprite* bragRewardIcon_ = nullptr;
    bool isBragCompact_ = false;
    float bragTimer_ = 0.0f;
    engine::Label* descriptionLabel_ = nullptr;
    float eyesBlinkTimer_ = 0.0f;
    float eyesClosedTime_ = 0.0f;
    float eyesMoveTimer_ = 0.0f;
    engine::Sprite* eyes_ = nullptr;
    engine::Sprite* eyeBalls_ = nullptr;
    engine::Sprite* fxSprite_ = nullptr;
    float fxTimer_ = 0.0f;
};
