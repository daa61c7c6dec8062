/*
 * Shows the world map on which the player spends infectious cells, continent by continent, and the
 * list of world infection levels that can be opened over it. The buttons are made once with the
 * menu; the rest is built in OnShow and its pointers are cleared in OnHide, so the update methods
 * need a built screen. Pressing a continent changes the model through the game's rules, after
 * which the buttons, the counts and the level bar are read afresh from the model. A level-up also
 * starts a popup and a countdown, which update() runs down to show the gold.
 */
#include "minigames/map/infection_map_layer.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "minigames/map/infection_rules.h"
#include "model/economy/infection.h"
#include "model/game_model.h"
#include "toolkit/my_menu_item.h"

namespace {

using engine::Vec2;

// Both offsets are in design units and are multiplied by the screen scale where they are used.
struct Continent {
    const char* name;
    const char* map;
    Vec2 corner;  // the map's lower-left corner from the screen centre
    Vec2 button;  // the button's centre from the screen centre
};
// The row's index is the continent's number throughout: in the button tags, the model's infected
// counts and the population lookup. Another order would put a name and map on another continent's
// figures.
constexpr std::array<Continent, kContinents> kContinentTable{{
    {"NORTH AMERICA", "map_northamerica.png", {-1024, -161}, {-666, 32}},
    {"SOUTH AMERICA", "map_southamerica.png", {-540, -566}, {-444, -494}},
    {"EUROPE", "map_europe.png", {-146, 16}, {30, 86}},
    {"AFRICA", "map_africa.png", {-174, -421}, {102, -312}},
    {"ASIA", "map_asia.png", {74, -258}, {716, 18}},
    {"AUSTRALIA", "map_australia.png", {574, -470}, {710, -510}},
}};

constexpr int kZOcean = 91;
constexpr engine::Color3B kGreen{0, 254, 12};
constexpr engine::Color3B kYellow{251, 254, 0};
constexpr engine::Color3B kLevelNameColour{110, 209, 255};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kPopupGlow{0, 159, 233};
// Seconds from the level-up to its gold pick-up. The popup takes 2 seconds to arrive, rests for 1
// and shrinks for 0.5, so the gold rises while it is still resting.
constexpr float kLevelUpGoldDelay = 2.75f;
constexpr engine::Color3B kInfectedColour{204, 231, 160};
constexpr engine::Color3B kWorldColour{253, 223, 109};
constexpr std::uint8_t kListBackdropOpacity = 220;
constexpr int kZList = 103;
constexpr int kZListNumber = 104;
constexpr int kLevelsPerColumn = 6;

// The division is done in double because populations are too large for a float to hold exactly;
// just the share is narrowed. An empty population counts as 0 rather than dividing by zero.
float ShareOf(std::uint64_t infected, std::uint64_t population) {
    return population ? static_cast<float>(static_cast<double>(infected) / static_cast<double>(population)) : 0.0f;
}

}  // namespace

engine::Vec2 InfectionMapLayer::GetContinentButtonCenter(int continent) {
    // An unknown continent gives the zero point, which is the window's corner and not its centre.
    if (continent < 0 || continent >= kContinents) return {};
    return WindowCentre() + kContinentTable[static_cast<std::size_t>(continent)].button * S();
}

void InfectionMapLayer::CreateMenuItems(MenuItems& items) {
    // The labels start empty, since UpdateMenuItems sets the text at every showing, depending on
    // the cells in the wallet.
    ButtonStyle style;
    style.pictures = "btn3";
    style.labelColor = kBlack;
    for (int c = 0; c < kContinents; ++c)
        buttons_[static_cast<std::size_t>(c)] =
            AddButton(items, kTagFirstContinent + c, "", GetContinentButtonCenter(c), style);
}

