/*
 * Runs the brain cocktail bar, from choosing a recipe over ingredients, extras and shaking to
 * serving. The current step lives in the model as BrainCocktailState;
 * ApplyBrainCocktailStateOnShow draws it on opening, and MenuCallback lets a tap act according to
 * it. Actions change the model through Games() first and then update the nodes from it. Two steps
 * are taken by update without a tap: to the extras once the recipe is complete, and to the ready
 * cocktail once the shake has lasted long enough. Most nodes live for one showing, while the
 * menu's buttons stay.
 */
#include "minigames/cocktails/brain_cocktails_layer.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "app/menu_table.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "minigames/cocktails/cocktail_look.h"
#include "model/economy/cocktails.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"
#include "toolkit/my_menu_item.h"

namespace {

using cocktails::kExtraLooks;
using cocktails::kIngredientLooks;
using cocktails::kRecipeLooks;
using engine::Vec2;

// Compared with the number stored in the model, so the values must match it. The order counts too:
// ApplyBrainCocktailStateOnShow treats everything from INGREDIENTS up as having a chosen recipe.
enum CocktailState { CLOSED = 0, CHOOSE, INGREDIENTS, EXTRAS, SHAKE, READY };

constexpr int kZShelf = 93;
constexpr int kZOnShelf = 94;
constexpr int kZShaker = 95;
constexpr int kZTimerLabel = 95;
constexpr int kZGoldIcon = 102;
constexpr float kGap = 38.0f;  // between neighbouring places
constexpr float kRowY = 280.0f;
constexpr float kBuyY = 62.0f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kPopSeconds = 0.3f;
constexpr float kBumpSeconds = 0.4f;
constexpr float kGlowTurn = 90.0f;  // degrees a second
constexpr std::uint8_t kBackdropOpacity = 204;
constexpr std::uint8_t kDimmedGoldIcon = 127;
constexpr engine::Color3B kTitleColour{254, 241, 132};
constexpr engine::Color3B kTextColour{0, 255, 102};
constexpr engine::Color3B kChanceColour{244, 255, 0};
constexpr engine::Color3B kTimerColour{255, 210, 0};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr const char* kPlaceNormal = "ui_bc_ingredient_place_normal.png";
constexpr const char* kPlaceDisabled = "ui_bc_ingredient_place_disabled.png";
constexpr const char* kRequiredGreen = "ui_bc_required_label_green.png";
constexpr const char* kRequiredRed = "ui_bc_required_label_red.png";

constexpr const char* kIntroText =
    "First, choose a cocktail recipe and add the required ingredients. When done with the main ingredients you can "
    "add some extra stuff. After that shake, and serve the cocktail for your zombies. You will be rewarded with "
    "puzzle pieces to unlock animal zombies!";
constexpr const char* kExtrasText =
    "If you want, you can add some extra stuff to the cocktail for a chance to get 2 animal zombie puzzle pieces! "
    "More extra stuff you add the bigger the chance!";

bool IsIngredient(int i) { return i >= 0 && i < kCocktailIngredients; }
bool IsExtra(int j) { return j >= 0 && j < kCocktailExtras; }

// Sends the event only while a logged-in Facebook manager exists; otherwise it is dropped without
// notice.
void LogAppEvent(const char* name) {
    FacebookManager* facebook = FacebookManager::Get();
    if (facebook && facebook->IsLoggedIn()) facebook->OnAppEvent(name);
}

// Null entries are passed over. Callers that mix sprites, labels and buttons must name
// engine::Node as T, since the compiler cannot deduce one type from a mixed list.
template <typename T>
void ShowAll(std::initializer_list<T*> nodes, bool visible) {
    for (T* node : nodes)
        if (node) node->SetVisible(visible);
}

}  // namespace

// --- Building -------------------------------------------------------------------------------------------------

bool BrainCocktailsLayer::init() {
    if (!OverlayLayer::init()) return false;
    SetBackdropOpacity(kBackdropOpacity);
    const float dX = Farm().GetContentDeltaX();
    const float dY = Farm().GetContentDeltaY();
    GetCloseSprite()->SetPosition(140 * S() + dX, Window().height - (130 * S() + dY));
    return true;
}

void BrainCocktailsLayer::CreateMenuItems(MenuItems& items) {
    // The buy buttons are made without a position: BuildColumn sets x and ShowStateElements sets y
    // at each opening.
    ButtonStyle buyStyle;
    buyStyle.pictures = "btn";
    for (int i = 0; i < kCocktailIngredients; ++i)
        ingredients_[static_cast<std::size_t>(i)].buy =
            AddButton(items, kTagBuyIngredient + i, "+1 for 1", {}, buyStyle);
    for (int j = 0; j < kCocktailExtras; ++j)
        extras_[static_cast<std::size_t>(j)].buy = AddButton(items, kTagBuyExtra + j, "+1 for 1 ", {}, buyStyle);
    // PlaceBuyButton places the labels by their left edge, so each buy button needs this anchor.
    // The columns are listed by hand, six and three, and the list has to follow if either count
    // changes.
    for (Column* column : {&ingredients_[0], &ingredients_[1], &ingredients_[2], &ingredients_[3], &ingredients_[4],
                           &ingredients_[5], &extras_[0], &extras_[1], &extras_[2]})
        column->buy->SetLabelAnchorPoint({0.0f, 0.5f});

    // This button has a picture of its own and does not go through AddButton, so both callbacks,
    // the tag and the label are set up here.
    auto make =
        MyMenuItem::create(engine::Sprite::Create("ui_bc_button.png"), engine::Sprite::Create("ui_bc_button.png"),
                           [this](engine::MenuItem* item) { MenuCallback(item); });
    make->SetOnPressedCallback([this](engine::MenuItem* item) { MenuOnSelectedCallback(item); });
    make->SetTag(kTagMake);
    make->CreateLabelBMFont("MAKE THIS ONE!", "font.fnt");
    make->SetLabelScale(0.5f * S());
    make->SetLabelColor(kBlack);
    // The pointer is taken before the move, which hands the ownership to items and leaves make
    // empty.
    makeButton_ = make.get();
    items.push_back(std::move(make));

    actionButton_ = AddButton(items, kTagAction, "SHAKE!", {Window().width / 2, Window().height / 2 - 50 * S()});
    makeButton_->SetVisible(false);
    actionButton_->SetVisible(false);
}

