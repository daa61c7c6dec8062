#include <string>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "mainscreen/main_layer.h"
#include "minigames/memory/epic_memory_game_layer.h"

namespace {

using engine::Vec2;

constexpr float kTextWidth = 740.0f;
constexpr float kPointerSpeed = 60.0f;  // units a second
constexpr int kZPicture = 93;
constexpr int kZText = 94;
constexpr engine::Color3B kBandColour{0, 62, 109};

float S() { return GameApp::sharedGameManager()->GetScaleUnitFactor(); }
engine::Size Window() { return engine::Director::Get().GetDesignSize(); }

}  // namespace

bool EpicMemoryGameLockedLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("EPIC MEMORY GAME");
    return true;
}

void EpicMemoryGameLockedLayer::OnShow() {
    const float s = S();
    const engine::Size w = Window();
    const MainLayer* main = GetMainLayer();
    bool finished = true;
    for (int i = 0; i < kEpicZombies; ++i) finished &= main->IsNonRegularZombieUnlocked(2, i);

    const auto add = [this]<typename T>(std::shared_ptr<T> node, Vec2 at, int z) {
        node->SetPosition(at);
        T* raw = node.get();
        AddChildToMessageWindow(std::move(node), z);
        content_.push_back(raw);
        return raw;
    };
    const auto text = [&](const std::string& words, float y, float scale) {
        auto label = engine::Label::CreateWithBMFont(words, "font.fnt", 0.0f, engine::TextAlign::Center);
        label->SetAnchorPoint({0.5f, 1.0f});
        label->SetScale(scale);
        label->SetMaxLineWidth(kTextWidth * s / scale);
        add(std::move(label), {w.width / 2, y}, kZText);
    };
    text(finished ? "CONGRATULATIONS!" : "Unlock 4th plot to begin playing the epic memory game!",
         w.height / 2 + 340 * s, finished ? 0.8f : 0.6f);
    text(finished ? "You unlocked all epic zombies, stay tuned for new ones!"
                  : "Play the memory game to collect epic coins, and unlock epic zombies!",
         w.height / 2 - 200 * s, 0.6f);

    const float m = w.height / 2 + 20 * s;
    add(engine::Sprite::Create("ui_arcade_machine.png"), {w.width / 2 - 320 * s, m}, kZPicture);
    pointer_ = add(engine::Sprite::Create("ui_harvest_pointer.png"), {w.width / 2 - 160 * s, m}, kZPicture);
    for (const float x : {-10.0f, 170.0f}) {
        add(engine::Sprite::Create("ui_memgame_card_front.png"), {w.width / 2 + x * s, m}, kZPicture)->SetScale(0.5f);
        add(engine::Sprite::Create("ui_memgame_card_icon22.png"), {w.width / 2 + x * s, m}, kZText)->SetScale(0.5f);
    }
    add(engine::Label::CreateWithBMFont("+", "font_outlined.fnt"), {w.width / 2 + 80 * s, m}, kZPicture);
    add(engine::Label::CreateWithBMFont("=", "font_outlined.fnt"), {w.width / 2 + 260 * s, m}, kZPicture);
    add(engine::Sprite::Create("icon_dailyreward_epic_coin.png"), {w.width / 2 + 350 * s, m}, kZPicture);

    engine::Sprite* band = add(engine::Sprite::Create("label.png"), {w.width / 2, w.height / 2 - 400 * s}, kZPicture);
    band->SetColor(kBandColour);
    const float bandY = band->GetPosition().y;
    engine::Label* collected = add(engine::Label::CreateWithBMFont("You collected:", "font_outlined.fnt"),
                                   {w.width / 2 - 370 * s, bandY}, kZText);
    collected->SetAnchorPoint({0.0f, 0.5f});
    collected->SetScale(0.7f);
    engine::Sprite* coin = add(engine::Sprite::Create("icon_epic_coin.png"), {w.width / 2 + 370 * s, bandY}, kZPicture);
    coin->SetAnchorPoint({1.0f, 0.5f});
    engine::Label* count =
        add(engine::Label::CreateWithBMFont(std::to_string(main->State().wallet.EpicCoins), "font_outlined.fnt"),
            {coin->GetPosition().x - (coin->GetContentSize().width + 10 * s), bandY}, kZText);
    count->SetAnchorPoint({1.0f, 0.5f});
    count->SetScale(0.7f);

    pointerDirection_ = 1.0f;
    ScheduleUpdate();
    MessageWindowLayer::OnShow();
}

void EpicMemoryGameLockedLayer::OnHide() {
    for (engine::Node* node : content_) node->RemoveFromParent();
    content_.clear();
    pointer_ = nullptr;
    MessageWindowLayer::OnHide();
}

// Once the window has slid in, the hand swings to and fro beside the arcade machine.
void EpicMemoryGameLockedLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    if (!pointer_ || GetWindow()->GetNumberOfRunningActions() > 0) return;
    const float s = S();
    const float left = Window().width / 2 - 160 * s;
    const float right = Window().width / 2 - 140 * s;
    float x = pointer_->GetPosition().x + kPointerSpeed * s * pointerDirection_ * dt;
    if (x >= right && pointerDirection_ > 0.0f) {
        pointerDirection_ = -1.0f;
        x = right;
    } else if (x <= left && pointerDirection_ < 0.0f) {
        pointerDirection_ = 1.0f;
        x = left;
    }
    pointer_->SetPositionX(x);
}
