// The brain-cocktail bar: the player picks one of five recipes, puts in its ten units of ingredients, may add
// extras for the chance of a second animal card, shakes the cocktail and serves it to the zombies. The bar's
// state is the main screen's; this screen only shows it and changes it through the main screen's rules.
#pragma once

#include <array>

#include <string>
#include <vector>

#include "app/clock_text.h"
#include "app/message_window_layer.h"
#include "app/overlay_layer.h"
#include "minigames/mini_games_farm.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

struct BrainCocktails;
class Zombie;

class BrainCocktailsLayer : public OverlayLayer, public MiniGameScreen {
public:
    static constexpr int kTagRecipe = 76;      // 76 to 80: plates and glasses
    static constexpr int kTagIngredient = 81;  // 81 to 86: the places
    static constexpr int kTagBuyIngredient = 87;
    static constexpr int kTagExtra = 93;
    static constexpr int kTagBuyExtra = 96;
    static constexpr int kTagMake = 99;
    static constexpr int kTagAction = 100;
    static constexpr float kShakeSeconds = 3.3f;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;

    static int GetCocktailRecipeIngredientCount(int recipe, int ingredient);
    void SelectCocktail(int recipe, bool animate);
    void MakeSelectedCocktail();
    void AddIngredient(int ingredient);
    void BuyIngredient(int ingredient);
    void AddExtras(int extra);
    void BuyExtras(int extra);
    void ShakeCocktail();
    void ServeCocktail();
    void ApplyBrainCocktailStateOnShow();
    // A unit arrived while the bar is up (a free refill).
    void OnIngredientCountChange(int ingredient, int delta, bool spawnPickup);
    void OnExtrasCountChange(int extra, int delta);

    // For the tests and the harness.
    int GetShownRecipe() const { return shownRecipe_; }
    engine::Label* GetTitleLabel() const { return title_; }
    engine::Label* GetChanceLabel() const { return chance_; }
    MyMenuItem* GetMakeButton() const { return makeButton_; }
    MyMenuItem* GetActionButton() const { return actionButton_; }
    engine::Node* GetIngredientPlace(int ingredient) const;
    engine::Node* GetExtrasPlace(int extra) const;
    engine::Node* GetRecipeGlass(int recipe) const;

private:
    // One ingredient's or extra's column: its place, what lies on it and its buy button below.
    struct Column {
        engine::Sprite* place = nullptr;
        engine::Label* count = nullptr;
        engine::Label* name = nullptr;
        engine::Sprite* picture = nullptr;
        engine::Sprite* goldIcon = nullptr;
        engine::Sprite* timerIcon = nullptr;     // ingredients only
        engine::Label* timerLabel = nullptr;     // ingredients only
        ClockText timerClock;                    // ingredients only
        engine::Sprite* required = nullptr;      // ingredients only
        engine::Label* requiredLabel = nullptr;  // ingredients only
        MyMenuItem* buy = nullptr;
    };

    BrainCocktails& Bar() const;
    int State() const;
    int GetNeed(int recipe, int ingredient) const;
    void BuildScreen();
    void BuildShelves(float shelfY);
    void BuildRecipes(float shelfY);
    void BuildColumns();
    void BuildExtrasTexts();
    void BuildColumn(Column& column, const std::string& name, const std::string& picture, engine::Vec2 anchor, float x,
                     int tag, bool timer);
    void PlaceBuyButton(Column& column, float gap);
    void ShowAddedToShaker(Column& column);
    bool HasGoldForOne() const;
    void UpdateIngredientInfo(int ingredient, bool label, bool timer, bool buyButton);
    void UpdateExtrasInfo(int extra, bool label, bool buyButton);
    void SetRequiredPlate(int ingredient, int need);
    void CreateCocktailSprite();
    void SpawnIngredientItemCollect(int ingredient, engine::Vec2 point, float speed);
    void SpawnExtrasItemCollect(int extra, engine::Vec2 point, float speed);
    void RevealExtras();
    void SlideOutExtras();
    void RevealReadyCocktail();
    void KeepScreenUp(float dt);
    void ShowStateElements(int state);
    static void PopIn(engine::Node* node);
    static void Bump(engine::Node* node);

    int shownRecipe_ = -1;
    float shakeTime_ = 0.0f;

    engine::Sprite* cocktailPlace_ = nullptr;
    engine::Sprite* shelfLeft_ = nullptr;
    engine::Sprite* shelfRight_ = nullptr;
    engine::Sprite* shaker_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Sprite* readyGlow_ = nullptr;
    engine::Sprite* cocktail_ = nullptr;
    engine::Label* intro_ = nullptr;
    engine::Label* extrasInfo_ = nullptr;
    engine::Label* chanceTitle_ = nullptr;
    engine::Label* chance_ = nullptr;
    std::array<engine::Sprite*, 5> plates_{};
    std::array<engine::Sprite*, 5> glasses_{};
    std::array<Column, 6> ingredients_{};
    std::array<Column, 3> extras_{};
    MyMenuItem* makeButton_ = nullptr;
    MyMenuItem* actionButton_ = nullptr;
};

// Stands in for the bar while it is closed: before the fourth plot has its zombie, and after every animal zombie
// is complete.
class BrainCocktailsLockedLayer : public MessageWindowLayer, public MiniGameScreen {
public:
    bool init() override;
    void OnShow() override;
    void OnHide() override;

private:
    Zombie* zombie_ = nullptr;
};