BrainCocktails& BrainCocktailsLayer::Bar() const { return Model().State().cocktails; }
int BrainCocktailsLayer::State() const { return Bar().BrainCocktailState; }

int BrainCocktailsLayer::GetCocktailRecipeIngredientCount(int recipe, int ingredient) {
    return economy::GetCocktailRecipeIngredientCount(recipe, ingredient);
}

// What the recipe still lacks. Only the recipe chosen in the model has ingredients added to it: if
// it asks for 3 and 1 is in, 2 remain, while another recipe keeps its full count.
int BrainCocktailsLayer::GetNeed(int recipe, int ingredient) const {
    int need = GetCocktailRecipeIngredientCount(recipe, ingredient);
    if (recipe == Bar().BrainCocktailRecipeSelected && IsIngredient(ingredient))
        need -= Bar().RecipeIngredientAdded[static_cast<std::size_t>(ingredient)];
    return need;
}

// Null for an index out of range, and also while the bar is closed, since OnHide clears the
// columns.
engine::Node* BrainCocktailsLayer::GetIngredientPlace(int i) const {
    return IsIngredient(i) ? ingredients_[static_cast<std::size_t>(i)].place : nullptr;
}
engine::Node* BrainCocktailsLayer::GetExtrasPlace(int j) const {
    return IsExtra(j) ? extras_[static_cast<std::size_t>(j)].place : nullptr;
}
engine::Node* BrainCocktailsLayer::GetRecipeGlass(int r) const {
    return r >= 0 && r < kCocktailRecipes ? glasses_[static_cast<std::size_t>(r)] : nullptr;
}

void BrainCocktailsLayer::OnShow() {
    OverlayLayer::OnShow();
    ScheduleUpdate();
    // Has to be reset before the state is applied: SelectCocktail ignores the recipe already shown
    // and would leave the newly built nodes untouched.
    shownRecipe_ = -1;
    BuildScreen();
    ApplyBrainCocktailStateOnShow();
}

// The bar is built in drawing order: shelves, shaker and texts, the recipes on the shelves, the ingredients' and
// extras' columns, and the extras' explanation with its chance.
void BrainCocktailsLayer::BuildScreen() {
    const float shelfY = Window().height - (320 * S() + Farm().GetContentDeltaY());
    BuildShelves(shelfY);
    BuildRecipes(shelfY);
    BuildColumns();
    BuildExtrasTexts();
}

void BrainCocktailsLayer::BuildShelves(float shelfY) {
    const float s = S();
    const engine::Size w = Window();
    cocktailPlace_ = AddForShow(ui::Picture("ui_bc_cocktail_place.png", {w.width / 2, w.height - 306 * s}), kZShelf);
    // The make button belongs to the menu and is not rebuilt, so it is only moved onto the new
    // place.
    makeButton_->SetPosition(cocktailPlace_->GetPosition());
    shelfLeft_ = AddForShow(ui::Picture("ui_bc_shelf_left.png", {w.width / 2 - 630 * s, shelfY}), kZShelf);
    shelfRight_ = AddForShow(ui::Picture("ui_bc_shelf_right.png", {w.width / 2 + 630 * s, shelfY}), kZShelf);
    shelfLeft_->SetAnchorPoint({0.5f, 1.0f});
    shelfRight_->SetAnchorPoint({0.5f, 1.0f});
    shaker_ = AddForShow(ui::Picture("ui_bc_shaker.png", cocktailPlace_->GetPosition() + Vec2{0, -136 * s}), kZShaker);
    // The shaker stands on its bottom edge, so its jumps in scale grow upwards.
    // CreateCocktailSprite later puts the finished glass at the same point.
    shaker_->SetAnchorPoint({0.5f, 0.0f});
    const float placeTop = cocktailPlace_->GetPosition().y + cocktailPlace_->GetContentSize().height / 2;
    title_ = AddForShow(ui::Text("Select a cocktail", {w.width / 2, placeTop + 36 * s}, 0.6f, "font_outlined.fnt"),
                        kZShaker);
    title_->SetColor(kTitleColour);
    readyGlow_ = AddForShow(ui::Picture("fx_ready.png", cocktailPlace_->GetPosition()), kZOnShelf);
    intro_ = AddForShow(ui::Text(kIntroText, {w.width / 2, w.height / 2 - 50 * s}, 0.5f, "font_outlined.fnt"), kZShelf);
    intro_->SetColor(kTextColour);
    intro_->SetAlignment(engine::TextAlign::Center);
    // The line width counts before scaling, so the width wanted on screen is divided by the text's
    // scale: a window 1000 wide gives 850 / 0.5 = 1700.
    intro_->SetMaxLineWidth(static_cast<float>(static_cast<int>(0.85f * w.width)) / 0.5f);
}

// Each recipe's plate and glass stand on the shelf; tapping either chooses it.
void BrainCocktailsLayer::BuildRecipes(float shelfY) {
    const float s = S();
    const engine::Size w = Window();
    const float plateY = w.height - (358 * s + Farm().GetContentDeltaY());
    for (int r = 0; r < kCocktailRecipes; ++r) {
        const cocktails::RecipeLook& look = kRecipeLooks[static_cast<std::size_t>(r)];
        const float x = w.width / 2 + look.plateX * s;
        engine::Sprite* plate = AddForShow(ui::Picture(std::string(look.plateNormal), {x, plateY}), kZOnShelf);
        plate->SetAnchorPoint(look.plateAnchor);
        plate->SetTag(kTagRecipe + r);
        engine::Sprite* glass = AddForShow(ui::Picture(std::string(look.picture), {x, shelfY}), kZOnShelf);
        glass->SetAnchorPoint(look.pictureAnchor);
        glass->SetTag(kTagRecipe + r);
        plates_[static_cast<std::size_t>(r)] = plate;
        glasses_[static_cast<std::size_t>(r)] = glass;
    }
}

