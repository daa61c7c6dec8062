/*
 * Fills the notice shown in place of the bar with a picture equation: a zombie plus a cocktail
 * equals a heap of animal cards. OnShow builds everything anew, and one check, whether the animal
 * zombies are all unlocked, picks the wording. The texts and the band with the card count come
 * from the helpers shared with the other locked notice. OnHide cleans up the zombie figure before
 * the base class hides the window.
 */
#include <array>

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie.h"
#include "minigames/cocktails/brain_cocktails_layer.h"
#include "minigames/locked_notice.h"
#include "model/economy/collection.h"
#include "model/game_model.h"

namespace {

using engine::Vec2;

constexpr int kZPicture = minigames::kNoticeZPicture;
constexpr int kZText = minigames::kNoticeZText;
constexpr float kSignScale = 1.2f;
constexpr float kCocktailScale = 0.8f;
constexpr float kBandCardScale = 0.8f;

const minigames::NoticeTexts kTexts{
    "Unlock 4th plot to begin serving brain cocktails!",
    "Serve brain cocktails and your zombies will give you cards, which will unlock animal zombies!",
    "You unlocked all animal zombies, stay tuned for new ones!",
    -160.0f,
};

// The heap of five cards that a cocktail brings: offset from the heap's point and turn.
struct HeapCard {
    // In design units; OnShow multiplies it by the screen scale, while the turn is used as it
    // stands.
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

}  // namespace

bool BrainCocktailsLockedLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("BRAIN COCKTAILS");
    return true;
}

void BrainCocktailsLockedLayer::OnShow() {
    const float s = S();
    const engine::Size w = Window();
    const bool finished = Games().IsAllNonRegularZombiesUnlocked(economy::kZombieTypeAnimal);
    minigames::AddNoticeTexts(*this, kTexts, finished);

    // The zombie's feet and the start of the equation; the other parts are placed from it. With a
    // scale of 1 and x counted from the middle, the zombie is at -280, the plus at -140, the glass
    // at -10, the equals sign at 120 and the heap at 270.
    const Vec2 shadow{w.width / 2 - 280 * s, w.height / 2 - 80 * s};
    AddForShow(engine::Sprite::Create("ui_element_shadow.png"), kZPicture)->SetPosition(shadow);
    auto figure = engine::Node::Make<Zombie>();
    figure->Setup(ZombieType::Regular, 0);
    figure->SetPosition(shadow);
    zombie_ = AddForShow(std::move(figure), kZText);
    // Returns the sign's position so that the next part can be set off from it.
    auto sign = [&](const char* what, Vec2 at) {
        engine::Label* label = AddForShow(ui::Text(what, at, kSignScale, ui::kOutlinedFont), kZPicture);
        return label->GetPosition();
    };
    const Vec2 plus = sign("+", shadow + Vec2{140 * s, 120 * s});
    auto cocktail = ui::Picture("ui_bc_corpsereviver.png", {plus.x + 130 * s, shadow.y}, kCocktailScale);
    // Anchored at its foot, so the glass stands at the zombie's height instead of being centred on
    // it.
    cocktail->SetAnchorPoint({0.5f, 0.0f});
    const Vec2 glass = AddForShow(std::move(cocktail), kZPicture)->GetPosition();
    const Vec2 equals = sign("=", {glass.x + 130 * s, shadow.y + 120 * s});
    const Vec2 heap = equals + Vec2{150 * s, 0};
    for (const HeapCard& card : kHeap)
        AddForShow(ui::Picture("animal_card.png", heap + card.offset * s), kZPicture)->SetRotation(card.turn);

    minigames::AddCollectedBand(*this, "animal_card.png", kBandCardScale, Model().State().wallet.AnimalCards);
    MessageWindowLayer::OnShow();
}

void BrainCocktailsLockedLayer::OnHide() {
    // The layer holds just a plain pointer, as AddForShow took the figure over. It is cleaned up
    // first and then cleared, so that a second hide finds nothing to clean.
    if (zombie_) zombie_->Cleanup();
    zombie_ = nullptr;
    MessageWindowLayer::OnHide();
}
