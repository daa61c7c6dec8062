// "CORN FOR PETS": how much corn the stack holds and how fast it grows, the wait for the next free corn, and one
// more corn for 1 gold or a short video.
#pragma once

#include "app/clock_text.h"
#include "features/dialog_layout.h"
#include "features/side_features_farm.h"
#include "toolkit/game_object.h"

class CornLayer : public features::VideoOfferLayer, public SideFeatureDialog {
public:
    static constexpr int kGoldTag = 115;
    static constexpr int kVideoTag = 119;
    static constexpr int kZomboxChancePercent = 25;

    CornLayer() : VideoOfferLayer("corn") {}
    bool init() override;
    void OnShow() override;
    void OnHide() override;
    void update(float dt) override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void HandleVideoAdDidHide() override;

    // A corn was gained: a "+1" flies from `from`, or from the timer when it is (0, 0).
    void OnCornAcquired(engine::Vec2 from);
    void UpdateTitle();
    void UpdateMenuItems();

private:
    bool HasRoom() const;
    void FollowPress(MyMenuItem* button, engine::Sprite* icon, engine::Sprite* corn);

    MyMenuItem* goldButton_ = nullptr;
    MyMenuItem* videoButton_ = nullptr;
    engine::Label* timer_ = nullptr;
    ClockText timerClock_;
    engine::Sprite* goldIcon_ = nullptr;
    float goldIconFromButton_ = 0.0f;  // the coin stands in the gap of spaces between "Pay 1" and "for 1"
    engine::Sprite* goldCorn_ = nullptr;
    engine::Sprite* videoCorn_ = nullptr;
};

// The corn kernel thrown from the stack to the pet.
class FeedCorn : public GameObject {
public:
    static std::shared_ptr<FeedCorn> create();
    // It lands on the line `landingY` and feeds the farm's pet; the caller then places it.
    void Setup(float landingY, SideFeaturesFarm& farm);
    bool Tick(float dt) override;
    void Cleanup() override;

protected:
    void OnPositionUpdated() override;
    void OnRotationUpdated() override;

private:
    engine::Sprite* sprite_ = nullptr;
    SideFeaturesFarm* farm_ = nullptr;
    engine::Vec2 velocity_;
    engine::Vec2 gravity_;
    float spin_ = 0.0f;
    float landingY_ = 0.0f;
};