// The six ingredients fill the left half of the row, the three extras start right of the middle.
void BrainCocktailsLayer::BuildColumns() {
    const float centre = Window().width / 2;
    // A sprite made just to be measured; it is gone at the end of the statement.
    const float placeWidth = engine::Sprite::Create(kPlaceNormal)->GetContentSize().width;
    const float E = kGap * S();
    for (int i = 0; i < kCocktailIngredients; ++i) {
        // The six places are centred on the window's middle. With places 200 wide and a gap of 40,
        // the first centre lies 600 left of the middle, each next one 240 further, and the sixth
        // 600 right of it.
        const float x = centre - (2.5f * E + 3 * placeWidth) + placeWidth / 2 + (E + placeWidth) * i;
        const cocktails::ItemLook& look = kIngredientLooks[static_cast<std::size_t>(i)];
        BuildColumn(ingredients_[static_cast<std::size_t>(i)], std::string(look.name), std::string(look.picture),
                    look.anchor, x, kTagIngredient + i, true);
        UpdateIngredientInfo(i, true, true, true);
    }
    for (int j = 0; j < kCocktailExtras; ++j) {
        // With the same numbers the extras stand 120, 360 and 600 right of the middle, exactly
        // where the last three ingredients stand. That works because ShowStateElements shows one
        // group at a time, and RevealExtras slides one out before the other comes.
        const float x = centre + E / 2 + placeWidth / 2 + (E + placeWidth) * j;
        const cocktails::ItemLook& look = kExtraLooks[static_cast<std::size_t>(j)];
        BuildColumn(extras_[static_cast<std::size_t>(j)], std::string(look.name), std::string(look.picture),
                    look.anchor, x, kTagExtra + j, false);
        UpdateExtrasInfo(j, true, true);
    }
}

// Left of the extras: what they are for, and the chance of two puzzle pieces they give.
void BrainCocktailsLayer::BuildExtrasTexts() {
    const float s = S();
    // Reads the first extra's place, so BuildColumns must have run before.
    const engine::Sprite* firstExtra = extras_[0].place;
    const float extraHeight = firstExtra->GetContentSize().height;
    const Vec2 infoAt{Window().width / 2 - 960 * s, firstExtra->GetPosition().y + extraHeight / 2};
    extrasInfo_ = AddForShow(ui::Text(kExtrasText, infoAt, 0.5f, "font_outlined.fnt"), kZShelf);
    extrasInfo_->SetAnchorPoint({0.0f, 1.0f});
    extrasInfo_->SetColor(kTextColour);
    // Divided by the text's scale of 0.5, so that the lines take up 920 units on screen.
    extrasInfo_->SetMaxLineWidth(920 * s / 0.5f);
    const Vec2 chanceAt{infoAt.x, firstExtra->GetPosition().y - 0.3f * extraHeight};
    chanceTitle_ = AddForShow(ui::Text("Chance to get 2 puzzle pieces:", chanceAt, 0.6f, "font_outlined.fnt"), kZShelf);
    chanceTitle_->SetAnchorPoint({0.0f, 0.5f});
    // The title's measured width leaves its scale out, hence the factor 0.6, the same as in the
    // line that creates it.
    const Vec2 percentAt{chanceAt.x + chanceTitle_->GetContentSize().width * 0.6f + 80 * s, chanceAt.y};
    chance_ = AddForShow(ui::Text("0%", percentAt, 0.6f, "font_outlined.fnt"), kZShelf);
    chance_->SetColor(kChanceColour);
}

// Builds the nodes of one column around x; the buy button exists already and is only moved.
// Without timer, the timer and required nodes stay null, so code for the extras must not touch
// them.
void BrainCocktailsLayer::BuildColumn(Column& column, const std::string& name, const std::string& picture, Vec2 anchor,
                                      float x, int tag, bool timer) {
    const float s = S();
    const float y = kRowY * s + Farm().GetContentDeltaY();
    // Positions the node while it is still owned here, then gives it to AddForShow and returns the
    // pointer with its own type, so that each result fits its field in the column.
    auto add = [this]<typename T>(std::shared_ptr<T> node, Vec2 at, int z) {
        node->SetPosition(at);
        return AddForShow(std::move(node), z);
    };
    column.place = add(engine::Sprite::Create(kPlaceNormal), {x, y}, kZShelf);
    column.place->SetTag(tag);
    column.count = add(engine::Label::CreateWithBMFont("0", "font.fnt"), {x - 112 * s, y + 110 * s}, kZOnShelf);
    // The resting scale of the stock number; Bump returns to the same 0.8.
    column.count->SetScale(0.8f);
    column.count->SetColor(kBlack);
    column.name = add(engine::Label::CreateWithBMFont(name, "font.fnt"), {x + 20 * s, y + 116 * s}, kZOnShelf);
    column.name->SetScale(0.6f);
    column.picture = add(engine::Sprite::Create(picture), {x + 8 * s, y + 8 * s}, kZOnShelf);
    column.picture->SetAnchorPoint(anchor);
    column.buy->SetPositionX(x);
    column.goldIcon = add(engine::Sprite::Create("btn_icon_gold.png"), {x, kBuyY * s}, kZGoldIcon);
    column.goldIcon->SetAnchorPoint({1.0f, 0.5f});
    // The extras pass no gap, because their button text already ends in a space.
    PlaceBuyButton(column, timer ? 10 * s : 0.0f);
    if (!timer) return;
    const Vec2 timerAt = column.picture->GetPosition() + Vec2{0, -130 * s};
    column.timerIcon = add(engine::Sprite::Create("ui_icon_time.png"), timerAt, kZOnShelf);
    // Icon and text are anchored by their outer edges, left and right, which lets
    // UpdateIngredientInfo place the pair by its two ends.
    column.timerIcon->SetAnchorPoint({0.0f, 0.5f});
    column.timerIcon->SetColor(kTimerColour);
    column.timerLabel = add(engine::Label::CreateWithBMFont("", "font.fnt"), timerAt, kZTimerLabel);
    column.timerLabel->SetAnchorPoint({1.0f, 0.5f});
    column.timerLabel->SetScale(0.5f);
    column.timerLabel->SetColor(kTimerColour);
    column.required = add(engine::Sprite::Create(kRequiredGreen), {x, y + 260 * s}, kZOnShelf);
    column.required->SetAnchorPoint({0.5f, 0.59f});
    column.requiredLabel =
        add(engine::Label::CreateWithBMFont("x0", "font.fnt"), column.required->GetPosition(), kZTimerLabel);
}

// The label and the gold icon are centred on the button together.
void BrainCocktailsLayer::PlaceBuyButton(Column& column, float gap) {
    const float s = S();
    // Example: a label of 100, an icon of 40 and a gap of 10 make 150. The label, anchored left,
    // starts at -75, and the icon, anchored right, ends at +75, leaving the gap between them.
    const float L = column.buy->GetLabelWidth() + column.goldIcon->GetContentSize().width + gap;
    column.buy->SetLabelDeltaPosition({-L / 2, 6 * s});
    column.goldIcon->SetPositionX(column.buy->GetPosition().x + L / 2);
}

