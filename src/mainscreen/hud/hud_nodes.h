// Every node of the farm's HUD, built once when the main screen is made and owned by it: counters, buttons and
// their badges, the message box, hints, reward pop-ups, the spawn amount selector and the plots' buttons.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "mainscreen/hud/hud_layout.h"
#include "model/state/zombie_plot_record.h"

class MyMenuItem;

namespace hud {

// The HUD's buttons, one numbering with the dialogs' buttons.
enum HudTag {
    HUD_TAG_MENU = 0,
    HUD_TAG_MULTIPLAYER = 1,
    HUD_TAG_SPAWN = 2,
    HUD_TAG_EXTRACT = 3,
    HUD_TAG_SACRIFICE = 5,
    HUD_TAG_NEXT_COMMANDO_ATTACK = 8,
    HUD_TAG_RANK_UP = 11,
    HUD_TAG_INFECTION_MAP = 12,
    HUD_TAG_EXTRACTOR_ACTION = 13,
    HUD_TAG_ADD_VIRUSES = 14,
    HUD_TAG_HEADS_INFO = 16,
    HUD_TAG_CELLS_INFO = 17,
    HUD_TAG_FED_LEVEL_INFO = 18,
    HUD_TAG_CORN_INFO = 19,
    HUD_TAG_LEVEL_UP_FIRST = 20,  // + plot
    HUD_TAG_LEVEL_UP_LAST = 28,
    HUD_TAG_REVIVE_FIRST = 29,  // + plot
    HUD_TAG_REVIVE_LAST = 37,
    HUD_TAG_CLOSE = 172,
};

// Draw orders of the HUD among the main screen's children.
inline constexpr int kZMessage = 73;
inline constexpr int kZScreenDim = 78;
inline constexpr int kZHud = 84;

// The viruses-per-second label rests at this scale, and grows to the other while it flashes.
inline constexpr float kVirusesPerSecScale = 0.6f;
inline constexpr float kVirusesPerSecFlashScale = 0.65f;
// The belly dance's bar at its full length, in scale units.
inline constexpr float kCollectBonusBarWidth = 970.0f;
// The dark strips behind the farm's hints, the tutorial's message and the dance's bar, as they rest when shown.
inline constexpr engine::Color3B kHintBackColor{9, 6, 25};
inline constexpr std::uint8_t kHintBackOpacity = 200;
// A figure that went up: the viruses per second's arrow, a better war rank.
inline constexpr engine::Color3B kRateUpColor{161, 255, 33};
// The spawn buttons' price when it is out of reach.
inline constexpr engine::Color3B kUnaffordableColor{122, 61, 101};

struct HudNodes {
    // The stats panel, top left.
    engine::Sprite* HUDStatsBackground = nullptr;
    engine::Sprite* HUDVirusIcon = nullptr;
    engine::Label* HUDVirusesLabel = nullptr;
    engine::Sprite* HUDAddVirusesButton = nullptr;
    engine::Sprite* HUDVirusesPerSecTime = nullptr;
    engine::Sprite* HUDTimeSkipPointerSmall = nullptr;
    engine::Label* HUDVirusesPerSecLabel = nullptr;
    engine::Sprite* HUDVirusesPerSecIcon = nullptr;
    engine::Sprite* HUDVirusesPerSecArrow = nullptr;
    engine::Sprite* HUDGoldIcon = nullptr;
    engine::Label* HUDGoldLabel = nullptr;
    engine::Sprite* HUDHeadsIcon = nullptr;
    engine::Label* HUDHeadsLabel = nullptr;
    engine::Sprite* HUDHeadsInfoButton = nullptr;
    engine::Sprite* HUDCellsIcon = nullptr;
    engine::Label* HUDCellsLabel = nullptr;
    engine::Sprite* HUDCellsInfoButton = nullptr;
    engine::Sprite* HUDFedLevelIcon = nullptr;
    engine::Label* HUDFedLevelLabel = nullptr;
    engine::Sprite* HUDFedLevelInfoButton = nullptr;

    // The level bar along the top edge.
    engine::Sprite* HUDTopStrip = nullptr;
    engine::Sprite* HUDPlayerLevelBar = nullptr;
    engine::Sprite* HUDPlayerLevel = nullptr;
    engine::Sprite* HUDPlayerLevelStar = nullptr;
    engine::Label* HUDPlayerLevelLabel = nullptr;

    // The corner buttons and the multiplayer group.
    engine::Sprite* HUDCloseButton = nullptr;
    engine::Sprite* HUDMenuButton = nullptr;
    engine::Sprite* HUDMenuWarnSquare = nullptr;
    engine::Label* HUDMenuWarnLabel = nullptr;
    engine::Sprite* HUDMultiplayerButton = nullptr;
    engine::Sprite* HUDMultiplayerWarnSquare = nullptr;
    engine::Label* HUDMultiplayerWarnLabel = nullptr;
    engine::Sprite* HUDWarPointsIcon = nullptr;
    engine::Label* HUDWarPointsLabel = nullptr;
    engine::Sprite* HUDNoInternetIcon = nullptr;
    engine::Sprite* HUDWarRankBubble = nullptr;
    engine::Label* HUDWarRankTitleLabel = nullptr;
    engine::Label* HUDWarRankLabel = nullptr;
    engine::Label* HUDWarRankChangeLabel = nullptr;
    engine::Sprite* HUDWarRankChangeArrow = nullptr;

