/*
 * Builds the pet picker. The banner, title and unlock button are made once, while OnShow adds the
 * pet pictures and stars afresh from the model's current ranks. The list of owned pets gathered
 * there decides whether the title or the unlock button shows, and it feeds the line of pictures
 * that explains what pets do. Choices come back through MenuCallback, where the item's tag tells
 * which pet was meant or that the pets tab of the main menu should open.
 */
#include "features/pets/choose_pet_layer.h"

#include <array>
#include <string>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie.h"
#include "features/dialog_layout.h"
#include "features/pets/pet.h"
#include "features/pets/pet_layers.h"
#include "model/game_model.h"
#include "model/state/collection.h"
#include "toolkit/my_menu_item.h"

namespace {

// Each picture stands on its feet, the body's centre a little right of the middle.
constexpr std::array<float, kPetKinds> kPictureAnchorX{0.59f, 0.59f, 0.56f, 0.59f, 0.56f, 0.53f};
constexpr engine::Color3B kSilhouetteColour{0, 45, 80};
constexpr engine::Color3B kBannerColour{17, 141, 240};
constexpr engine::Color3B kLitStar{244, 255, 0};
constexpr engine::Color3B kBonusColour{255, 89, 244};
constexpr std::uint8_t kUnlitStarOpacity = 100;
constexpr float kBannerAbove = 450.0f;
constexpr float kBannerHeight = 154.0f;
constexpr float kTitleScale = 0.7f;
constexpr ButtonStyle kUnlockButton{"btn_big", "font.fnt", 0.7f};
constexpr float kColumnStep = 400.0f;
constexpr float kFirstRowAbove = 50.0f;
constexpr float kSecondRowBelow = 250.0f;
constexpr int kStarsPerPet = 5;
// The five stars stand at -100, -50, 0, 50 and 100 from the pet's x, so the row is centred under
// it.
constexpr float kStarsLeft = 100.0f;
constexpr float kStarStep = 50.0f;
constexpr float kStarsBelow = 20.0f;
constexpr float kLineAboveContent = 90.0f;
constexpr float kSignsUp = 30.0f;
constexpr float kCaptionBelowLine = 48.0f;
constexpr float kCaptionScale = 0.5f;
constexpr float kFigureScale = 0.7f;

}  // namespace

bool ChoosePetLayer::init() {
    const engine::Vec2 centre{WindowCentre().x, WindowCentre().y + kBannerAbove * S()};
    AddForGood(ui::Banner(centre, Window().width, kBannerHeight * S(), kBannerColour), kZWindow);
    title_ = AddForGood(ui::RibbonTitle("CHOOSE A PET", centre, kTitleScale), kZContent);
    return OverlayLayer::init();
}

void ChoosePetLayer::CreateMenuItems(MenuItems& items) {
    // Takes the same place as the title. OnShow makes exactly one of the two visible, and it uses
    // both pointers unchecked, so both must exist by then.
    unlockButton_ = AddButton(items, kUnlockTag, "UNLOCK A PET FIRST!",
                              {WindowCentre().x, WindowCentre().y + kBannerAbove * S()}, kUnlockButton);
}

void ChoosePetLayer::OnShow() {
    OverlayLayer::OnShow();
    std::vector<int> owned;
    for (int kind = 0; kind < kPetKinds; ++kind) {
        // A rank of -1 means the pet is not owned. Rank 0 is owned, with no star lit.
        const int rank = Model().GetPetRank(kind);
        // Three columns and two rows: kind 4 has 4 % 3 = 1, which gives offset 0, so it stands in
        // the middle of the second row.
        const float x = WindowCentre().x + (static_cast<float>(kind % 3) - 1.0f) * kColumnStep * S();
        const float y = kind < 3 ? WindowCentre().y + kFirstRowAbove * S() : WindowCentre().y - kSecondRowBelow * S();
        const std::string name = std::string("ui_pet_") + kPetNames[static_cast<std::size_t>(kind)];
        auto picture = engine::Sprite::Create(name + (rank == -1 ? "_silhouette.png" : ".png"));
        if (rank == -1) picture->SetColor(kSilhouetteColour);
        picture->SetAnchorPoint({kPictureAnchorX[static_cast<std::size_t>(kind)], 0.0f});
        picture->SetPosition(x, y);
        // The tag carries the kind, and MenuCallback subtracts kFirstPetTag to get it back.
        picture->SetTag(kFirstPetTag + kind);
        AddForShow(std::move(picture), kZWindow);
        if (rank == -1) continue;
        owned.push_back(kind);
        for (int i = 0; i < kStarsPerPet; ++i) {
            auto star = engine::Sprite::Create("star.png");
            star->SetPosition(x + (static_cast<float>(i) * kStarStep - kStarsLeft) * S(), y - kStarsBelow * S());
            // With rank 2, stars 0 and 1 are lit and the other three are faded.
            if (i < rank)
                star->SetColor(kLitStar);
            else
                star->SetOpacity(kUnlitStarOpacity);
            AddForShow(std::move(star), kZWindow);
        }
    }
    title_->SetVisible(!owned.empty());
    unlockButton_->SetVisible(owned.empty());
    if (!owned.empty() && Model().State().progress.ZombiePlotsUnlocked >= 1) AddExplanationLine(owned);
}