void BrainCocktailsLayer::OnHide() {
    OverlayLayer::OnHide();
    // The buy buttons belong to the menu and stay; everything else went with this showing.
    const auto forget = [](Column& column) {
        MyMenuItem* buy = column.buy;
        // Resets the whole column, timerClock included, so nothing of this showing carries over
        // into the next.
        column = {};
        column.buy = buy;
    };
    for (Column& column : ingredients_) forget(column);
    for (Column& column : extras_) forget(column);
    // The finished cocktail was added with AddChild, not AddForShow, so it has to be removed by
    // hand.
    if (cocktail_) cocktail_->RemoveFromParent();
    cocktail_ = nullptr;
    plates_.fill(nullptr);
    glasses_.fill(nullptr);
    // A null cocktailPlace_ is the sign that the bar is not built; MenuCallback, update and the
    // count change handlers stop on it.
    cocktailPlace_ = shelfLeft_ = shelfRight_ = shaker_ = readyGlow_ = nullptr;
    title_ = intro_ = extrasInfo_ = chanceTitle_ = chance_ = nullptr;
}

// --- The state on opening -------------------------------------------------------------------------------------

void BrainCocktailsLayer::ApplyBrainCocktailStateOnShow() {
    const int state = State();
    const float s = S();
    const engine::Size w = Window();
    if (state == CHOOSE) shaker_->SetVisible(false);
    // Sets title, plates and required labels without animation. This comes before
    // ShowStateElements, which then hides what the current state does not show.
    if (state >= INGREDIENTS) SelectCocktail(Bar().BrainCocktailRecipeSelected, false);
    actionButton_->SetPosition({w.width / 2, w.height / 2 - 50 * s});
    // The button outlives the showing, and closing in the middle of PopIn could leave it at a
    // smaller scale.
    actionButton_->SetScale(1.0f);
    if (state == EXTRAS) {
        chance_->SetString(fmt::format("{}%", Games().GetBrainCocktailDoublePuzzlePieceChance()));
        // Extras already at their limit get the disabled place again, which AddExtras had given
        // them in the showing that added them.
        for (int j = 0; j < kCocktailExtras; ++j)
            if (Bar().RecipeExtrasAdded[static_cast<std::size_t>(j)] >= economy::kMaxExtrasOfOneKind)
                extras_[static_cast<std::size_t>(j)].place->SetPicture(kPlaceDisabled);
        actionButton_->SetLabelText("SHAKE!");
    }
    if (state == READY) {
        CreateCocktailSprite();
        shaker_->SetVisible(false);
        actionButton_->SetLabelText("SERVE COCKTAIL!");
        actionButton_->SetPosition({w.width / 2, w.height / 2 - 200 * s});
    }
    // Last, because SelectCocktail has by now made required plates visible without regard to
    // states such as EXTRAS or READY.
    ShowStateElements(state);
}

void BrainCocktailsLayer::ShowStateElements(int state) {
    const float buyY = kBuyY * S() + Farm().GetContentDeltaY();
    // In CHOOSE the button stays hidden until a recipe is tapped; SelectCocktail then shows it.
    makeButton_->SetVisible(false);
    intro_->SetVisible(state == CHOOSE);
    const bool row = state == CHOOSE || state == INGREDIENTS;
    for (Column& column : ingredients_) {
        ShowAll<engine::Node>({column.place, column.count, column.name, column.picture, column.buy, column.goldIcon},
                              row);
        // Puts the button back at its resting height. RevealExtras slides these buttons down by an
        // offset, and as they are not rebuilt they would otherwise stay there at the next opening.
        column.buy->SetPositionY(buyY);
        if (!row) {
            column.timerIcon->SetVisible(false);
            column.timerLabel->SetVisible(false);
        }
        // In INGREDIENTS the plates are left as SelectCocktail set them, since some ingredients
        // may already be complete.
        if (state != INGREDIENTS) {
            column.required->SetVisible(false);
            column.requiredLabel->SetVisible(false);
        }
    }
    const bool extras = state == EXTRAS;
    for (Column& column : extras_) {
        ShowAll<engine::Node>({column.place, column.count, column.name, column.picture, column.buy, column.goldIcon},
                              extras);
        // SlideOutExtras leaves these buttons below the row in the same way.
        column.buy->SetPositionY(buyY);
    }
    ShowAll<engine::Node>({extrasInfo_, chanceTitle_, chance_}, extras);
    // One button serves two steps: it shakes in EXTRAS and serves in READY, with the text set to
    // match wherever the state is entered.
    actionButton_->SetVisible(state == EXTRAS || state == READY);
    readyGlow_->SetVisible(state == READY);
    shaker_->SetVisible(state != CHOOSE && state != READY);
    if (state == CLOSED) {
        // An inert bar: shelves, glasses, plates, the title, the place and the shaker.
        for (const Column& column : ingredients_) ShowAll<engine::Node>({column.timerIcon, column.timerLabel}, false);
        intro_->SetVisible(false);
    }
}

// --- The flow -------------------------------------------------------------------------------------------------

void BrainCocktailsLayer::MenuCallback(engine::Node* item) {
    OverlayLayer::MenuCallback(item);
    // The base class handled the item first; if the bar was closed by that, its nodes are gone and
    // cocktailPlace_ is null.
    if (!item || !cocktailPlace_) return;
    const int tag = item->GetTag();
    // Read once, so that a tap is judged by the state it was made in, even if the action changes
    // the state.
    const int state = State();
    if (state == CLOSED) return;
    if (tag >= kTagRecipe && tag < kTagRecipe + kCocktailRecipes) {
        if (state == CHOOSE) {
            SelectCocktail(tag - kTagRecipe, true);
            PlaySound("tap_select");
        }
    } else if (tag >= kTagIngredient && tag < kTagIngredient + kCocktailIngredients) {
        // Elsewhere the tap has no effect: in CHOOSE the ingredients are visible too, but nothing
        // can be added before a recipe is made.
        if (state == INGREDIENTS) AddIngredient(tag - kTagIngredient);
    } else if (tag >= kTagBuyIngredient && tag < kTagBuyIngredient + kCocktailIngredients) {
        BuyIngredient(tag - kTagBuyIngredient);
    } else if (tag >= kTagExtra && tag < kTagExtra + kCocktailExtras) {
        if (state == EXTRAS) AddExtras(tag - kTagExtra);
    } else if (tag >= kTagBuyExtra && tag < kTagBuyExtra + kCocktailExtras) {
        BuyExtras(tag - kTagBuyExtra);
    } else if (tag == kTagMake) {
        MakeSelectedCocktail();
        PlaySound("cocktail_make");
    } else if (tag == kTagAction) {
        if (state == EXTRAS)
            ShakeCocktail();
        else if (state == READY)
            ServeCocktail();
    }
}