    // The mode buttons along the bottom, the raid notice and the extract mode's buttons.
    engine::Sprite* HUDSacrificeButton = nullptr;
    engine::Sprite* HUDSpawnButton = nullptr;
    engine::Sprite* HUDExtractButton = nullptr;
    engine::Sprite* HUDNextCommandoAttack = nullptr;
    engine::Label* HUDNextCommandoAttackLabel = nullptr;
    engine::Sprite* HUDExtractWarnSquare = nullptr;
    engine::Label* HUDExtractWarnLabel = nullptr;
    engine::Sprite* HUDRankUpButton = nullptr;
    engine::Sprite* HUDInfectionMapButton = nullptr;

    // The video time-skip offer.
    engine::Node* HUDTimeSkip = nullptr;
    engine::Sprite* HUDTimeSkipDial = nullptr;
    engine::Sprite* HUDTimeSkipPointer = nullptr;
    engine::Sprite* HUDTimeSkipGlow = nullptr;
    engine::Sprite* HUDTimeSkipGlow2 = nullptr;
    engine::Sprite* HUDTimeSkipVideoIcon = nullptr;
    engine::Sprite* HUDTimeSkipValueBack = nullptr;
    engine::Label* HUDTimeSkipValueLabel = nullptr;
    engine::Sprite* HUDTimeSkipVirusIcon = nullptr;

    // The message box of status and tutorial messages.
    engine::Sprite* HUDMessage = nullptr;
    engine::Sprite* HUDMessageTitleBack = nullptr;
    engine::Sprite* HUDMessageStatusBack = nullptr;
    engine::Label* HUDMessageTitleLabel = nullptr;
    engine::Label* HUDMessageTextLabel = nullptr;
    engine::Label* HUDMessageStatusLabel = nullptr;

    // The dim under dialogs, the hints and the collect bonus of the belly dance.
    engine::Sprite* ScreenDim = nullptr;
    engine::Sprite* HUDCollectBonusFrame = nullptr;
    engine::Sprite* HUDCollectBonusBar = nullptr;
    engine::Label* HUDCollectBonusLabel = nullptr;
    engine::Sprite* HUDCollectGlow = nullptr;
    engine::Sprite* HUDCollectHintGlow = nullptr;
    engine::Sprite* HUDCollectHintBack = nullptr;
    engine::Label* HUDCollectHintLabel = nullptr;
    engine::Label* HUDCollectAmountLabel = nullptr;
    engine::Sprite* HUDCollectVirusIcon = nullptr;
    engine::Sprite* HUDSacrificeHintBack = nullptr;
    engine::Label* HUDSacrificeHintLabel = nullptr;

    // The reward pop-ups of cells and heads.
    engine::Node* HUDCellsReward = nullptr;
    engine::Sprite* HUDCellsRewardGlow = nullptr;
    engine::Sprite* HUDCellsRewardGlow2 = nullptr;
    engine::Sprite* HUDCellsRewardIcon = nullptr;
    engine::Label* HUDCellsRewardLabel = nullptr;
    engine::Node* HUDHeadsReward = nullptr;
    engine::Sprite* HUDHeadsRewardGlow = nullptr;
    engine::Sprite* HUDHeadsRewardGlow2 = nullptr;
    engine::Sprite* HUDHeadsRewardIcon = nullptr;
    engine::Label* HUDHeadsRewardLabel = nullptr;

    // The spawn amount selector: x1, x10, x50, Max.
    engine::Sprite* HUDSpawnMultiplierBack = nullptr;
    engine::Sprite* HUDSpawnMultiplierFront = nullptr;
    std::array<engine::Label*, 4> HUDSpawnMultiplierLabels{};

    // Over each plot: the spawn (level-up) button and the revive button.
    engine::Menu* LevelUpMenu = nullptr;
    std::array<MyMenuItem*, kPlotCount> LevelUpButtons{};
    engine::Menu* ReviveMenu = nullptr;
    std::array<MyMenuItem*, kPlotCount> ReviveButtons{};
};

// A few nodes to show or hide together.
using NodeList = std::initializer_list<engine::Node*>;

// What the plots' buttons report to the main screen.
struct HudCallbacks {
    std::function<void(engine::Node*)> activated;
    std::function<void(engine::Node*)> pressed;
    std::function<void(engine::Node*)> released;
};

// Builds the HUD as children of `layer`, in the draw order of the screen, and fills `nodes`.
void BuildHud(engine::Node& layer, const Layout& layout, const HudCallbacks& callbacks, HudNodes& nodes);
// The time-skip offer's value and its virus icon stand centred as a pair over their backing.
void CentreTimeSkipValue(const Layout& layout, HudNodes& nodes);

}  // namespace hud
