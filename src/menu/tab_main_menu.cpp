/*
 * Builds the rows of a main menu page, places them on a scrolling layer and hides those out of
 * view. Pitch, margins and content length are worked out from the type of the first row, so rows
 * of different kinds must not share a page. A new row is handed to the layer node while items_
 * keeps a raw pointer, and the size of items_ at that moment gives the row its place. Adding or
 * removing rows sets rowsChanged_, which makes the next update test visibility again. Plain rows
 * get their texts first, then badges and disabled states taken from the game's state.
 */
#include "menu/tab_main_menu.h"

#include <array>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "features/pets/pet.h"
#include "menu/main_menu_farm.h"
#include "menu/main_menu_layer.h"
#include "menu/tab_item.h"
#include "menu/tab_item_achievement.h"
#include "menu/tab_item_babe.h"
#include "menu/tab_item_non_regular_zombie.h"
#include "menu/tab_item_settings.h"
#include "menu/tab_item_zombie.h"
#include "model/catalogue/purchasable.h"
#include "model/game_model.h"
#include "toolkit/my_menu_item.h"

namespace {

// A plain row's pitch and first position; the other kinds scale them.
constexpr float kBasePitch = 396.0f;
// Measured from the window's left edge to the first row's position, before scaling by S().
// GetLayerSize takes a plain row as centred there, so a width of 372 leaves a margin of 220 - 186
// = 34.
constexpr float kBaseStart = 220.0f;
constexpr float kPlainRowWidth = 372.0f;
constexpr float kNonRegularZombieRowWidth = 505.0f;
constexpr float kRowY = 510.0f;
constexpr float kBabeRowY = 360.0f;
constexpr float kSettingsTopY = 560.0f;
constexpr float kSettingsBottomY = 230.0f;
constexpr float kAchievementRowWidth = 1234.0f;
constexpr float kAchievementPitch = 151.9848f;

// These are factors on kBasePitch and kBaseStart, not lengths: a zombie row has a pitch of 1.3 *
// 396 = 514.8 and starts at 1.08 * 220 = 237.6. The add methods place rows with them and GetLayout
// measures with them, so both must go on using the same constants.
constexpr float kZombiePitch = 1.3f, kZombieStart = 1.08f;
constexpr float kNonRegularPitch = 1.4f, kNonRegularStart = 1.18f;
constexpr float kSettingsPitch = 0.75f, kSettingsStart = 0.6f;
constexpr float kBabePitch = 2.94f, kBabeStart = 0.1f;
// Must match kAchievementPitch: 0.3838 * 396 = 151.9848. Rows are placed with the length and
// measured with the factor, so changing one alone makes the scroll length disagree with the rows.
constexpr float kAchievementPitchFactor = 0.3838f;

// One below the label's level, so that a text placed on a picture is drawn over it.
constexpr int kZInfo = 96;
constexpr int kZInfoLabel = 97;
constexpr std::uint8_t kDarkStarOpacity = 100;

// Swaps every occurrence of a word. The word must not be empty, because an empty one is found at
// every position.
std::string Replace(std::string text, const std::string& word, const std::string& by) {
    // The search goes on behind the inserted text, so a replacement that contains the word itself,
    // such as "chicken" for "chicken", does not loop forever.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
    return text;
}

// Targets count from 0 and the player's plot numbers from 1, so target 0 reads "1".
std::string Plot(int target) { return std::to_string(target + 1); }

// An upgrade's picture and sentence.
std::pair<std::string, std::string> UpgradeLook(const Upgrade& upgrade) {
    // kAllPlots is a marker, not an index. The kinds that can hold it pick a sentence without a
    // plot number; Automate and InstaSpawn print the target in any case and so need a real plot.
    const bool all = upgrade.target == kAllPlots;
    const std::string value = std::to_string(upgrade.value);
    switch (upgrade.kind) {
        case UpgradeType::Automate:
            return {"ui_item_automate.png", "Automate zombie #" + Plot(upgrade.target) + " virus production"};
        case UpgradeType::ProductionMultiplier:
            return {all ? "ui_item_production_all.png" : "ui_item_production.png",
                    all ? "All virus production X" + value
                        : "Zombie #" + Plot(upgrade.target) + " virus production X" + value};
        case UpgradeType::ProductionTimeHalved:
            return {"ui_item_speed.png",
                    all ? "Cut all virus production times by -50%"
                        : "Cut zombie #" + Plot(upgrade.target) + " virus production time by -50%"};
        case UpgradeType::SmarterHeads:
            return {"ui_item_smarter_heads.png", value + "% smarter heads"};
        case UpgradeType::InstaSpawn:
            return {"ui_item_instaspawn.png", "Insta spawn " + value + " zombies on plot #" + Plot(upgrade.target)};
        case UpgradeType::TimeSkip5Hours:
            return {"ui_item_timeskip1.png", "Get 5 hours worth of viruses instantly!"};
        case UpgradeType::TimeSkip1Day:
            return {"ui_item_timeskip2.png", "Get 1 day worth of viruses instantly!"};
        case UpgradeType::TimeSkip8Days:
            return {"ui_item_timeskip3.png", "Get 8 days worth of viruses instantly!"};
        case UpgradeType::InstaSacrifice:
            return {"ui_item_instaharvest.png", "Sacrifice now and keep your zombies!"};
        case UpgradeType::OpenZombox:
            return {"ui_item_zombox.png", "Unclaimed zomboxes."};
        case UpgradeType::ZomboxForVideo:
            return {"ui_item_zombox.png", "Watch a video ad and get a zombox."};
        case UpgradeType::OneZombox:
            return {"ui_item_zombox.png", "Get 1 zombox."};
        case UpgradeType::ThreeZomboxes:
            return {"ui_item_zombox.png", "Get 3 zomboxes."};
        case UpgradeType::UniqueZombox:
            return {"ui_item_zombox.png", "Get a unique zombox!"};
        case UpgradeType::ZomboxForViruses:
            return {"ui_item_zombox.png", "Exchange viruses for zomboxes!"};
    }
    // Reached only by a kind without a case above; the row then gets neither picture nor sentence.
    return {};
}

// A range test on the enum's order: the zombox kinds have to stay next to each other, with
// OpenZombox first and ZomboxForViruses last. A new zombox kind belongs between them.
bool IsZomboxOffer(UpgradeType kind) {
    return kind >= UpgradeType::OpenZombox && kind <= UpgradeType::ZomboxForViruses;
}

// The row takes over the label, and the returned pointer is only a handle to it. The position is
// relative to the row, so the label scrolls along with it.
engine::Label* AddInfoLabel(TabItem* row, const std::string& text, engine::Vec2 position, float scale,
                            const char* font = "font.fnt", int z = kZInfoLabel) {
    auto label = engine::Label::CreateWithBMFont(text, font);
    label->SetPosition(position);
    label->SetScale(scale);
    return row->Add(std::move(label), z);
}

engine::Sprite* AddInfoPicture(TabItem* row, const char* name, engine::Vec2 position) {
    auto picture = engine::Sprite::Create(name);
    picture->SetPosition(position);
    return row->Add(std::move(picture), kZInfo);
}

}  // namespace

