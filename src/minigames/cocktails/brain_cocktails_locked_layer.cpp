#include <array>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie.h"
#include "mainscreen/main_layer.h"
#include "minigames/cocktails/brain_cocktails_layer.h"

namespace {

using engine::Vec2;

constexpr float kTextWidth = 740.0f;
constexpr int kZPicture = 93;
constexpr int kZText = 94;
constexpr engine::Color3B kBandColour{0, 62, 109};

// The heap of five cards that a cocktail brings: offset from the heap's point and turn.
struct HeapCard {
    Vec2 offset;
    float turn;
};
constexpr std::array<HeapCard, 5> kHeap{{
    {{-60, 80}, 2},
    {{10, 20}, -3},
    {{-30, -40}, -5},
    {{50, -70}, 10},
    {{60, 50}, 20},
}};

float S() { return GameApp::sharedGameManager()->GetScaleUnitFactor(); }
engine::Size Window() { return engine::Director::Get().GetDesignSize(); }

}  // namespace

bool BrainCocktailsLockedLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("BRAIN COCKTAILS");
    return true;
}

void BrainCocktailsLockedLayer::OnShow() {
    const float s = S();
    const engine::Size w = Window();
    const MainLayer* main = GetMainLayer();
    bool finished = true;
    for (int i = 0; i < kAnimalZombies; ++i) finished &= main->IsNonRegularZombieUnlocked(1, i);

    const auto add = [this](std::shared_ptr<engine::Node> node, Vec2 at, int z) {
        node->SetPosition(at);
        engine::Node* raw = node.get();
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
    text(finished ? "CONGRATULATIONS!" : "Unlock 4th plot to begin serving brain cocktails!", w.height / 2 + 340 * s,
         finished ? 0.8f : 0.6f);
    text(finished ? "You unlocked all animal zombies, stay tuned for new ones!"
                  : "Serve brain cocktails and your zombies will give you cards, which will unlock animal zombies!",
         w.height / 2 - 160 * s, 0.6f);

    const Vec2 shadow{w.width / 2 - 280 * s, w.height / 2 - 80 * s};
    add(engine::Sprite::Create("ui_element_shadow.png"), shadow, kZPicture);
    auto figure = engine::Node::Make<Zombie>();
    figure->Setup(ZombieType::Regular, 0);
    zombie_ = figure.get();
    add(std::move(figure), shadow, kZText);
    auto sign = [&](const char* what, Vec2 at) {
        auto label = engine::Label::CreateWithBMFont(what, "font_outlined.fnt");
        label->SetScale(1.2f);
        return add(std::move(label), at, kZPicture);
    };
    const Vec2 plus = sign("+", shadow + Vec2{140 * s, 120 * s})->GetPosition();
    auto cocktail = engine::Sprite::Create("ui_bc_corpsereviver.png");
    cocktail->SetAnchorPoint({0.5f, 0.0f});
    cocktail->SetScale(0.8f);
    const Vec2 glass = add(std::move(cocktail), {plus.x + 130 * s, shadow.y}, kZPicture)->GetPosition();
    const Vec2 equals = sign("=", {glass.x + 130 * s, shadow.y + 120 * s})->GetPosition();
    const Vec2 heap = equals + Vec2{150 * s, 0};
    for (const HeapCard& card : kHeap)
        add(engine::Sprite::Create("animal_card.png"), heap + card.offset * s, kZPicture)->SetRotation(card.turn);

    auto band = engine::Sprite::Create("label.png");
    band->SetColor(kBandColour);
    const float bandY = add(std::move(band), {w.width / 2, w.height / 2 - 400 * s}, kZPicture)->GetPosition().y;
    auto collected = engine::Label::CreateWithBMFont("You collected:", "font_outlined.fnt");
    collected->SetAnchorPoint({0.0f, 0.5f});
    collected->SetScale(0.7f);
    add(std::move(collected), {w.width / 2 - 370 * s, bandY}, kZText);
    auto icon = engine::Sprite::Create("animal_card.png");
    icon->SetAnchorPoint({1.0f, 0.5f});
    icon->SetScale(0.8f);
    const float iconWidth = icon->GetContentSize().width * 0.8f;
    add(std::move(icon), {w.width / 2 + 370 * s, bandY}, kZPicture);
    auto count = engine::Label::CreateWithBMFont(std::to_string(main->State().wallet.AnimalCards), "font_outlined.fnt");
    count->SetAnchorPoint({1.0f, 0.5f});
    count->SetScale(0.7f);
    add(std::move(count), {w.width / 2 + 370 * s - (iconWidth + 10 * s), bandY}, kZText);

    MessageWindowLayer::OnShow();
}

void BrainCocktailsLockedLayer::OnHide() {
    if (zombie_) zombie_->Cleanup();
    zombie_ = nullptr;
    for (engine::Node* node : content_) node->RemoveFromParent();
    content_.clear();
    MessageWindowLayer::OnHide();
}
