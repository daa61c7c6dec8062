// The one place that names every screen of the game, and makes the online hooks through which the rest of app/
// reaches the services above it: the game's parts, which the program that wires the game hands down. Every id has
// its layer, and the scene's events reach the layers in their order.
#include "app/menu_table.h"

#include <functional>
#include <type_traits>

#include "app/game_parts.h"
#include "app/message_window_layer.h"
#include "app/overlay_layer.h"
#include "dialogs/belly_dance_layer.h"
#include "dialogs/choose_avatar_layer.h"
#include "dialogs/choose_zombie_layer.h"
#include "dialogs/claim_zombie_part_layer.h"
#include "dialogs/cloud_sync_layer.h"
#include "dialogs/commando_attack_aftermath_layer.h"
#include "dialogs/commandos_intro_layer.h"
#include "dialogs/confirmation_layers.h"
#include "dialogs/credits_layer.h"
#include "dialogs/dialogs_farm.h"
#include "dialogs/double_cat_gift_layer.h"
#include "dialogs/feature_unlocked_layer.h"
#include "dialogs/having_fun_question_layer.h"
#include "dialogs/not_having_fun_layer.h"
#include "dialogs/rate_game_layer.h"
#include "dialogs/reset_layer.h"
#include "dialogs/revive_layer.h"
#include "dialogs/ruruzivura_layer.h"
#include "dialogs/stats_layer.h"
#include "dialogs/tell_a_friend_layer.h"
#include "dialogs/update_game_warning_layer.h"
#include "dialogs/welcome_back_layer.h"
#include "dialogs/welcome_to_moldacre_layer.h"
#include "dialogs/zombie_heads_layer.h"
#include "engine/node.h"
#include "farm/zombox.h"
#include "features/cells/cells_layer.h"
#include "features/cells/rank_up_layer.h"
#include "features/feeding/corn_layer.h"
#include "features/feeding/feed_layer.h"
#include "features/pets/choose_pet_layer.h"
#include "features/pets/pet_layers.h"
#include "features/popcorn/popcorn_layer.h"
#include "features/sacrifice/sacrifice_layers.h"
#include "features/side_features_farm.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_farm.h"
#include "menu/main_menu_layer.h"
#include "minigames/calendar/daily_rewards_layer.h"
#include "minigames/cocktails/brain_cocktails_layer.h"
#include "minigames/map/infection_map_layer.h"
#include "minigames/memory/epic_memory_game_layer.h"
#include "minigames/mini_games_farm.h"
#include "minigames/wheel/spin_and_win_layer.h"
#include "model/game_model.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "online/online_hooks.h"
#include "online/war/war_season_layers.h"