// Keeps plain pointers to the model, the farm and the farm menu, so all three must outlive the
// page. They are set before initWithParams runs, and a failed init gives null instead of a
// half-built page.
std::shared_ptr<TabMainMenu> TabMainMenu::create(GameModel& model, FarmScreen& farm, MainMenuFarm& menuFarm,
                                                 MainMenuTab page) {
    auto tab = std::make_shared<TabMainMenu>();
    tab->model_ = &model;
    tab->farm_ = &farm;
    tab->menuFarm_ = &menuFarm;
    return tab->initWithParams(page) ? tab : nullptr;
}

bool TabMainMenu::initWithParams(int page) {
    if (!Tab::initWithParams(page)) return false;
    shareItem_ = nullptr;
    return true;
}

// Showing the page again drops a pending share, so OnSocialShareDone ignores a result that comes
// in later.
void TabMainMenu::Show() {
    shareItem_ = nullptr;
    Tab::Show();
}

void TabMainMenu::update(float dt) {
    Tab::update(dt);
    ShowRowsInWindow();
}

void TabMainMenu::ShowRowsInWindow() {
    const float position = GetLayerPosition();
    // An exact float comparison is enough here: it only asks whether the layer has moved at all
    // since the last pass. While the page rests, the loop over the rows is skipped.
    if (!rowsChanged_ && position == rowsShownAt_) return;
    rowsChanged_ = false;
    rowsShownAt_ = position;
    // The clipping would hide the rows outside all the same, but only after every picture of theirs was drawn. A
    // row counts as in the window while any part of it, its glow and its pop included, may reach into it.
    const Layout layout = GetLayout();
    // One pitch plus one row width to either side of the row's position. It is deliberately
    // generous, since a row hidden too early would visibly vanish at the edge.
    const float reach = layout.pitchFactor * kBasePitch * S() + layout.width;
    const engine::Rect clip = GetClipRectangle();
    const bool vertical = GetScrollDirection() == kVertical;
    // Rows are placed in the layer's coordinates and the clip is not, so the layer's offset is
    // taken off the window's edges. With the clip at 0, a width of 1000 and the layer at -500, the
    // window covers 500 to 1500. A plain row at 220 with a reach of 396 + 372 = 768 gets to 988
    // and stays visible.
    const float low = (vertical ? clip.origin.y : clip.origin.x) - position;
    const float high = low + (vertical ? clip.size.height : clip.size.width);
    for (TabItem* row : items_) {
        const float at = vertical ? row->GetPosition().y : row->GetPosition().x;
        row->SetVisible(at + reach >= low && at - reach <= high);
    }
}