void InfectionMapLayer::OnShow() {
    OverlayLayer::OnShow();
    ScheduleUpdate();
    // Drops a countdown left from an earlier showing, so that its gold does not rise over the
    // newly opened map.
    levelUpCountdown_ = 0.0f;
    // The night sea lies over the farm, so that the continents read as land and nothing of the farm shows.
    AddForShow(ui::Picture("map_ocean.png", {Window().width / 2.0f, Window().height / 2.0f}), kZOcean);
    BuildHeader();
    for (int c = 0; c < kContinents; ++c) BuildContinent(c);
    BuildLevelUpPopup();
    BuildLevelList();
    // Has to come after BuildLevelList, because it sets the visibility of the backdrop and the
    // rows; they are built visible and are hidden here. The three updates below likewise fill
    // labels that the build steps left empty.
    SetState(MAP);
    UpdateMenuItems();
    UpdateWorldInfectionStatus();
    UpdateInfectionLevel(false);
}

void InfectionMapLayer::BuildLevelList() {
    const float s = S();
    const engine::Size w = Window();
    auto backdrop = engine::Sprite::Create("empty_texture.png");
    backdrop->SetAnchorPoint({0.0f, 0.0f});
    // The texture rectangle is set to the window's size, so a small plain picture covers the whole
    // screen without scaling the node.
    backdrop->SetTextureRect({{0.0f, 0.0f}, w});
    backdrop->SetColor(kBlack);
    backdrop->SetOpacity(kListBackdropOpacity);
    listBackdrop_ = AddForShow(std::move(backdrop), 102);
    for (int i = 0; i < kTopWorldInfectionLevel; ++i) {
        LevelRow& row = levelRows_[static_cast<std::size_t>(i)];
        const int level = i + 1;
        // The list runs down a column before starting the next. Level 8 has i = 7, so column 1 and
        // place 1: with a scale of 1 that is 200 left of the middle and 240 above it.
        const int column = i / kLevelsPerColumn;
        const int place = i % kLevelsPerColumn;
        const float x = w.width / 2 - 800 * s + 600 * s * static_cast<float>(column);
        const float y = w.height / 2 + 400 * s - 160 * s * static_cast<float>(place);
        // Every node of a row goes through here, because SetState shows and hides the row by going
        // through row.nodes. A node added another way would stay on the map when the list closes.
        const auto add = [&]<typename T>(std::shared_ptr<T> node, Vec2 at, float scale, int z) {
            node->SetPosition(at);
            node->SetScale(scale);
            T* raw = AddForShow(std::move(node), z);
            row.nodes.push_back(raw);
            return raw;
        };
        add(engine::Sprite::Create("infection_level_badge.png"), {x, y}, 0.8f, kZList);
        row.number =
            add(engine::Label::CreateWithBMFont(std::to_string(level), "font.fnt"), {x, y}, 0.8f, kZListNumber);
        row.number->SetColor(kBlack);
        engine::Label* name =
            add(engine::Label::CreateWithBMFont(economy::GetWorldInfectionLevelName(level), "font.fnt"),
                {x + 80 * s, y + 30 * s}, 0.8f, kZList);
        name->SetAnchorPoint({0.0f, 0.5f});
        name->SetColor(kLevelNameColour);
        engine::Label* reward = add(
            engine::Label::CreateWithBMFont(fmt::format("reward: {}", infection::GetRewardForLevel(level)), "font.fnt"),
            {x + 80 * s, y - 24 * s}, 0.6f, kZList);
        reward->SetAnchorPoint({0.0f, 0.5f});
        // The reward label is anchored at its left edge and its content size is unscaled, so its
        // right end is its position plus the width times its own scale of 0.6. The coin follows
        // there, however long the number is.
        const float rewardEnd = reward->GetPosition().x + reward->GetContentSize().width * 0.6f;
        add(engine::Sprite::Create("icon_gold.png"), {rewardEnd + 6 * s, reward->GetPosition().y}, 0.5f, kZList)
            ->SetAnchorPoint({0.0f, 0.5f});
        // Lies on the badge at the same point as the number; SetState shows one or the other.
        row.done = add(engine::Sprite::Create("ui_achievement_done.png"), {x, y}, 0.8f, kZList);
        row.done->SetColor(kBlack);
    }
}