// Shows a recipe with its title, plate and needed ingredients; the model is not changed. It serves
// both the tap in CHOOSE, animated, and the reopening in a later state, where the choice is final.
void BrainCocktailsLayer::SelectCocktail(int recipe, bool animate) {
    const cocktails::RecipeLook* look = cocktails::GetRecipeLook(recipe);
    // A second tap on the same recipe stops here, so its animations do not start over.
    if (recipe == shownRecipe_ || !look) return;
    const int state = State();
    intro_->SetVisible(false);
    title_->SetString(std::string(look->name));
    plates_[static_cast<std::size_t>(recipe)]->SetPicture(std::string(look->plateSelected));
    if (animate) {
        engine::Sprite* glass = glasses_[static_cast<std::size_t>(recipe)];
        glass->StopAllActions();
        glass->SetScale(1.1f);
        glass->Run(engine::ScaleTo(0.3f, 1.0f));
    }
    // While choosing, only the plate shown before goes back to normal; shownRecipe_ still holds
    // that recipe, or -1 before the first tap, and must not be updated until after this.
    if (state == CHOOSE) {
        if (const cocktails::RecipeLook* before = cocktails::GetRecipeLook(shownRecipe_))
            plates_[static_cast<std::size_t>(shownRecipe_)]->SetPicture(std::string(before->plateNormal));
    } else {
        // Once a recipe is fixed, the other plates are all shown disabled.
        for (int r = 0; r < kCocktailRecipes; ++r) {
            if (r != recipe)
                plates_[static_cast<std::size_t>(r)]->SetPicture(
                    std::string(kRecipeLooks[static_cast<std::size_t>(r)].plateDisabled));
        }
    }
    shownRecipe_ = recipe;
    for (int i = 0; i < kCocktailIngredients; ++i) {
        Column& column = ingredients_[static_cast<std::size_t>(i)];
        const int need = GetNeed(recipe, i);
        if (need <= 0) {
            column.required->SetVisible(false);
            column.requiredLabel->SetVisible(false);
            // Greyed only when the recipe is being made. During the choice the places stay normal,
            // as the next recipe may need this ingredient.
            if (state == INGREDIENTS) column.place->SetPicture(kPlaceDisabled);
            continue;
        }
        column.requiredLabel->SetString(fmt::format("x{}", need));
        SetRequiredPlate(i, need);
        column.required->SetVisible(true);
        column.requiredLabel->SetVisible(true);
        if (animate) {
            // The plates stand at scale 1, where PopIn ends.
            PopIn(column.required);
            PopIn(column.requiredLabel);
        }
    }
    if (state == CHOOSE) {
        makeButton_->SetVisible(true);
        readyGlow_->SetVisible(true);
    } else {
        makeButton_->SetVisible(false);
    }
    if (animate) {
        makeButton_->StopAllActions();
        makeButton_->SetScale(0.0f);
        makeButton_->Run(engine::EaseElasticOut(engine::ScaleTo(1.5f, 1.0f), 0.3f));
        readyGlow_->SetScale(0.0f);
        // The glow rests at 0.75 behind the make button, while PopIn brings it to full size for
        // the ready cocktail.
        readyGlow_->Run(engine::EaseBackOut(engine::ScaleTo(0.5f, 0.75f)));
    }
}

// Needs an ingredient column, since only those have a required plate. A stock equal to the need is
// enough: 3 in stock for 3 is green, 2 for 3 is red.
void BrainCocktailsLayer::SetRequiredPlate(int ingredient, int need) {
    const int stock = Bar().IngredientOnStack[static_cast<std::size_t>(ingredient)];
    ingredients_[static_cast<std::size_t>(ingredient)].required->SetPicture(stock < need ? kRequiredRed
                                                                                         : kRequiredGreen);
}

void BrainCocktailsLayer::MakeSelectedCocktail() {
    // No recipe has been tapped in this showing, so there is nothing to make.
    if (shownRecipe_ < 0) return;
    Games().SelectBrainCocktailRecipeToMake(shownRecipe_);
    shaker_->SetVisible(true);
    shaker_->SetScale(0.0f);
    // While this runs, update does not look at the recipe, because it waits for the shaker to be
    // at rest.
    shaker_->Run(engine::EaseBackOut(engine::ScaleTo(0.5f, 1.0f)));
    makeButton_->SetVisible(false);
    readyGlow_->SetVisible(false);
    for (int r = 0; r < kCocktailRecipes; ++r) {
        if (r != shownRecipe_)
            plates_[static_cast<std::size_t>(r)]->SetPicture(
                std::string(kRecipeLooks[static_cast<std::size_t>(r)].plateDisabled));
    }
    for (int i = 0; i < kCocktailIngredients; ++i)
        if (GetCocktailRecipeIngredientCount(shownRecipe_, i) == 0)
            ingredients_[static_cast<std::size_t>(i)].place->SetPicture(kPlaceDisabled);
}

void BrainCocktailsLayer::AddIngredient(int ingredient) {
    if (!IsIngredient(ingredient)) return;
    const auto i = static_cast<std::size_t>(ingredient);
    const int recipe = Bar().BrainCocktailRecipeSelected;
    const int count = GetCocktailRecipeIngredientCount(recipe, ingredient);
    // An ingredient the recipe does not use has a count of 0, so 0 >= 0 refuses it as well. This
    // check also keeps the added number from passing the recipe's, which the exact comparison in
    // update depends on.
    if (Bar().IngredientOnStack[i] <= 0 || Bar().RecipeIngredientAdded[i] >= count) {
        PlaySound("disabled");
        return;
    }
    Games().AddIngredientToSelectedBrainCocktail(ingredient);
    Column& column = ingredients_[i];
    // Read again after the model's change: with 2 asked for and the second just added, the place
    // is now disabled.
    if (Bar().RecipeIngredientAdded[i] >= count) column.place->SetPicture(kPlaceDisabled);
    SpawnIngredientItemCollect(ingredient, cocktailPlace_->GetPosition(), 2.0f);
    UpdateIngredientInfo(ingredient, true, true, true);
    ShowAddedToShaker(column);
    const int need = GetNeed(recipe, ingredient);
    column.requiredLabel->SetString(fmt::format("x{}", need));
    if (need <= 0) {
        // The type of the list is spelled out because a sprite and a label give no common type to
        // deduce. The nodes shrink before they are hidden; ending a running PopIn first keeps the
        // two scalings from fighting.
        for (engine::Node* node : std::initializer_list<engine::Node*>{column.required, column.requiredLabel}) {
            node->StopAllActions();
            node->Run(engine::Sequence(engine::EaseBackIn(engine::ScaleTo(kBumpSeconds, 0.0f)), engine::Hide()));
        }
    }
    PlaySound("cocktail_add_ingredient");
}