namespace {

using Factory = std::function<std::shared_ptr<MenuLayer>()>;

// What every screen is handed when it is made: the one model, and the farm's face.
struct Handed {
    // Every factory holds its own share of the model through its copy of this struct. A screen is
    // passed the object and not the pointer, so being handed the model does not by itself make a
    // screen one of its owners.
    std::shared_ptr<GameModel> model;
    // Not owned: the shared_ptr in CreateMenuLayers holds the farm. Standard dereferences this
    // pointer, so it has to be set before a factory runs.
    MainLayer* farm = nullptr;
};

// Returns a recipe and makes no screen yet: T is constructed, handed its parts and initialised
// when the factory is called. T needs a default constructor and must derive from MenuLayer, or its
// row does not compile.
template <typename T>
Factory Standard(const Handed& handed) {
    // The capture is a copy because the Handed given to Rows is a temporary that may be gone
    // before the first factory is called; a captured reference would dangle by then.
    return [handed]() -> std::shared_ptr<MenuLayer> {
        auto layer = std::make_shared<T>();
        // These tests are separate ifs and not a chain, so a screen that derives from several of
        // the bases gets every matching hand-over. For a base that T lacks, the call is dropped at
        // compile time and T need not have the method.
        if constexpr (std::is_base_of_v<OverlayLayer, T>) layer->Hand(*handed.model, *handed.farm);
        if constexpr (std::is_base_of_v<SideFeatureDialog, T>) layer->HandSideFeatures(*handed.farm);
        if constexpr (std::is_base_of_v<MiniGameScreen, T>) layer->HandMiniGames(*handed.farm);
        if constexpr (std::is_base_of_v<FarmDialog, T>) layer->HandFarmDialogs(*handed.farm);
        if constexpr (std::is_base_of_v<MainMenuScreen, T>) layer->HandMainMenu(*handed.farm);
        // init comes last so that it can already use what was handed over. A screen whose init
        // fails is dropped here and reported as null, which CreateMenuLayers takes as the sign to
        // leave out its entry.
        return layer->init() ? layer : nullptr;
    };
}

// Ties an id to its recipe. The place of a row in the table decides when its layer is made; the
// number behind the id plays no part in that.
struct Row {
    EMenuId id;
    Factory create;
};

// In the order of creation, after the farm.
std::vector<Row> Rows(const Handed& handed) {
    // The rows are not sorted by id: MENU_NEXT_COMMANDO_ATTACK (19) stands before MENU_POPCORN
    // (12), and MENU_RESET (26) near the end. Moving a row therefore changes the order in which
    // layers are made and reached by events. Nothing here checks for an id used twice.
    return {
        {MENU_MAIN_MENU, Standard<MainMenuLayer>(handed)},
        {MENU_CHOOSE_ZOMBIE, Standard<ChooseZombieLayer>(handed)},
        {MENU_WELCOME_BACK, Standard<WelcomeBackLayer>(handed)},
        {MENU_SACRIFICE, Standard<SacrificeLayer>(handed)},
        {MENU_SACRIFICE_RESULTS, Standard<SacrificeResultsLayer>(handed)},
        {MENU_SACRIFICE_NOT_ALLOWED, Standard<SacrificeNotAllowedLayer>(handed)},
        {MENU_ZOMBIE_HEADS, Standard<ZombieHeadsLayer>(handed)},
        {MENU_FEED, Standard<FeedLayer>(handed)},
        {MENU_COMMANDOS_INTRO, Standard<CommandosIntroLayer>(handed)},
        {MENU_COMMANDO_ATTACK_AFTERMATH, Standard<CommandoAttackAftermathLayer>(handed)},
        {MENU_NEXT_COMMANDO_ATTACK, Standard<NextCommandoAttackLayer>(handed)},
        {MENU_POPCORN, Standard<PopcornLayer>(handed)},
        {MENU_BELLY_DANCE, Standard<BellyDanceLayer>(handed)},
        {MENU_NOT_ENOUGH_GOLD, Standard<NotEnoughGoldLayer>(handed)},
        {MENU_SPIN_AND_WIN, Standard<SpinAndWinLayer>(handed)},
        {MENU_RURUZIVURA, Standard<RuruzivuraLayer>(handed)},
        {MENU_CHOOSE_PET, Standard<ChoosePetLayer>(handed)},
        {MENU_CLAIM_ZOMBIE_PART, Standard<ClaimZombiePartLayer>(handed)},
        {MENU_INFECTION_MAP, Standard<InfectionMapLayer>(handed)},
        {MENU_CELLS, Standard<CellsLayer>(handed)},
        {MENU_RANK_UP_CELLS_EXTRACTOR, Standard<RankUpCellsExtractorLayer>(handed)},
        {MENU_CREDITS, Standard<CreditsLayer>(handed)},
        {MENU_STATS, Standard<StatsLayer>(handed)},
        {MENU_REVIVE, Standard<ReviveLayer>(handed)},
        {MENU_PET, Standard<PetLayer>(handed)},
        {MENU_PET2, Standard<Pet2Layer>(handed)},
        {MENU_CORN, Standard<CornLayer>(handed)},
        {MENU_BRAIN_COCKTAILS, Standard<BrainCocktailsLayer>(handed)},
        {MENU_BRAIN_COCKTAILS_LOCKED, Standard<BrainCocktailsLockedLayer>(handed)},
        {MENU_HAVING_FUN_QUESTION, Standard<HavingFunQuestionLayer>(handed)},
        {MENU_RATE_GAME, Standard<RateGameLayer>(handed)},
        {MENU_NOT_HAVING_FUN, Standard<NotHavingFunLayer>(handed)},
        {MENU_PLEASE_WAIT, Standard<PleaseWaitLayer>(handed)},
        {MENU_CONFIRM_HEAD_UPGRADE, Standard<ConfirmHeadUpgradeLayer>(handed)},
        {MENU_CLOUD_SYNC, Standard<CloudSyncLayer>(handed)},
        {MENU_WELCOME_TO_MOLDACRE, Standard<WelcomeToMoldacreLayer>(handed)},
        {MENU_TELL_A_FRIEND, Standard<TellAFriendLayer>(handed)},
        {MENU_MULTIPLAYER, Standard<MultiplayerLayer>(handed)},
        {MENU_WAR_SEASON_ENDED, Standard<WarSeasonEndedLayer>(handed)},
        {MENU_WAR_SEASON_MISSED, Standard<WarSeasonMissedLayer>(handed)},
        {MENU_CHOOSE_AVATAR, Standard<ChooseAvatarLayer>(handed)},
        {MENU_UPDATE_GAME_WARNING, Standard<UpdateGameWarningLayer>(handed)},
        {MENU_MESSAGE_BOX, Standard<MessageBoxLayer>(handed)},
        {MENU_DAILY_REWARDS, Standard<DailyRewardsLayer>(handed)},
        {MENU_EPIC_MEMORY_GAME, Standard<EpicMemoryGameLayer>(handed)},
        {MENU_EPIC_MEMORY_GAME_LOCKED, Standard<EpicMemoryGameLockedLayer>(handed)},
        {MENU_RESET, Standard<ResetLayer>(handed)},
        {MENU_FEATURE_UNLOCKED, Standard<FeatureUnlockedLayer>(handed)},
        {MENU_DOUBLE_CAT_GIFT, Standard<DoubleCatGiftLayer>(handed)},
    };
}

// Makes the model, then the farm on top of it, then the badge maker, and last the dialogs, since
// each step needs the ones before it. The returned entries own the layers.
std::vector<MenuLayerEntry> CreateMenuLayers() {
    // One model for the whole game: the farm and every factory share this instance. Once this
    // function returns, neither it nor the factories hold a share any more.
    auto model = std::make_shared<GameModel>();
    std::shared_ptr<MainLayer> main = MainLayer::create(model);
    // Without the farm no dialog could be handed its parts, so nothing else is made. An empty list
    // thus means that the farm failed, while a failed dialog only costs its own entry.
    if (!main) return {};
    // The lambda below keeps this plain pointer and so does not keep the farm alive. It may be
    // called only as long as the farm layer exists.
    FarmScreen* farm = main.get();
    // Set on the class and not on one dialog, and before any row is created, so the maker is
    // already in place while the dialogs run their init. It hands back a plain engine::Node, so
    // its callers need not know Zombox.
    OverlayLayer::SetZomboxChanceMaker([farm](const ZomboxChanceText& chance) -> std::shared_ptr<engine::Node> {
        auto badge = Zombox::create();
        badge->HandFarm(*farm);
        // An empty text selects the percent form. With a text, the text and its scale are used and
        // the percent is ignored.
        if (chance.text.empty())
            badge->Setup(Zombox::kChanceBadge, chance.percent);
        else
            badge->Setup(Zombox::kChanceBadge, chance.text, chance.scale);
        return badge;
    });
    // The farm is not in Rows and is put in first, so it stays ahead of every dialog. The entry
    // takes a copy of the pointer, because main is still needed for the rows below.
    std::vector<MenuLayerEntry> layers{{MENU_MAIN, main}};
    // The list from Rows lives until the loop ends, so the factories are valid throughout, and
    // each is called once. A null layer is skipped without stopping the rest.
    for (Row& row : Rows({model, main.get()}))
        if (auto layer = row.create()) layers.push_back({row.id, std::move(layer)});
    return layers;
}

}  // namespace

// Passes the two functions themselves and calls neither: no layer or hook exists until the
// receiver of the parts calls them.
GameParts MoldacreParts() { return {CreateMenuLayers, MakeGameOnlineHooks}; }