// Switches between the map and the level list. The menu is off while the list is up, so that the
// continent buttons beneath it cannot be pressed.
void InfectionMapLayer::SetState(int view) {
    view_ = view;
    if (engine::Menu* menu = GetMenu()) menu->SetEnabled(view == MAP);
    const bool list = view == LEVEL_LIST;
    listBackdrop_->SetVisible(list);
    const int reached = Model().State().infection.WorldInfectionLevel;
    for (int i = 0; i < kTopWorldInfectionLevel; ++i) {
        LevelRow& row = levelRows_[static_cast<std::size_t>(i)];
        // Sets the whole row first; the number and the tick are among these nodes, so their own
        // choice must follow or it would be overwritten.
        for (engine::Node* node : row.nodes) node->SetVisible(list);
        if (!list) continue;
        // Row i stands for level i + 1. With level 3 reached, rows 0 to 2 show the tick and row 3
        // shows its number, 4.
        row.number->SetVisible(i >= reached);
        row.done->SetVisible(i < reached);
    }
}

bool InfectionMapLayer::onTouchBegan(const engine::Touch& touch) {
    if (!IsVisible()) return false;
    // Any touch on the list goes back to the map, and no further.
    if (view_ == LEVEL_LIST && listBackdrop_) {
        SetState(MAP);
        PlaySound("tap_tab");
        // Reports the touch as handled without passing it to the base class, so the tap that
        // closes the list does nothing else.
        return true;
    }
    return OverlayLayer::onTouchBegan(touch);
}

// The icons and the count are nodes of the layer, not of the button, so they do not sink with it
// by themselves. Run from update(), this moves both down by 12 design units while the button is
// pressed and puts them back afterwards.
void InfectionMapLayer::FollowPressedButtons() {
    const float s = S();
    for (int c = 0; c < kContinents; ++c) {
        const MyMenuItem* button = buttons_[static_cast<std::size_t>(c)];
        ContinentNodes& nodes = continents_[static_cast<std::size_t>(c)];
        const float y = button->GetPosition().y;
        const bool pressed = button->IsSelected();
        nodes.icons->SetPositionY(pressed ? y - 12 * s : y);
        nodes.count->SetPositionY(pressed ? y - 2 * s : y + 10 * s);
    }
}

void InfectionMapLayer::BuildHeader() {
    const float s = S();
    const float d = Farm().GetContentDeltaX();
    const float h = Window().height;
    badge_ = AddForShow(engine::Sprite::Create("infection_level_badge.png"), 96);
    badge_->SetPosition({d + 92 * s, h - 92 * s});
    barBack_ = AddForShow(engine::Sprite::Create("infection_level_bar_back.png"), 94);
    barBack_->SetAnchorPoint({0.0f, 1.0f});
    barBack_->SetPosition({d + 160 * s, h - 46 * s});
    barFront_ = AddForShow(engine::Sprite::Create("infection_level_bar_front.png"), 95);
    // Anchored at its top left corner, so when UpdateInfectionLevel narrows the texture rectangle
    // the bar loses its right end and stays in place at the left.
    barFront_->SetAnchorPoint({0.0f, 1.0f});
    barFront_->SetPosition({d + 160 * s, h - 51 * s});
    levelNumber_ = AddForShow(engine::Label::CreateWithBMFont("0", "font.fnt"), 97);
    levelNumber_->SetPosition(badge_->GetPosition());
    levelNumber_->SetScale(0.7f);
    levelNumber_->SetColor(kBlack);
    levelName_ = AddForShow(engine::Label::CreateWithBMFont("", "font_outlined.fnt"), 97);
    levelName_->SetPosition(barBack_->GetPosition() + Vec2{20 * s, -74 * s});
    levelName_->SetScale(0.5f);
    levelName_->SetAnchorPoint({0.0f, 0.5f});
    levelName_->SetColor(kLevelNameColour);
    // The badge and the question mark carry the same tag, which MenuCallback takes as the wish to
    // open the level list.
    badge_->SetTag(kTagLevelList);
    question_ = AddForShow(engine::Sprite::Create("hud_icon_questionmark.png"), 97);
    question_->SetAnchorPoint({1.0f, 0.5f});
    question_->SetTag(kTagLevelList);

    // The world's row: infected of all people, between the two icons.
    infectedIcon_ = AddForShow(engine::Sprite::Create("icon_infected.png"), 94);
    infectedIcon_->SetAnchorPoint({0.0f, 1.0f});
    infectedIcon_->SetPosition({Window().width / 2 - 500 * s, h - 24 * s});
    humanIcon_ = AddForShow(engine::Sprite::Create("icon_human.png"), 94);
    humanIcon_->SetAnchorPoint({1.0f, 1.0f});
    // A provisional place: UpdateWorldInfectionStatus moves the icon to the end of the row once
    // the counts' widths are known.
    humanIcon_->SetPosition({Window().width / 2 + 76 * s, h - 24 * s});
    const auto count = [this](Vec2 anchor, engine::Color3B colour) {
        engine::Label* label = AddForShow(engine::Label::CreateWithBMFont("", "font_outlined.fnt"), 94);
        label->SetScale(0.6f);
        label->SetAnchorPoint(anchor);
        label->SetColor(colour);
        return label;
    };
    infectedCount_ = count({0.0f, 0.5f}, kInfectedColour);
    worldCount_ = count({1.0f, 0.5f}, kWorldColour);
    separator_ = count({0.5f, 0.5f}, engine::Color3B::White());
    separator_->SetString(" of ");
    worldShare_ = AddForShow(engine::Label::CreateWithBMFont("", "font_outlined.fnt"), 94);
    // Low enough that its line clears the counts above it.
    worldShare_->SetPosition({Window().width / 2, h - 100 * s});
    worldShare_->SetScale(0.5f);
}

