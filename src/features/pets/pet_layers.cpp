/*
 * Builds the two pet dialogs, each of which lays out a picture sum from left to right: pet plus
 * corn makes a big pet, and pet plus zombie makes cells. The helpers add wrapped texts, pet
 * previews and signs to a layer, and each OnShow places a picture by stepping on from the one
 * before, so moving the first shifts the rest. The second dialog also picks its zombie, writes the
 * bonus and decides whether its button can be pressed. A press closes the dialog and hands the
 * feeding over to the side features.
 */
#include "features/pets/pet_layers.h"

#include <algorithm>

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie.h"
#include "features/dialog_layout.h"
#include "features/pets/pet.h"
#include "model/game_model.h"
#include "model/state/collection.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr float kTopTextAbove = 360.0f;
constexpr float kTopTextScale = 0.6f;
constexpr float kBottomTextBelow = 460.0f;
constexpr float kBottomTextScale = 0.5f;
constexpr float kPreviewScale = 0.9f;
constexpr float kSignUp = 30.0f;
constexpr engine::Color3B kBonusColor{255, 89, 244};
constexpr float kBonusScale = 0.8f;
constexpr engine::Vec2 kBonusOffset{20.0f, 120.0f};
constexpr int kExtracting = 1;

// The label is scaled as a whole, so the wrap width is divided by the scale: at 0.6 the limit is
// about 1333 units, which shows as 800. The anchor decides which edge sits at y: {0.5, 1} hangs
// the text below it, {0.5, 0} builds it upwards.
engine::Label* AddText(OverlayLayer& layer, const std::string& text, float y, float scale, engine::Vec2 anchor) {
    engine::Label* label = features::AddWrappedText(layer, text, {WindowCentre().x, y});
    label->SetScale(scale);
    label->SetMaxLineWidth(800.0f * S() / scale);
    label->SetAnchorPoint(anchor);
    return label;
}

// A pet of the kind as a picture: no bar, no pips.
void AddPreview(OverlayLayer& layer, int kind, int level, engine::Vec2 at) {
    // The preview is given no hooks, so its hooks_ stays null. Whatever Pet code runs for a
    // preview has to cope with that.
    auto pet = engine::Node::Make<Pet>();
    pet->Setup(kind, level, 0);
    pet->HideFeedProgress();
    pet->SetScale(kPreviewScale);
    pet->SetPosition(at);
    layer.AddForShow(std::move(pet), OverlayLayer::kZWindow);
}

void AddSign(OverlayLayer& layer, const char* sign, engine::Vec2 at) {
    layer.AddForShow(ui::Text(sign, at + engine::Vec2{0.0f, kSignUp * S()}, 1.0f, ui::kOutlinedFont),
                     OverlayLayer::kZWindow);
}

// A negative type is raised to 0, the chicken in kPetNames, so the dialogs have a valid kind to
// draw.
int ShownPetKind(const SideFeaturesFarm& features) { return std::max(features.GetPetType(), 0); }

}  // namespace

// --- PetLayer ----------------------------------------------------------------------------------------------------

bool PetLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("FEED PET TO GROW");
    return true;
}

void PetLayer::OnShow() {
    AddText(
        *this,
        "Feed your pet with corn to grow. Your pet can grow bigger if it has a higher rank, so don't forget to rank "
        "it up in the shop!",
        WindowCentre().y + kTopTextAbove * S(), kTopTextScale, {0.5f, 1.0f});
    AddText(*this,
            "In EXTRACT MODE you can feed your zombies with pets for bonus infectious cells. The bigger your pet the "
            "bigger is the bonus! You need infectious cells to infect the world. More cells mean more infected humans!",
            WindowCentre().y - kBottomTextBelow * S(), kBottomTextScale, {0.5f, 0.0f});
    const int kind = ShownPetKind(Features());
    const float y = WindowCentre().y - 80.0f * S();
    const engine::Vec2 small{WindowCentre().x - 280.0f * S(), y};
    AddPreview(*this, kind, 0, small);
    const engine::Vec2 plus = small + engine::Vec2{120.0f * S(), 0.0f};
    AddSign(*this, "+", plus);
    const engine::Vec2 corn = plus + engine::Vec2{120.0f * S(), 0.0f};
    engine::Node* cornPicture = AddForShow(ui::Picture("corn.png", corn), kZWindow);
    cornPicture->SetAnchorPoint({0.5f, 0.0f});
    cornPicture->SetScale(kPreviewScale);
    const engine::Vec2 equals = corn + engine::Vec2{120.0f * S(), 0.0f};
    AddSign(*this, "=", equals);
    // The step is 160 here instead of 120 because the fully fed pet is wider: its body scale gains
    // 0.1 with each level.
    AddPreview(*this, kind, PetItem::kTopFedLevel, equals + engine::Vec2{160.0f * S(), 0.0f});
    // A hand taps the corn.
    engine::Node* hand = AddForShow(ui::Picture("hand.png", corn + engine::Vec2{10.0f, 10.0f} * S()), kZContent);
    // The hand shrinks and grows about its anchor, so that one point of the picture stays put on
    // the corn while the rest moves. One tap with its pause takes 0.8 s.
    hand->SetAnchorPoint({0.13f, 0.85f});
    hand->SetScale(0.7f);
    hand->Run(engine::RepeatForever(
        engine::Sequence(engine::ScaleTo(0.1f, 0.6f), engine::ScaleTo(0.2f, 0.7f), engine::DelayTime(0.5f))));
    MessageWindowLayer::OnShow();
}