// Lays the line out as a chain in which each x is derived from its neighbour's, so moving one item
// shifts those after it. The list must not be empty, since its size is the divisor for the random
// pick; OnShow checks that before calling.
void ChoosePetLayer::AddExplanationLine(const std::vector<int>& owned) {
    const int kind = owned[static_cast<std::size_t>(engine::Random::Next()) % owned.size()];
    const float s = S();
    const float base = Farm().GetContentDeltaY() + kLineAboveContent * s;
    const float signs = base + kSignsUp * s;
    const auto sign = [&](const char* text, float x, float scale = 1.0f, int z = kZWindow) {
        return AddForShow(ui::Text(text, {x, signs}, scale, ui::kOutlinedFont), z);
    };
    const auto pet = [&](int level, float x) {
        auto figure = engine::Node::Make<Pet>();
        figure->Setup(kind, level, 0);
        // Has to follow Setup, which makes the level pips visible.
        figure->HideFedLevel();
        figure->SetScale(kFigureScale);
        figure->SetPosition(x, base);
        AddForShow(std::move(figure), kZWindow);
    };
    const auto picture = [&](const char* name, float x) {
        auto sprite = engine::Sprite::Create(name);
        // Anchored at the bottom, so corn and cells stand on the same base height as the pets.
        sprite->SetAnchorPoint({0.5f, 0.0f});
        sprite->SetPosition(x, base);
        return AddForShow(std::move(sprite), kZWindow);
    };
    // From the centre to the left: small pet + corn = grown pet >>>
    sign(">>>", WindowCentre().x);
    // At scale 1 the left half runs outwards from the centre: grown pet at -200, equals sign at
    // -340, corn at -440, plus at -540 and small pet at -640.
    const float grownLeft = WindowCentre().x - 200.0f * s;
    pet(PetItem::kTopFedLevel, grownLeft);
    const float equalsLeft = grownLeft - 140.0f * s;
    sign("=", equalsLeft);
    const float corn = equalsLeft - 100.0f * s;
    picture("corn.png", corn);
    const float plusLeft = corn - 100.0f * s;
    sign("+", plusLeft);
    pet(0, plusLeft - 100.0f * s);
    // And on to the right: grown pet + zombie = more cells.
    const float grownRight = Window().width - grownLeft;
    // The right half starts from the mirrored x and uses the same gaps: plus at 340, zombie at
    // 440, equals sign at 540 and cells at 640 from the centre.
    pet(PetItem::kTopFedLevel, grownRight);
    const float plusRight = grownRight + 140.0f * s;
    sign("+", plusRight);
    const float zombieX = plusRight + 100.0f * s;
    // One flag per regular zombie kind, indexed by kind, so that the pick can take into account
    // what the player has unlocked.
    std::vector<bool> unlocked(kRegularZombies);
    for (int k = 0; k < kRegularZombies; ++k) unlocked[static_cast<std::size_t>(k)] = Features().IsZombieUnlocked(k);
    auto zombie = engine::Node::Make<Zombie>();
    zombie->Setup(ZombieType::Regular, Pet2Layer::PickZombie(unlocked, Model().State().progress.ZombiePlotsUnlocked,
                                                             engine::Random::Next()));
    zombie->SetScale(kFigureScale);
    zombie->SetPosition(zombieX, base);
    AddForShow(std::move(zombie), kZWindow);
    const float equalsRight = zombieX + 100.0f * s;
    sign("=", equalsRight);
    engine::Sprite* cells = picture("icon_cells.png", equalsRight + 100.0f * s);
    // Measured from the bottom middle of the cells picture, which is its anchor: 30 units to the
    // right and 72 up.
    const engine::Vec2 bonus = cells->GetPosition() + engine::Vec2{30.0f * s, 72.0f * s};
    AddForShow(ui::Text("+", bonus, 0.8f, ui::kOutlinedFont), kZContent)->SetColor(kBonusColour);
    // A word under each half, so that the pictures read as a recipe.
    const float captions = base - kCaptionBelowLine * s;
    // Centred between the small pet and the grown one: (-640 - 200) / 2 = -420 from the centre at
    // scale 1.
    AddForShow(
        ui::Text("Corn makes your pet grow!", {(plusLeft - 100.0f * s + grownLeft) / 2.0f, captions}, kCaptionScale),
        kZWindow);
    // Centred between the grown pet and the cells, which is 420 to the right of the centre.
    AddForShow(ui::Text("Grown pets give bonus cells!", {(grownRight + cells->GetPosition().x) / 2.0f, captions},
                        kCaptionScale),
               kZWindow);
}

void ChoosePetLayer::ChoosePet(int kind) {
    // Pets that are not owned have pictures too, so the rank is checked here before anything
    // changes. The picker stays open.
    if (Model().GetPetRank(kind) == -1) {
        PlaySound("disabled");
        return;
    }
    Features().OnChoosePet(kind);
    OnBack(true);
    PlaySound("tap_select");
}

void ChoosePetLayer::MenuCallback(engine::Node* item) {
    // The base class gets the item first, even a null one; the null check guards only the tag
    // lookup below.
    OverlayLayer::MenuCallback(item);
    if (!item) return;
    const int tag = item->GetTag();
    // The six pets take tags 39 to 44, so the unlock button's 60 cannot be mistaken for a pet.
    if (tag >= kFirstPetTag && tag < kFirstPetTag + kPetKinds) {
        ChoosePet(tag - kFirstPetTag);
    } else if (tag == kUnlockTag) {
        // The picker closes before the main menu is opened.
        OnBack(false);
        Farm().ShowMainMenu(MAIN_MENU_TAB_PETS);
    }
}