// Keeps pointers to the nodes that change later: the map's colour, the percentage, the icons and
// the count. The name and the caption stay as they are made here.
void InfectionMapLayer::BuildContinent(int continent) {
    const float s = S();
    const Continent& row = kContinentTable[static_cast<std::size_t>(continent)];
    ContinentNodes& nodes = continents_[static_cast<std::size_t>(continent)];
    const Vec2 c = GetContinentButtonCenter(continent);
    nodes.map = AddForShow(engine::Sprite::Create(row.map), 93);
    nodes.map->SetAnchorPoint({0.0f, 0.0f});
    nodes.map->SetPosition(WindowCentre() + row.corner * s);
    auto label = [&](const std::string& text, Vec2 at, float scale, engine::Color3B colour, int z) {
        engine::Label* made = AddForShow(engine::Label::CreateWithBMFont(text, "font_outlined.fnt"), z);
        made->SetPosition(at);
        made->SetScale(scale);
        made->SetColor(colour);
        return made;
    };
    label(row.name, c + Vec2{0, 210 * s}, 0.6f, kGreen, 94);
    nodes.percentage = label("", c + Vec2{0, 148 * s}, 1.0f, kYellow, 94);
    label("population infected", c + Vec2{0, 88 * s}, 0.5f, kGreen, 94);
    nodes.icons = AddForShow(engine::Sprite::Create("btn_infect_icons.png"), 102);
    // The icons are anchored at their left edge and the count at its right, which lets
    // UpdateMenuItems place the pair by its two outer ends.
    nodes.icons->SetAnchorPoint({0.0f, 0.5f});
    nodes.count = label("", c + Vec2{0, 10 * s}, 0.6f, engine::Color3B::White(), 102);
    nodes.count->SetAnchorPoint({1.0f, 0.5f});
}

void InfectionMapLayer::BuildLevelUpPopup() {
    // A bare node carries the glows, badge, number and title, so that moving or scaling it moves
    // or scales them together. It stays hidden until InfectContinent raises a level.
    auto popup = engine::Node::Make<engine::Node>();
    popup->SetPosition(WindowCentre());
    popup->SetVisible(false);
    for (float turn : {0.0f, 22.5f}) {
        auto glow = engine::Sprite::Create("fx_readytocollect.png");
        glow->SetScale(turn > 0.0f ? 0.5f : 0.6f);
        glow->SetRotation(turn);
        glow->SetColor(kPopupGlow);
        popup->AddChild(std::move(glow), 84);
    }
    popup->AddChild(engine::Sprite::Create("infection_level_badge.png"), 85);
    auto number = engine::Label::CreateWithBMFont("0", "font.fnt");
    number->SetScale(0.7f);
    number->SetColor(kBlack);
    // The plain pointer has to be taken before the next line moves the label into the popup, which
    // then owns it.
    popupNumber_ = number.get();
    popup->AddChild(std::move(number), 85);
    auto title = engine::Label::CreateWithBMFont("LEVEL-UP!", "font_outlined.fnt");
    title->SetPosition({0, 120 * S()});
    title->SetScale(0.7f);
    popup->AddChild(std::move(title), 85);
    popup_ = AddForShow(std::move(popup), 103);
}

