// The brain-cocktail bar's state: stocks bought for gold or won, a cocktail made recipe by recipe, and the glass
// that flies to the zombies when it is served.
#include <numeric>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"
#include "menu/tab_main_menu.h"
#include "minigames/cocktails/brain_cocktails_layer.h"
#include "minigames/cocktails/cocktail_look.h"
#include "model/economy/cocktails.h"

namespace {

constexpr int kIngredientPrice = 1;
// The ingredients grow from the fourth plot on.
constexpr int kCocktailBarPlots = 4;
enum CocktailState {
    COCKTAIL_CLOSED = 0,
    COCKTAIL_CHOOSE,
    COCKTAIL_INGREDIENTS,
    COCKTAIL_EXTRAS,
    COCKTAIL_SHAKE,
    COCKTAIL_READY
};
// The served glass: under the HUD, its glow behind the cocktail.
constexpr int kZServedCocktail = 84;
constexpr int kZServedGlow = 93;
constexpr int kZServedPicture = 94;
constexpr float kGlowTurn = 90.0f;  // degrees a second
constexpr double kDrinkSeconds = 2.0;

// The bar, while it is the dialog up.
BrainCocktailsLayer* ShownBar() {
    const MenuScene* scene = Manager().GetMenuScene();
    if (!scene || !scene->IsOverlayMenuVisible(MENU_BRAIN_COCKTAILS)) return nullptr;
    return dynamic_cast<BrainCocktailsLayer*>(scene->GetMenuLayer(MENU_BRAIN_COCKTAILS));
}

bool IsIngredient(int i) { return i >= 0 && i < kCocktailIngredients; }
bool IsExtra(int e) { return e >= 0 && e < kCocktailExtras; }

}  // namespace

void MainLayer::BuyBrainCocktailIngredient(int ingredient, bool free) {
    if (!IsIngredient(ingredient)) return;
    int& stock = state_.cocktails.IngredientOnStack[ingredient];
    if (stock >= kCocktailStockMax) return;
    if (!free) model_->SubGold(kIngredientPrice, "braincocktail_ingredient");
    ++stock;
}

void MainLayer::BuyBrainCocktailExtras(int extra, bool free) {
    if (!IsExtra(extra)) return;
    int& stock = state_.cocktails.ExtrasOnStack[extra];
    if (stock >= kCocktailStockMax) return;
    if (!free) model_->SubGold(kIngredientPrice, "braincocktail_extras");
    ++stock;
}

void MainLayer::UpdateBrainCocktailIngredients(double seconds) {
    if (state_.progress.ZombiePlotsUnlocked < kCocktailBarPlots) return;
    BrainCocktails& cocktails = state_.cocktails;
    for (int i = 0; i < kCocktailIngredients; ++i) {
        const int grown =
            economy::RegrowIngredient(cocktails.IngredientOnStack[i], cocktails.IngredientProgress[i], seconds);
        if (grown <= 0) continue;
        if (BrainCocktailsLayer* bar = ShownBar()) bar->OnIngredientCountChange(i, grown, true);
    }
}

void MainLayer::SelectBrainCocktailRecipeToMake(int recipe) {
    BrainCocktails& cocktails = state_.cocktails;
    cocktails.BrainCocktailRecipeSelected = recipe;
    cocktails.RecipeIngredientAdded.fill(0);
    cocktails.BrainCocktailState = COCKTAIL_INGREDIENTS;
}

void MainLayer::AddIngredientToSelectedBrainCocktail(int ingredient) {
    BrainCocktails& cocktails = state_.cocktails;
    if (!IsIngredient(ingredient) || cocktails.IngredientOnStack[ingredient] <= 0) return;
    --cocktails.IngredientOnStack[ingredient];
    ++cocktails.RecipeIngredientAdded[ingredient];
}

void MainLayer::SelectBrainCocktailRecipeExtras() {
    state_.cocktails.RecipeExtrasAdded.fill(0);
    state_.cocktails.BrainCocktailState = COCKTAIL_EXTRAS;
}

void MainLayer::AddExtrasToSelectedBrainCocktail(int extra) {
    BrainCocktails& cocktails = state_.cocktails;
    if (!IsExtra(extra) || cocktails.ExtrasOnStack[extra] <= 0) return;
    --cocktails.ExtrasOnStack[extra];
    ++cocktails.RecipeExtrasAdded[extra];
}

int MainLayer::GetBrainCocktailDoublePuzzlePieceChance() const {
    const auto& added = state_.cocktails.RecipeExtrasAdded;
    return economy::GetDoublePuzzlePieceChance(std::accumulate(added.begin(), added.end(), 0));
}