// The shaker jumps and the column's picture springs back as one more goes in.
void BrainCocktailsLayer::ShowAddedToShaker(Column& column) {
    // Quick taps may come during the last jump; each one ends it and starts from the full 1.2
    // again. For an ingredient, the end of this action is also what lets update move on to the
    // extras.
    shaker_->StopAllActions();
    shaker_->SetScale(1.2f);
    shaker_->Run(engine::EaseBackIn(engine::ScaleTo(kBumpSeconds, 1.0f)));
    column.picture->StopAllActions();
    column.picture->SetScale(0.5f);
    column.picture->Run(engine::EaseBackOut(engine::ScaleTo(kBumpSeconds, 1.0f)));
}

// One more costs one gold; without it the not-enough-gold dialog opens over the bar.
bool BrainCocktailsLayer::HasGoldForOne() const {
    // Not a plain test: a false result has already opened the dialog, so the caller just returns.
    if (Model().State().wallet.Gold >= 1) return true;
    Farm().ShowNotEnoughGold(MENU_BRAIN_COCKTAILS, -1);
    return false;
}

void BrainCocktailsLayer::BuyIngredient(int ingredient) {
    if (!IsIngredient(ingredient)) return;
    if (!HasGoldForOne()) return;
    Games().BuyBrainCocktailIngredient(ingredient, false);
    // From here on the stock is read from the model again, after the purchase.
    Column& column = ingredients_[static_cast<std::size_t>(ingredient)];
    Bump(column.count);
    // The timer is left out because KeepScreenUp refreshes it each frame in the states that show
    // it.
    UpdateIngredientInfo(ingredient, true, false, true);
    SpawnIngredientItemCollect(ingredient, column.buy->GetPosition(), 1.0f);
    const int state = State();
    if ((state == CHOOSE || state == INGREDIENTS) && shownRecipe_ != -1) {
        const int need = GetNeed(shownRecipe_, ingredient);
        // A purchase can turn the plate green: need 2 with the stock going from 1 to 2. At a need
        // of 0 the plate is hidden and left alone.
        if (need >= 1) SetRequiredPlate(ingredient, need);
    }
    LogAppEvent("Brain Cocktails - buy ingredient");
    PlaySound("buy");
}

void BrainCocktailsLayer::AddExtras(int extra) {
    if (!IsExtra(extra)) return;
    const auto j = static_cast<std::size_t>(extra);
    // Extras have one fixed limit per kind, not a count from the recipe.
    if (Bar().ExtrasOnStack[j] <= 0 || Bar().RecipeExtrasAdded[j] >= economy::kMaxExtrasOfOneKind) {
        PlaySound("disabled");
        return;
    }
    Games().AddExtrasToSelectedBrainCocktail(extra);
    Column& column = extras_[j];
    if (Bar().RecipeExtrasAdded[j] >= economy::kMaxExtrasOfOneKind) column.place->SetPicture(kPlaceDisabled);
    SpawnExtrasItemCollect(extra, cocktailPlace_->GetPosition(), 2.0f);
    UpdateExtrasInfo(extra, true, true);
    // The chance is asked for after the extra was added, so the new figure already includes it.
    chance_->SetString(fmt::format("{}%", Games().GetBrainCocktailDoublePuzzlePieceChance()));
    chance_->StopAllActions();
    chance_->SetScale(0.9f);
    // Returns to 0.6, the scale BuildExtrasTexts gave the number.
    chance_->Run(engine::EaseBackIn(engine::ScaleTo(kBumpSeconds, 0.6f)));
    ShowAddedToShaker(column);
    PlaySound("cocktail_add_ingredient");
}

void BrainCocktailsLayer::BuyExtras(int extra) {
    if (!IsExtra(extra)) return;
    if (!HasGoldForOne()) return;
    Games().BuyBrainCocktailExtras(extra, false);
    Column& column = extras_[static_cast<std::size_t>(extra)];
    Bump(column.count);
    UpdateExtrasInfo(extra, true, true);
    SpawnExtrasItemCollect(extra, column.buy->GetPosition(), 1.0f);
    LogAppEvent("Brain Cocktails - buy extras");
    PlaySound("buy");
}

void BrainCocktailsLayer::ShakeCocktail() {
    Games().ShakeBrainCocktail();
    // Starts the count that update compares with kShakeSeconds.
    shakeTime_ = 0.0f;
    actionButton_->SetVisible(false);
    SlideOutExtras();
    // Up and down, and a little tilt, for as long as the shake lasts.
    const float s = S();
    const Vec2 at = shaker_->GetPosition();
    // Ends a jump that is still running, so that just the two loops below act on the shaker.
    shaker_->StopAllActions();
    // The targets are fixed points around the starting position, so the shaker cannot wander off
    // however often this repeats.
    shaker_->Run(engine::RepeatForever(engine::Sequence(engine::MoveTo(0.05f, at + Vec2{0, 20 * s}),
                                                        engine::MoveTo(0.1f, at + Vec2{0, -20 * s}),
                                                        engine::MoveTo(0.05f, at + Vec2{0, 20 * s}))));
    // Runs beside the up and down movement. The turns of 3, -6 and 3 degrees add up to 0, so the
    // tilt does not build up from loop to loop.
    shaker_->Run(engine::RepeatForever(
        engine::Sequence(engine::RotateBy(0.2f, 3.0f), engine::RotateBy(0.2f, -6.0f), engine::RotateBy(0.2f, 3.0f))));
    PlaySound("cocktail_shake");
}