float TabMainMenu::GetLayerMaxOutDist() { return kMaxOutDist * S(); }
float TabMainMenu::GetLayerScrollSpeed() { return kScrollSpeed * S(); }

MainMenuLayer* TabMainMenu::GetWindow() const { return dynamic_cast<MainMenuLayer*>(GetParent()); }

// --- Layout -----------------------------------------------------------------------------------------------

TabMainMenu::Layout TabMainMenu::GetLayout() const {
    // The first row speaks for the whole page. On an empty page the null pointer fails each cast
    // below, and the plain layout is returned.
    const TabItem* first = items_.empty() ? nullptr : items_.front();
    if (dynamic_cast<const TabItemZombie*>(first)) return {kZombiePitch, kZombieStart, kPlainRowWidth};
    if (dynamic_cast<const TabItemNonRegularZombie*>(first))
        return {kNonRegularPitch, kNonRegularStart, kNonRegularZombieRowWidth};
    if (dynamic_cast<const TabItemSettings*>(first)) return {kSettingsPitch, kSettingsStart, kPlainRowWidth};
    if (const auto* babe = dynamic_cast<const TabItemBabe*>(first)) return {kBabePitch, kBabeStart, babe->GetWidth()};
    // Achievement rows are stacked downwards, so their "width" along the scroll axis is the
    // holder's height. A row without a holder counts as 0.
    if (dynamic_cast<const TabItemAchievement*>(first))
        return {kAchievementPitchFactor, 0.0f, first->GetHolder() ? first->GetHolder()->GetContentSize().height : 0.0f};
    return {1.0f, 1.0f, kPlainRowWidth};
}

// Settings rows stand in columns of two.
int TabMainMenu::CountLayoutUnits() const {
    // Rounds up, so a half-filled last column still counts: 5 settings rows make 3 columns.
    const int count = GetItemCount();
    if (!items_.empty() && dynamic_cast<const TabItemSettings*>(items_.front())) return (count + 1) / 2;
    return count;
}