void InfectionMapLayer::OnHide() {
    OverlayLayer::OnHide();
    // The nodes were added for this showing, so the pointers are dropped with them. update() tests
    // the first continent's icons and InfectContinent its map to tell whether the screen is built.
    continents_ = {};
    levelRows_ = {};
    view_ = MAP;
    // If the screen is hidden with the list open the menu is still off, and it would otherwise
    // stay so.
    if (engine::Menu* menu = GetMenu()) menu->SetEnabled(true);
    badge_ = barBack_ = barFront_ = infectedIcon_ = humanIcon_ = question_ = listBackdrop_ = nullptr;
    worldCount_ = separator_ = nullptr;
    levelNumber_ = levelName_ = worldShare_ = infectedCount_ = popupNumber_ = nullptr;
    popup_ = nullptr;
}

// Gives each continent's button one of three looks: hidden when everyone there is infected,
// disabled with a text when the wallet holds no cells, or enabled with the icons and the number
// that can be infected.
void InfectionMapLayer::UpdateMenuItems() {
    const GameState& state = Model().State();
    const std::uint64_t cells = state.wallet.InfectiousCells;
    for (int c = 0; c < kContinents; ++c) {
        MyMenuItem* button = buttons_[static_cast<std::size_t>(c)];
        ContinentNodes& nodes = continents_[static_cast<std::size_t>(c)];
        const std::uint64_t infected = state.infection.ContinentInfectedPopulation[static_cast<std::size_t>(c)];
        const std::uint64_t population = economy::GetContinentPopulation(c);
        const bool full = infected >= population;
        button->SetVisible(!full);
        const bool spendable = !full && cells > 0;
        nodes.icons->SetVisible(spendable);
        nodes.count->SetVisible(spendable);
        // Past this point infected is below population, so the unsigned subtraction further down
        // cannot wrap around.
        if (full) continue;
        button->SetEnabled(cells > 0);
        button->SetLabelText(cells > 0 ? "" : "No infectious cells");
        if (!spendable) continue;
        // The smaller of the people left and the cells owned: 500 people left and 2000 cells show
        // 500.
        nodes.count->SetString("x" + GameManager::FormatBigNumberTextShortWithPostfix(
                                         engine::BigNumber(std::min(population - infected, cells)), true, true));
        // Half the width of icons, gap and count together, which centres the pair on the button.
        // Icons 60 wide and a count 100 wide at scale 0.6 make 60 + 8 + 60 = 128, so they reach 64
        // to either side.
        const float half =
            (nodes.icons->GetContentSize().width + 8 + nodes.count->GetContentSize().width * nodes.count->GetScaleX()) /
            2;
        nodes.icons->SetPosition({button->GetPosition().x - half, button->GetPosition().y});
        nodes.count->SetPositionX(button->GetPosition().x + half);
    }
}