// --- Pet2Layer ---------------------------------------------------------------------------------------------------

bool Pet2Layer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("FEED ZOMBIES WITH PETS");
    return true;
}

void Pet2Layer::CreateMenuItems(MenuItems& items) {
    feedButton_ = AddButton(items, kFeedTag, "Feed zombies with pet!", features::MainButtonPosition());
}

// The same index counts zombies and plots, so the shorter of the two bounds the search. With
// unlocked {yes, no, yes, yes}, 3 plots and draw 5, the candidates are 0 and 2, and 5 % 2 = 1
// picks zombie 2. The draw comes in as an argument, so equal input gives an equal result.
int Pet2Layer::PickZombie(const std::vector<bool>& unlocked, int plotsUnlocked, int draw) {
    std::vector<int> candidates;
    const int last = std::min<int>(static_cast<int>(unlocked.size()), plotsUnlocked);
    for (int k = 0; k < last; ++k)
        if (unlocked[static_cast<std::size_t>(k)]) candidates.push_back(k);
    if (candidates.empty()) return 0;
    return candidates[static_cast<std::size_t>(draw) % candidates.size()];
}

void Pet2Layer::OnShow() {
    AddText(*this,
            "Feed your zombies with pets to get more infectious cells. The bigger your pet the bigger is the bonus! "
            "So, rank your pets up and feed them with corn!",
            WindowCentre().y + kTopTextAbove * S(), kTopTextScale, {0.5f, 1.0f});
    const int level = Features().GetPetFedLevel();
    const float y = WindowCentre().y - 180.0f * S();
    const engine::Vec2 pet{WindowCentre().x - 260.0f * S(), y};
    AddPreview(*this, ShownPetKind(Features()), level, pet);
    const engine::Vec2 plus = pet + engine::Vec2{160.0f * S(), 0.0f};
    AddSign(*this, "+", plus);

    std::vector<bool> unlocked(kRegularZombies);
    for (int k = 0; k < kRegularZombies; ++k) unlocked[static_cast<std::size_t>(k)] = Features().IsZombieUnlocked(k);
    const int plots = Model().State().progress.ZombiePlotsUnlocked;
    auto zombie = engine::Node::Make<Zombie>();
    zombie->Setup(ZombieType::Regular, PickZombie(unlocked, plots, engine::Random::Next()));
    const engine::Vec2 zombieAt = plus + engine::Vec2{140.0f * S(), 0.0f};
    zombie->SetPosition(zombieAt);
    zombie->SetScale(kPreviewScale);
    AddForShow(std::move(zombie), kZWindow);
    const engine::Vec2 equals = zombieAt + engine::Vec2{140.0f * S(), 0.0f};
    AddSign(*this, "=", equals);
    const engine::Vec2 cellsAt = equals + engine::Vec2{90.0f * S(), 0.0f};
    AddForShow(ui::Picture("icon_cells.png", cellsAt), kZWindow)->SetAnchorPoint({0.5f, 0.0f});
    // Level 0 is written out as "+0%" because Pet::GetFedLevelCellBonus would give 100 for it,
    // although the button below refuses such a pet. For higher levels the cast drops any fraction.
    const std::string bonus =
        level < 1 ? "+0%" : "+" + std::to_string(static_cast<int>(Features().GetPetCellBonusInPct())) + "%";
    AddForShow(ui::Text(bonus, cellsAt + kBonusOffset * S(), kBonusScale, ui::kOutlinedFont), kZContent)
        ->SetColor(kBonusColor);

    // The label names the first obstacle found: a running extraction, then an unfed pet, then no
    // cells to extract. SetEnabled below repeats the same three conditions, so a new obstacle has
    // to go into both or the text and the button will disagree.
    const bool extracting = Model().State().cells.CellsExtractionState == kExtracting;
    const bool cellsToExtract = Features().GetUnextractedInfectiousCells() != 0;
    const char* label = extracting       ? "Cells extraction in progress!"
                        : level == 0     ? "Your pet is too small, feed it first!"
                        : cellsToExtract ? "Feed zombies with your pet now!"
                                         : "Spawn some zombies first!";
    feedButton_->SetLabelText(label);
    feedButton_->SetEnabled(!extracting && level != 0 && cellsToExtract);
    MessageWindowLayer::OnShow();
}

void Pet2Layer::MenuCallback(engine::Node* item) {
    // The dialog is closed before the feeding starts. The base callback still runs afterwards for
    // every item, null included.
    if (item && item->GetTag() == kFeedTag) {
        OnBack(false);
        Features().FeedZombiesWithPet();
    }
    MessageWindowLayer::MenuCallback(item);
}