void MainLayer::ShakeBrainCocktail() { state_.cocktails.BrainCocktailState = COCKTAIL_SHAKE; }

void MainLayer::BrainCocktailReady() { state_.cocktails.BrainCocktailState = COCKTAIL_READY; }

void MainLayer::ServeBrainCocktail(engine::Vec2 point) {
    BrainCocktails& cocktails = state_.cocktails;
    SetGameMode(GameMode::CocktailServed);
    servedCocktail_.step = ServeStep::Flying;
    servedCocktail_.cards = economy::kCardsPerCocktail;
    ++cocktails.BrainCocktailsServed;
    model_->AddAnimalCards(1);
    if (engine::Random::Next() % 100 < GetBrainCocktailDoublePuzzlePieceChance()) {
        servedCocktail_.cards = 2;
        model_->AddAnimalCards(1);
    }

    // The glass drops in from the bar, bounces up over the farm and settles among the zombies.
    if (servedCocktail_.glass) servedCocktail_.glass->RemoveFromParent();
    auto glass = engine::Node::Make<engine::Node>();
    glass->SetPosition(point);
    auto glow = engine::Sprite::Create("fx_ready.png");
    servedCocktail_.glow = glow.get();
    glass->AddChild(std::move(glow), kZServedGlow);
    if (const cocktails::RecipeLook* look = cocktails::GetRecipeLook(cocktails.BrainCocktailRecipeSelected)) {
        auto picture = engine::Sprite::Create(std::string(look->picture));
        picture->SetAnchorPoint(look->pictureAnchor);
        glass->AddChild(std::move(picture), kZServedPicture);
    }
    const float H = engine::Director::Get().GetDesignSize().height;
    const float s = Manager().GetScaleUnitFactor();
    const float low = H / 2 - 460 * s;
    glass->Run(engine::Sequence(engine::MoveTo(0.5f, {point.x, low}),
                                engine::EaseElasticOut(engine::MoveTo(2.0f, {point.x, point.y + 200 * s}), 0.3f),
                                engine::MoveTo(0.4f, {point.x, low + 150 * s})));
    servedCocktail_.glass = glass.get();
    AddChild(std::move(glass), kZServedCocktail);

    cocktails.BrainCocktailState = COCKTAIL_CHOOSE;
    cocktails.BrainCocktailRecipeSelected = kNoRecipe;
    cocktails.RecipeIngredientAdded.fill(0);
    cocktails.RecipeExtrasAdded.fill(0);
    AddScore(economy::kPointsPerCard * servedCocktail_.cards, false);
    PlaySound("cocktail_serve");
}

// When the glass has landed the zombies drink: the cards show, the plots pulse, and two seconds later the farm
// is back to normal with a belch or worse.
void MainLayer::UpdateServedCocktail(float dt) {
    if (GetGameMode() != GameMode::CocktailServed) return;
    ServedCocktail& served = servedCocktail_;
    if (served.step == ServeStep::Flying && served.glass) {
        if (served.glass->GetNumberOfRunningActions() > 0) {
            if (served.glow) served.glow->SetRotation(served.glow->GetRotation() + kGlowTurn * dt);
            return;
        }
        SpawnItemCollect(this, served.glass->GetPosition(), "+" + std::to_string(served.cards), "animal_card.png");
        served.glass->RemoveFromParent();
        served.glass = nullptr;
        served.glow = nullptr;
        for (int plot = 0; plot < kPlotCount; ++plot)
            if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->OnBrainCocktailServed();
        served.step = ServeStep::Drunk;
        modeElapsedTime_ = 0.0f;
        PlaySound("zombie_drink_cocktail");
    } else if (served.step == ServeStep::Drunk && modeElapsedTime_ >= kDrinkSeconds) {
        SetGameMode(GameMode::Normal);
        served.step = ServeStep::Done;
        if (engine::Random::Next() % 100 < 50)
            Manager().PlayRandomAudio("belch", 3, "");
        else
            Manager().PlayRandomAudio("fart", 4, "");
    }
}

// Back on the farm after a served cocktail, the zombie lab opens on the animal zombies that the cards unlock.
void MainLayer::OfferZombieLabAfterCocktail() {
    if (GetGameMode() != GameMode::Normal || servedCocktail_.cards < 1 || IsOverlayVisible()) return;
    ShowMainMenu(MAIN_MENU_TAB_ZOMBIE_LAB);
    if (MainMenuLayer* menu = MainMenuLayer::InMenuScene()) menu->SelectZombieLabTab(ZOMBIE_LAB_TAB_ANIMAL);
    servedCocktail_.cards = 0;
}