// Length of the content along the scroll direction; FocusTabItem takes its furthest scroll
// position from it.
float TabMainMenu::GetLayerSize() {
    // Has to come before the calls to front() below, which are undefined on an empty list.
    if (items_.empty()) return 0.0f;
    const Layout layout = GetLayout();
    const float s = S();
    const float n = float(CountLayoutUnits());
    const float pitch = layout.pitchFactor * kBasePitch * s;
    const float start = layout.startFactor * kBaseStart * s;
    const float a = layout.width;
    // n rows and the n - 1 gaps between them. At scale 1, three plain rows give 372 * 3 + 24 * 2 =
    // 1164.
    const float length = a * n + (pitch - a) * (n - 1.0f);
    // A babe page adds its whole start distance at both ends, without taking off half a row as the
    // centred kinds do.
    if (dynamic_cast<const TabItemBabe*>(items_.front())) return length + 2.0f * start;
    if (dynamic_cast<const TabItemAchievement*>(items_.front())) return length;
    // The start distance reaches to a row's middle, so half a width is taken off to get the
    // margin. For the three plain rows: 1164 + 2 * (220 - 186) = 1232.
    return length + 2.0f * (start - a / 2.0f);
}

// Places one row at the end of the page; x0 and pitch come in already scaled, y does not. A null
// row leaves the page as it was and gives null.
TabItem* TabMainMenu::AddItem(std::shared_ptr<TabItem> row, float x0, float pitch, float y) {
    if (!row) return nullptr;
    const engine::Rect clip = GetClipRectangle();
    // The count before push_back is the new row's index, so the position must be set first. The
    // third plain row at scale 1 stands at 220 + 2 * 396 = 1012 from the window's left edge.
    row->SetPosition(clip.origin.x + x0 + pitch * float(items_.size()), clip.origin.y + y * S());
    // The layer node takes over the row; the raw pointer is taken from its result because row is
    // empty after the move.
    TabItem* raw = GetLayerNode()->Add(std::move(row));
    items_.push_back(raw);
    rowsChanged_ = true;
    return raw;
}

// Start and pitch repeat what GetLayout returns for this kind. If they differed, the scroll length
// and the visibility test would no longer fit the rows.
TabItem* TabMainMenu::AddItemZombie(int index) {
    const float s = S();
    return AddItem(TabItemZombie::create(*model_, *farm_, index), kZombieStart * kBaseStart * s,
                   kZombiePitch * kBasePitch * s, kRowY);
}

TabItem* TabMainMenu::AddItemNonRegularZombie(int type, int index) {
    const float s = S();
    return AddItem(TabItemNonRegularZombie::create(*model_, *farm_, type, index), kNonRegularStart * kBaseStart * s,
                   kNonRegularPitch * kBasePitch * s, kRowY);
}

TabItem* TabMainMenu::AddItemBabe(BabeItem* babe) {
    const float s = S();
    return AddItem(TabItemBabe::create(*model_, *farm_, babe), kBabeStart * kBaseStart * s, kBabePitch * kBasePitch * s,
                   kBabeRowY);
}

TabItem* TabMainMenu::AddItemSettings(int id, const std::string& image, const std::string& text) {
    auto row = TabItemSettings::create(*model_, *farm_, id, image, text);
    if (!row) return nullptr;
    const float s = S();
    const engine::Rect clip = GetClipRectangle();
    // Even counts start a new column at the top, odd ones fill its lower place. The fourth row,
    // with count 3, lands in column 1 at the bottom: x = 0.6 * 220 + 0.75 * 396 = 429, y = 230,
    // before scaling.
    const int count = GetItemCount();
    // Two rows to a column.
    const int column = count / 2;
    row->SetPosition(clip.origin.x + (kSettingsStart * kBaseStart + kSettingsPitch * kBasePitch * float(column)) * s,
                     clip.origin.y + (count % 2 == 0 ? kSettingsTopY : kSettingsBottomY) * s);
    TabItem* raw = GetLayerNode()->Add(std::move(row));
    items_.push_back(raw);
    rowsChanged_ = true;
    return raw;
}