void BrainCocktailsLayer::ServeCocktail() {
    const engine::Size w = Window();
    // Worked out from the window and before leaving, because OnHide clears the nodes that stand
    // there. The bar is left first, and the model then serves the cocktail at this point.
    const engine::Vec2 point{w.width / 2, w.height - (306 * S() + Farm().GetContentDeltaY())};
    OnBack(false);
    Games().ServeBrainCocktail(point);
}

// Called when a stock changes from outside a tap here, possibly while the bar is closed; the next
// opening then reads the stock itself. A fall updates the number without the bump.
void BrainCocktailsLayer::OnIngredientCountChange(int ingredient, int delta, bool spawnPickup) {
    if (!IsIngredient(ingredient) || !cocktailPlace_) return;
    Column& column = ingredients_[static_cast<std::size_t>(ingredient)];
    if (delta > 0) {
        Bump(column.count);
        if (spawnPickup)
            SpawnIngredientItemCollect(ingredient, {column.picture->GetPosition().x, column.timerIcon->GetPosition().y},
                                       1.0f);
    }
    UpdateIngredientInfo(ingredient, true, false, true);
}

// Unlike the ingredients' version, this one sends up no pickup.
void BrainCocktailsLayer::OnExtrasCountChange(int extra, int delta) {
    if (!IsExtra(extra) || !cocktailPlace_) return;
    if (delta > 0) Bump(extras_[static_cast<std::size_t>(extra)].count);
    UpdateExtrasInfo(extra, true, true);
}

// --- Every frame ----------------------------------------------------------------------------------------------

void BrainCocktailsLayer::update(float dt) {
    if (cocktailPlace_) {
        const int state = State();
        // Waiting for the shaker to come to rest lets the jump for the last ingredient finish
        // before the row slides away. On reopening with a complete recipe, the same check moves on
        // at once.
        if (state == INGREDIENTS && shaker_->GetNumberOfRunningActions() == 0) {
            const int recipe = Bar().BrainCocktailRecipeSelected;
            // One ingredient that is short is enough to clear this; ingredients the recipe does
            // not use compare 0 with 0.
            bool done = true;
            for (int i = 0; i < kCocktailIngredients; ++i)
                done &= Bar().RecipeIngredientAdded[static_cast<std::size_t>(i)] ==
                        GetCocktailRecipeIngredientCount(recipe, i);
            if (done) {
                Games().SelectBrainCocktailRecipeExtras();
                RevealExtras();
                PlaySound("cocktail_ready_to_shake");
            }
        } else if (state == SHAKE) {
            // Counts only while the bar is open, since without cocktailPlace_ this part is not
            // reached.
            shakeTime_ += dt;
            if (shakeTime_ >= kShakeSeconds) {
                Games().BrainCocktailReady();
                RevealReadyCocktail();
                title_->SetString("Cocktail ready!");
                PlaySound("cocktail_ready");
            }
        }
        KeepScreenUp(dt);
    }
    OverlayLayer::update(dt);
}

// The refill timers count down, the gold icons ride on their pressed buttons, the glow turns.
void BrainCocktailsLayer::KeepScreenUp(float dt) {
    const float s = S();
    const int state = State();
    // The gold icon is a separate node on top of the button, so it has to be moved with it: 6
    // units up at rest, matching the label in PlaceBuyButton, and 6 down while pressed.
    const auto follow = [s](Column& column) {
        const float y = column.buy->GetPosition().y;
        column.goldIcon->SetPositionY(column.buy->IsSelected() ? y - 6 * s : y + 6 * s);
    };
    // Outside these states the ingredients are not followed, so in RevealExtras their gold icons
    // slide away by their own action. Skipping the timers also keeps them from being made visible
    // again.
    if (state == CHOOSE || state == INGREDIENTS) {
        for (int i = 0; i < kCocktailIngredients; ++i) {
            UpdateIngredientInfo(i, false, true, false);
            follow(ingredients_[static_cast<std::size_t>(i)]);
        }
    }
    // The extras are followed in every state, so during their slides the gold icons take their
    // height from the buttons.
    for (Column& column : extras_) follow(column);
    if (readyGlow_->IsVisible()) readyGlow_->SetRotation(readyGlow_->GetRotation() + kGlowTurn * dt);
}

// The flags pick the parts to refresh, so the call made each frame can limit itself to the timer.
// The column's nodes must exist.
void BrainCocktailsLayer::UpdateIngredientInfo(int ingredient, bool label, bool timer, bool buyButton) {
    const auto i = static_cast<std::size_t>(ingredient);
    Column& column = ingredients_[i];
    const int stock = Bar().IngredientOnStack[i];
    if (label) column.count->SetString(std::to_string(stock));
    if (timer) {
        // A full stock does not grow, so it shows no countdown.
        const bool full = stock >= kCocktailStockMax;
        column.timerIcon->SetVisible(!full);
        column.timerLabel->SetVisible(!full);
        const double left = economy::kIngredientRegrowSeconds - Bar().IngredientProgress[i];
        const auto text = [left] { return FormatTimeTextHM(static_cast<float>(left)) + " to +1"; };
        // The icon and the text stand centred together over the column, placed again when the text changes.
        if (!full && column.timerClock.Show(*column.timerLabel, left, text)) {
            // The label's width is taken with its scale, the icon's as it is. An icon of 30, a gap
            // of 10 and a text 160 wide at scale 0.5 make 120, so the pair reaches from x - 60 to
            // x + 60.
            const float c = column.timerIcon->GetContentSize().width + 10 * S() +
                            column.timerLabel->GetContentSize().width * column.timerLabel->GetScaleX();
            const float x = column.place->GetPosition().x;
            column.timerIcon->SetPositionX(x - c / 2);
            column.timerLabel->SetPositionX(x + c / 2);
        }
    }
    if (buyButton) {
        // Nothing can be bought at the maximum. The gold icon is not part of the button and has to
        // be dimmed separately.
        column.buy->SetEnabled(stock < kCocktailStockMax);
        column.goldIcon->SetOpacity(stock < kCocktailStockMax ? 255 : kDimmedGoldIcon);
    }
}

void BrainCocktailsLayer::UpdateExtrasInfo(int extra, bool label, bool buyButton) {
    const auto j = static_cast<std::size_t>(extra);
    Column& column = extras_[j];
    const int stock = Bar().ExtrasOnStack[j];
    if (label) column.count->SetString(std::to_string(stock));
    if (buyButton) {
        column.buy->SetEnabled(stock < kCocktailStockMax);
        column.goldIcon->SetOpacity(stock < kCocktailStockMax ? 255 : kDimmedGoldIcon);
    }
}