void InfectionMapLayer::UpdateWorldInfectionStatus() {
    const WorldInfection& infection = Model().State().infection;
    const std::uint64_t world = economy::GetInfectedPopulation(infection);
    // The texts are set before anything is measured, because the positions below follow from the
    // labels' widths.
    infectedCount_->SetString(FormatScoreText(world));
    worldCount_->SetString(FormatScoreText(economy::GetWorldPopulation()));
    // Left to right from the infected icon: its count, " of ", the world's count and the human icon.
    const float s = S();
    const auto width = [](const engine::Node* node) { return node->GetContentSize().width * node->GetScaleX(); };
    const float X = infectedIcon_->GetPosition().x;
    // The icon is anchored at its top, so half its height down is the middle line for the counts.
    const float rowY = infectedIcon_->GetPosition().y - infectedIcon_->GetContentSize().height / 2;
    const float iconWidth = infectedIcon_->GetContentSize().width;
    const float humanWidth = humanIcon_->GetContentSize().width;
    infectedCount_->SetPosition({X + iconWidth + 40 * s, rowY});
    separator_->SetPosition({X + iconWidth + 40 * s + width(infectedCount_) + width(separator_) / 2, rowY});
    // The row's whole width. With a scale of 1, icons of 60 and 50 and labels of 100, 40 and 120,
    // it is 60 + 40 + 100 + 40 + 120 + 50 + 40 = 450. The world count then ends at 450 - 50 - 40 =
    // 360 and starts at 240, just where the separator ends.
    const float T =
        iconWidth + 40 * s + width(infectedCount_) + width(separator_) + width(worldCount_) + humanWidth + 40 * s;
    humanIcon_->SetPositionX(X + T);
    worldCount_->SetPosition({X + T - humanWidth - 40 * s, rowY});
    worldShare_->SetPositionX(X + T / 2);
    for (int c = 0; c < kContinents; ++c) {
        ContinentNodes& nodes = continents_[static_cast<std::size_t>(c)];
        const float share = ShareOf(infection.ContinentInfectedPopulation[static_cast<std::size_t>(c)],
                                    economy::GetContinentPopulation(c));
        // Sets the colour outright; InfectContinent relies on this when it reads the map's colour
        // as the end of its fade.
        nodes.map->SetColor(infection::GetContinentColour(share));
        nodes.percentage->SetString(infection::FormatInfectionPercentage(share * 100.0f));
    }
    worldShare_->SetString(
        infection::FormatInfectionPercentage(ShareOf(world, economy::GetWorldPopulation()) * 100.0f) +
        " of world infected");
}

void InfectionMapLayer::UpdateInfectionLevel(bool animate) {
    const WorldInfection& infection = Model().State().infection;
    const int level = infection.WorldInfectionLevel;
    levelNumber_->SetString(std::to_string(level));
    levelName_->SetString(economy::GetWorldInfectionLevelName(level));
    // The question mark is anchored at its right edge, so its own width is added to leave the gap
    // between it and the level's name.
    question_->SetPosition({levelName_->GetPosition().x + levelName_->GetContentSize().width * levelName_->GetScaleX() +
                                10 * S() + question_->GetContentSize().width,
                            levelName_->GetPosition().y});
    const std::uint64_t world = economy::GetInfectedPopulation(infection);
    // Equal values give a full bar, which is what remains at the top level, where there is no next
    // requirement to measure against.
    double done = 1.0;
    double needed = 1.0;
    if (level == 0) {
        done = static_cast<double>(world);
        needed = static_cast<double>(economy::GetWorldInfectionLevelRequiredNumOfInfected(1));
    } else if (level < kTopWorldInfectionLevel) {
        const std::uint64_t from = economy::GetWorldInfectionLevelRequiredNumOfInfected(level);
        // Progress counts from the current level's own requirement. If that is 100 and the next
        // one 300, a world of 150 gives 50 of 200, a quarter of the bar. The min keeps the
        // unsigned difference at 0 should the world be below the requirement.
        done = static_cast<double>(world - std::min(world, from));
        needed = static_cast<double>(economy::GetWorldInfectionLevelRequiredNumOfInfected(level + 1) - from);
    }
    // Just the width is changed, so the bar is cropped and its picture is not squeezed. The width
    // is cut to a whole number, and the clamp keeps it within the frame.
    engine::Rect rect = barFront_->GetTextureRect();
    const double fraction = std::clamp(done / needed, 0.0, 1.0);
    rect.size.width = static_cast<float>(static_cast<int>(fraction * (barBack_->GetContentSize().width - 12 * S())));
    barFront_->SetTextureRect(rect);
    if (animate) {
        // Both start at one and a half times their resting scale and spring back to it: 1 for the
        // badge and 0.7 for the number, as set in BuildHeader.
        badge_->SetScale(1.5f);
        badge_->Run(engine::EaseElasticOut(engine::ScaleTo(2.0f, 1.0f), 0.3f));
        levelNumber_->SetScale(1.05f);
        levelNumber_->Run(engine::EaseElasticOut(engine::ScaleTo(2.0f, 0.7f), 0.3f));
    }
}