TabItem* TabMainMenu::AddItemAchievement(int group, int tag) {
    auto row = TabItemAchievement::create(*model_, *farm_, group, tag);
    if (!row) return nullptr;
    const float s = S();
    const engine::Rect clip = GetClipRectangle();
    // Centred across the window and stacked down from its top edge, so later rows get a smaller y.
    // The third row stands 2 * 151.9848 = 303.97 units below the top, before scaling.
    row->SetPosition(clip.origin.x + (clip.size.width - kAchievementRowWidth * s) * 0.5f,
                     clip.origin.y + clip.size.height - kAchievementPitch * s * float(items_.size()));
    TabItem* raw = GetLayerNode()->Add(std::move(row));
    items_.push_back(raw);
    rowsChanged_ = true;
    return raw;
}

// Detaches the rows before the list is cleared, while their pointers are still at hand. Row
// pointers taken earlier, from GetItem for example, must not be used after this.
void TabMainMenu::RemoveAllItems() {
    for (TabItem* row : items_) row->RemoveFromParent();
    items_.clear();
    rowsChanged_ = true;
    // A share still under way has lost its row; its result is ignored.
    shareItem_ = nullptr;
    ResetScrollState();
}

TabItem* TabMainMenu::GetItem(int index) const {
    return index >= 0 && index < GetItemCount() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

// Scrolls so that the row comes near the middle of the screen, without leaving the content's ends.
void TabMainMenu::FocusTabItem(int index, bool animate) {
    // Also makes sure that the list is not empty, which the calls to front() below rely on.
    if (index < 0 || index >= GetItemCount()) return;
    const Layout layout = GetLayout();
    const float s = S();
    const float pitch = layout.pitchFactor * kBasePitch * s;
    const float start = layout.startFactor * kBaseStart * s;
    // Settings and achievement rows are placed with the plain row's factors here.
    const bool plainFactors =
        dynamic_cast<const TabItemSettings*>(items_.front()) || dynamic_cast<const TabItemAchievement*>(items_.front());
    const float p = plainFactors ? kBasePitch * s : pitch;
    const float st = plainFactors ? kBaseStart * s : start;
    const float halfScreen = engine::Director::Get().GetDesignSize().width / 2.0f;
    const float d = GetClipRectangle().origin.x + st + float(index) * p + p / 2.0f - halfScreen;
    const float end = GetLayerSize() - GetClipRectangle().size.width;
    // Scrolling forward moves the layer to negative x, hence the sign. At scale 1, with the clip
    // at 0 and half a screen of 600, plain row 2 gives d = 220 + 792 + 198 - 600 = 610. The layer
    // goes to -610, or to -end if the content ends earlier.
    const float target = d < 0.0f ? 0.0f : (d > end ? -end : -d);
    if (animate)
        AutoScrollTo(target);
    else
        GetLayerNode()->SetPositionX(target);
}

// --- Plain rows -------------------------------------------------------------------------------------------

TabItemParams TabMainMenu::GetItemParams(Purchasable* item) const {
    // Fills picture and sentence from the item's type, then the button from its currency. The item
    // must not be null; AddItem checks that before calling.
    TabItemParams params;
    auto* upgrade = dynamic_cast<Upgrade*>(item);
    if (upgrade) {
        std::tie(params.icon, params.description) = UpgradeLook(*upgrade);
    } else if (auto* pet = dynamic_cast<PetItem*>(item)) {
        // A kind outside the name table falls back to entry 0, so the lookup stays within its
        // bounds.
        const int kind = pet->kind >= 0 && pet->kind < kPetKinds ? pet->kind : 0;
        const std::string word = kPetNames[kind];
        if (pet->IsOwned()) {
            params.icon = "ui_pet_" + word + ".png";
            params.description = Replace(
                "Ranked up chicken can grow bigger. The bigger the chicken, the greater the infectious cells bonus!",
                "chicken", word);
            params.buttonPrefix = "Rank up";
        } else {
            params.icon = "ui_pet_" + word + "_silhouette.png";
            params.description = "You can't use this pet because it's locked.";
            params.buttonPrefix = "Unlock";
        }
    }
    const bool video = upgrade && upgrade->kind == UpgradeType::ZomboxForVideo;
    switch (item->currency) {
        case Currency::None:
            params.buttonText = video ? "Watch ad" : "Claim";
            break;
        case Currency::Viruses:
            // Besides making texts, this writes the current exchange price into the item itself.
            // AddItem compares item->price with the wallet afterwards, so it has to call
            // GetItemParams first.
            if (upgrade && upgrade->kind == UpgradeType::ZomboxForViruses)
                item->price = model_->GetExchangeVirusForZomboxPrice();
            params.buttonText = GameManager::FormatBigNumberTextShortWithPostfix(item->price, false, true);
            params.buttonIcon = "btn_icon_virus.png";
            break;
        case Currency::ZombieHeads:
            params.buttonText = GameManager::FormatBigNumberTextShortWithPostfix(item->price, true, true);
            params.buttonIcon = "btn_icon_head.png";
            break;
        case Currency::Gold:
            // A gold price below 1 leaves the text empty and shows just the icon.
            if (item->goldPrice >= 1) params.buttonText = std::to_string(item->goldPrice);
            params.buttonIcon = "btn_icon_gold.png";
            break;
    }
    // Stands after the switch so that the video icon wins over one set for the currency.
    if (video) params.buttonIcon = "btn_icon_videoad.png";
    return params;
}

namespace {

// The heads an instant sacrifice would give; none while a plot lies in ruins.
void AddInstaSacrificeInfo(TabItem* row, const GameModel& model, const MainMenuFarm& menuFarm) {
    const engine::BigNumber heads = model.CalcSacrificeZombieHeads();
    // The button is disabled, but the amount below is still shown, even when it is zero.
    if (menuFarm.IsSomeZombiePlotRIP() || heads.IsZero()) row->MenuItemSetEnabled(false);
    AddInfoLabel(row, GameManager::FormatBigNumberTextShortWithPostfix(heads, true, true), {0.0f, -100.0f}, 0.7f,
                 "font_outlined.fnt", kZInfo);
}

void AddUniqueZomboxInfo(TabItem* row, bool canClaim) {
    if (!canClaim) row->MenuItemSetEnabled(false);
    // The picture's position is reused for the two words: "unique" ends up at y = -130 + 20 = -110
    // and "part" at -150.
    const engine::Vec2 at = AddInfoPicture(row, "ui_item_zombox_info_big.png", {50.0f, -130.0f})->GetPosition();
    AddInfoLabel(row, "unique", at + engine::Vec2{0.0f, 20.0f}, 0.6f);
    AddInfoLabel(row, "part", at - engine::Vec2{0.0f, 20.0f}, 0.6f);
}

// How many zomboxes the offer gives, or for opening, how many wait unopened.
void AddZomboxInfo(TabItem* row, UpgradeType kind, const GameState& state, bool canClaim) {
    const engine::Vec2 at = AddInfoPicture(row, "ui_item_zombox_info_small.png", {70.0f, -120.0f})->GetPosition();
    // The default covers the single, the video and the virus offers; only opening and the pack of
    // three replace it.
    std::string text = "+1";
    if (kind == UpgradeType::OpenZombox) {
        text = std::to_string(state.progress.UnclaimedZomboxCount);
        // With nothing waiting there is nothing to open. This check and the one on canClaim each
        // disable the button on their own.
        if (state.progress.UnclaimedZomboxCount == 0) row->MenuItemSetEnabled(false);
    } else if (kind == UpgradeType::ThreeZomboxes) {
        text = "x3";
    }
    AddInfoLabel(row, text, at, 0.7f);
    if (!canClaim) row->MenuItemSetEnabled(false);
    if (kind == UpgradeType::ZomboxForVideo) row->MenuItemSetTextScale(0.6f);
}

void AddUpgradeInfo(TabItem* row, const Upgrade& upgrade, const GameModel& model, const MainMenuFarm& menuFarm) {
    const GameState& state = model.State();
    const bool canClaim = model.CanClaimZombox(-1);
    switch (upgrade.kind) {
        case UpgradeType::InstaSacrifice:
            AddInstaSacrificeInfo(row, model, menuFarm);
            break;
        case UpgradeType::UniqueZombox:
            AddUniqueZomboxInfo(row, canClaim);
            break;
        case UpgradeType::OpenZombox:
        case UpgradeType::ZomboxForVideo:
        case UpgradeType::OneZombox:
        case UpgradeType::ThreeZomboxes:
        case UpgradeType::ZomboxForViruses:
            AddZomboxInfo(row, upgrade.kind, state, canClaim);
            break;
        default:
            break;
    }
    // Applies to all zombox kinds alike, whichever badge the switch added.
    if (IsZomboxOffer(upgrade.kind)) row->SetupAsZombieBox();
}

// A pet not yet owned shows as a shadow; an owned one shows its rank in stars.
void AddPetLook(TabItem* row, const PetItem& pet) {
    if (!pet.IsOwned()) {
        // Returns before the stars, so a locked pet shows no rank at all.
        row->SetItemIconColor(engine::Color3B::Black());
        return;
    }
    for (int j = 0; j < PetItem::kTopRank; ++j) {
        auto star = engine::Sprite::Create("star.png");
        // Stars stand 50 units apart with the third in the middle: j = 0 is at -100, j = 2 at 0.
        // With rank 3, stars 0 to 2 are lit and the others dimmed.
        star->SetPosition(50.0f * float(j - 2), -160.0f);
        if (j < pet.rank)
            star->SetColor(kLitStar);
        else
            star->SetOpacity(kDarkStarOpacity);
        row->Add(std::move(star), 94);
    }
}

}  // namespace

// Makes a complete plain row: texts, row, link to the item, then whatever may disable its button.
// The checks only ever disable, so a later one cannot undo an earlier one.
TabItem* TabMainMenu::AddItem(Purchasable* item) {
    if (!item) return nullptr;
    const TabItemParams params = GetItemParams(item);
    const float s = S();
    TabItem* row = AddItem(TabItem::create(*model_, *farm_, params.icon, params.description, params.buttonText,
                                           params.buttonIcon, params.buttonPrefix),
                           kBaseStart * s, kBasePitch * s, kRowY);
    if (!row) return nullptr;
    // Ties the row to its item. Buying, bragging and the celebration after a purchase all find the
    // item or the row through this link.
    row->SetPurchasable(item);
    const GameState& state = model_->State();
    // Only viruses and heads are checked here. A gold item the player can't afford keeps its
    // button, because Buy answers that press with the not-enough-gold screen.
    if (item->currency == Currency::Viruses && state.wallet.Viruses < item->price) row->MenuItemSetEnabled(false);
    if (item->currency == Currency::ZombieHeads && state.wallet.ZombieHeads < item->price)
        row->MenuItemSetEnabled(false);
    if (const auto* upgrade = dynamic_cast<const Upgrade*>(item)) {
        AddUpgradeInfo(row, *upgrade, *model_, *menuFarm_);
    } else if (const auto* pet = dynamic_cast<const PetItem*>(item)) {
        AddPetLook(row, *pet);
    }
    return row;
}