// Puts the glass of the chosen recipe where the shaker stands. With an unknown recipe it does
// nothing, so cocktail_ may still be null afterwards.
void BrainCocktailsLayer::CreateCocktailSprite() {
    const cocktails::RecipeLook* look = cocktails::GetRecipeLook(Bar().BrainCocktailRecipeSelected);
    if (!look) return;
    // Keeps a second call from leaving two glasses on the bar.
    if (cocktail_) cocktail_->RemoveFromParent();
    auto sprite = engine::Sprite::Create(std::string(look->picture));
    sprite->SetAnchorPoint(look->pictureAnchor);
    sprite->SetPosition(shaker_->GetPosition());
    // The pointer is kept before the move gives the sprite to the layer.
    cocktail_ = sprite.get();
    AddChild(std::move(sprite), kZShaker);
}

// The index is used unchecked; the callers test it with IsIngredient first.
void BrainCocktailsLayer::SpawnIngredientItemCollect(int ingredient, Vec2 point, float speed) {
    Farm().SpawnItemCollect(this, point, "+1", std::string(kIngredientLooks[static_cast<std::size_t>(ingredient)].icon),
                            engine::Color3B::White(), 1.0f, speed, 1.0f, {0.0f, 1.0f});
}

void BrainCocktailsLayer::SpawnExtrasItemCollect(int extra, Vec2 point, float speed) {
    Farm().SpawnItemCollect(this, point, "+1", std::string(kExtraLooks[static_cast<std::size_t>(extra)].icon),
                            engine::Color3B::White(), 1.0f, speed, 1.0f, {0.0f, 1.0f});
}

// --- Effects --------------------------------------------------------------------------------------------------

void BrainCocktailsLayer::PopIn(engine::Node* node) {
    // Ends at scale 1 whatever the node had before, so it suits only nodes that rest at that size.
    // Stopping earlier actions keeps an old shrink from hiding the node again.
    node->SetVisible(true);
    node->StopAllActions();
    node->SetScale(0.0f);
    node->Run(engine::EaseBackOut(engine::ScaleTo(kPopSeconds, 1.0f)));
}

// A stock number that changed.
void BrainCocktailsLayer::Bump(engine::Node* node) {
    // Meant for the stock numbers, which rest at 0.8; other nodes would be left at the wrong size.
    node->StopAllActions();
    node->SetScale(1.2f);
    node->Run(engine::ScaleTo(0.5f, 0.8f));
}

// The ingredients sink away, the extras rise in their place, with the shake button.
void BrainCocktailsLayer::RevealExtras() {
    const float s = S();
    // The distance takes the top edge of a place down to the window's bottom: centred at 280 and
    // 300 high, it moves by 430.
    const float d = ingredients_[0].place->GetPosition().y + ingredients_[0].place->GetContentSize().height / 2;
    for (Column& column : ingredients_) {
        // The required plates are not in the list, since AddIngredient has already shrunk and
        // hidden them. These nodes are moved out of view, not hidden.
        for (engine::Node* node :
             std::initializer_list<engine::Node*>{column.place, column.count, column.name, column.picture, column.buy,
                                                  column.goldIcon, column.timerIcon, column.timerLabel})
            node->Run(engine::MoveBy(kSlideSeconds, {0, -d}));
    }
    const float e = extras_[0].place->GetPosition().y + extras_[0].place->GetContentSize().height / 2;
    const float buyY = kBuyY * s + Farm().GetContentDeltaY();
    for (Column& column : extras_) {
        // Back to the resting height first, because an earlier SlideOutExtras may have left this
        // button below the window and the offset next is taken from where it stands.
        column.buy->SetPositionY(buyY);
        for (engine::Node* node : std::initializer_list<engine::Node*>{column.place, column.count, column.name,
                                                                       column.picture, column.goldIcon, column.buy}) {
            node->SetVisible(true);
            // Each node is lowered by e and later raised by the same e, so it ends where
            // BuildColumn put it. The delay lets the ingredients leave first, so the change takes
            // two slides, 0.6 seconds.
            node->SetPositionY(node->GetPosition().y - e);
            node->Run(engine::Sequence(engine::DelayTime(kSlideSeconds), engine::MoveBy(kSlideSeconds, {0, e})));
        }
    }
    actionButton_->SetLabelText("SHAKE!");
    actionButton_->SetPosition({Window().width / 2, Window().height / 2 - 50 * s});
    PopIn(actionButton_);
    for (engine::Label* label : {extrasInfo_, chanceTitle_, chance_}) {
        label->SetVisible(true);
        // The fade starts from nothing; without this the texts would be seen at full strength
        // first.
        label->SetOpacity(0);
        label->Run(engine::FadeIn(kSlideSeconds));
    }
}

// Moves the extras down by the same distance RevealExtras used to raise them, which takes the
// places just below the window.
void BrainCocktailsLayer::SlideOutExtras() {
    const float e = extras_[0].place->GetPosition().y + extras_[0].place->GetContentSize().height / 2;
    for (Column& column : extras_) {
        for (engine::Node* node : std::initializer_list<engine::Node*>{column.place, column.count, column.name,
                                                                       column.picture, column.buy, column.goldIcon})
            node->Run(engine::MoveBy(kSlideSeconds, {0, -e}));
    }
    for (engine::Label* label : {extrasInfo_, chanceTitle_, chance_}) {
        // A fade in may still be running after a quick tap on the shake button and would work
        // against the fade out.
        label->StopAllActions();
        label->Run(engine::FadeOut(kSlideSeconds));
    }
}

void BrainCocktailsLayer::RevealReadyCocktail() {
    // The shaking loops never end by themselves, so they are stopped here.
    shaker_->StopAllActions();
    shaker_->SetVisible(false);
    actionButton_->SetLabelText("SERVE COCKTAIL!");
    // The same text and place as in ApplyBrainCocktailStateOnShow, so the ready bar looks alike
    // whether reached here or by reopening; change both together.
    actionButton_->SetPosition({Window().width / 2, Window().height / 2 - 200 * S()});
    PopIn(actionButton_);
    PopIn(readyGlow_);
    CreateCocktailSprite();
    if (cocktail_) PopIn(cocktail_);
}