void InfectionMapLayer::MenuCallback(engine::Node* item) {
    OverlayLayer::MenuCallback(item);
    if (!item || !IsVisible()) return;
    const int tag = item->GetTag();
    if (tag == kTagLevelList && view_ == MAP) {
        SetState(LEVEL_LIST);
        PlaySound("tap_tab");
    }
    if (tag >= kTagFirstContinent && tag < kTagFirstContinent + kContinents) InfectContinent(tag - kTagFirstContinent);
}

void InfectionMapLayer::InfectContinent(int continent) {
    // Without a built screen nothing is spent, since the steps after the infection need its nodes.
    if (continent < 0 || continent >= kContinents || !continents_[0].map) return;
    const WorldInfection& infection = Model().State().infection;
    // The level and the count are noted before the rules run. The same reference is read again
    // afterwards, so the differences tell what this press achieved.
    const int before = infection.WorldInfectionLevel;
    const std::uint64_t infectedBefore = infection.ContinentInfectedPopulation[static_cast<std::size_t>(continent)];
    Games().InfectContinent(continent);
    const std::uint64_t gained =
        infection.ContinentInfectedPopulation[static_cast<std::size_t>(continent)] - infectedBefore;
    const Vec2 from = GetContinentButtonCenter(continent);
    Farm().SpawnItemCollect(this, from, "+" + FormatScoreText(gained), "icon_infected.png");
    const int after = infection.WorldInfectionLevel;
    if (after > before) {
        int gold = 0;
        // One press can pass several levels, and each pays its own reward: from level 1 to 3 the
        // rewards of levels 2 and 3 are added.
        for (int level = before + 1; level <= after; ++level) gold += infection::GetRewardForLevel(level);
        Model().AddGold(gold, true);
        PlaySound("infection_level_up");
        // The gold is handed to the model above; the countdown delays just the pick-up that shows
        // it.
        levelUpCountdown_ = kLevelUpGoldDelay;
        levelUpGold_ = gold;
        popupNumber_->SetString(std::to_string(after));
        popup_->SetVisible(true);
        // An earlier run ends shrunk to nothing, so the scale is set back. An earlier run that is
        // still going is stopped below, or it would shrink and hide the popup during the new one.
        popup_->SetScale(1.0f);
        popup_->SetPosition({Window().width / 2, -Window().height / 2});
        popup_->StopAllActions();
        popup_->Run(engine::Sequence(engine::EaseElasticOut(engine::MoveTo(2.0f, WindowCentre()), 0.3f),
                                     engine::DelayTime(1.0f), engine::EaseBackIn(engine::ScaleTo(0.5f, 0.0f)),
                                     engine::Hide()));
    }
    UpdateMenuItems();
    UpdateWorldInfectionStatus();
    UpdateInfectionLevel(after > before);
    ContinentNodes& nodes = continents_[static_cast<std::size_t>(continent)];
    // Read after UpdateWorldInfectionStatus, so this is the colour for the new share. The map
    // flashes red and fades to it; read any earlier, the fade would end on the old colour.
    const engine::Color3B tint = nodes.map->GetColor();
    nodes.map->SetColor(kRed);
    nodes.map->Run(engine::TintTo(3.0f, tint));
    PlaySound("infect_humans");
    PlaySound("infect_humans_zombies");
}

void InfectionMapLayer::update(float dt) {
    OverlayLayer::update(dt);
    if (continents_[0].icons) FollowPressedButtons();
    // Zero means that no gold is waiting. The countdown is set back to exactly zero below, so the
    // pick-up appears once for each countdown.
    if (levelUpCountdown_ <= 0.0f) return;
    levelUpCountdown_ -= dt;
    if (levelUpCountdown_ > 0.0f) return;
    levelUpCountdown_ = 0.0f;
    // The level's gold rises twice as fast as the other pick-ups.
    Farm().SpawnItemCollect(this, WindowCentre(), fmt::format("+{}", levelUpGold_), "icon_gold.png",
                            engine::Color3B::White(), 1.0f, 2.0f, 1.0f, {0.0f, 1.0f});
    PlaySound("collect_gold");
}
