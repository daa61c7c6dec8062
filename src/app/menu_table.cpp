// The one place that names every screen of the game, and makes the online hooks through which the rest of app/
// reaches the services above it. Every id has its layer, and the scene's events reach the layers in their order.
#include "app/menu_table.h"

#include <functional>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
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
#include "features/cells/cells_layer.h"
#include "features/cells/rank_up_layer.h"
#include "features/feeding/corn_layer.h"
#include "features/feeding/feed_layer.h"
#include "features/pets/choose_pet_layer.h"
#include "features/pets/pet_layers.h"
#include "features/popcorn/popcorn_layer.h"
#include "features/sacrifice/sacrifice_layers.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"
#include "minigames/calendar/daily_rewards_layer.h"
#include "minigames/cocktails/brain_cocktails_layer.h"
#include "minigames/map/infection_map_layer.h"
#include "minigames/memory/epic_memory_game_layer.h"
#include "minigames/wheel/spin_and_win_layer.h"
#include "model/game_model.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "online/online_hooks.h"
#include "online/war/war_season_layers.h"

namespace {

using Factory = std::function<std::shared_ptr<MenuLayer>()>;

template <typename T>
Factory Standard() {
    return [] { return engine::Node::Make<T>(); };
}

struct Row {
    EMenuId id;
    Factory create;
};

// In the order of creation; every screen is handed the one model.
std::vector<Row> Rows(const std::shared_ptr<GameModel>& model) {
    return {
        {MENU_MAIN, [model] { return MainLayer::create(model); }},
        {MENU_MAIN_MENU, [] { return MainMenuLayer::create(); }},
        {MENU_CHOOSE_ZOMBIE, Standard<ChooseZombieLayer>()},
        {MENU_WELCOME_BACK, Standard<WelcomeBackLayer>()},
        {MENU_SACRIFICE, Standard<SacrificeLayer>()},
        {MENU_SACRIFICE_RESULTS, Standard<SacrificeResultsLayer>()},
        {MENU_SACRIFICE_NOT_ALLOWED, Standard<SacrificeNotAllowedLayer>()},
        {MENU_ZOMBIE_HEADS, Standard<ZombieHeadsLayer>()},
        {MENU_FEED, Standard<FeedLayer>()},
        {MENU_COMMANDOS_INTRO, Standard<CommandosIntroLayer>()},
        {MENU_COMMANDO_ATTACK_AFTERMATH, Standard<CommandoAttackAftermathLayer>()},
        {MENU_NEXT_COMMANDO_ATTACK, Standard<NextCommandoAttackLayer>()},
        {MENU_POPCORN, Standard<PopcornLayer>()},
        {MENU_BELLY_DANCE, Standard<BellyDanceLayer>()},
        {MENU_NOT_ENOUGH_GOLD, Standard<NotEnoughGoldLayer>()},
        {MENU_SPIN_AND_WIN, Standard<SpinAndWinLayer>()},
        {MENU_RURUZIVURA, Standard<RuruzivuraLayer>()},
        {MENU_CHOOSE_PET, Standard<ChoosePetLayer>()},
        {MENU_CLAIM_ZOMBIE_PART, Standard<ClaimZombiePartLayer>()},
        {MENU_INFECTION_MAP, Standard<InfectionMapLayer>()},
        {MENU_CELLS, Standard<CellsLayer>()},
        {MENU_RANK_UP_CELLS_EXTRACTOR, Standard<RankUpCellsExtractorLayer>()},
        {MENU_CREDITS, Standard<CreditsLayer>()},
        {MENU_STATS, Standard<StatsLayer>()},
        {MENU_REVIVE, Standard<ReviveLayer>()},
        {MENU_PET, Standard<PetLayer>()},
        {MENU_PET2, Standard<Pet2Layer>()},
        {MENU_CORN, Standard<CornLayer>()},
        {MENU_BRAIN_COCKTAILS, Standard<BrainCocktailsLayer>()},
        {MENU_BRAIN_COCKTAILS_LOCKED, Standard<BrainCocktailsLockedLayer>()},
        {MENU_HAVING_FUN_QUESTION, Standard<HavingFunQuestionLayer>()},
        {MENU_RATE_GAME, Standard<RateGameLayer>()},
        {MENU_NOT_HAVING_FUN, Standard<NotHavingFunLayer>()},
        {MENU_PLEASE_WAIT, Standard<PleaseWaitLayer>()},
        {MENU_CONFIRM_HEAD_UPGRADE, Standard<ConfirmHeadUpgradeLayer>()},
        {MENU_CLOUD_SYNC, Standard<CloudSyncLayer>()},
        {MENU_WELCOME_TO_MOLDACRE, Standard<WelcomeToMoldacreLayer>()},
        {MENU_TELL_A_FRIEND, Standard<TellAFriendLayer>()},
        {MENU_MULTIPLAYER, Standard<MultiplayerLayer>()},
        {MENU_WAR_SEASON_ENDED, Standard<WarSeasonEndedLayer>()},
        {MENU_WAR_SEASON_MISSED, Standard<WarSeasonMissedLayer>()},
        {MENU_CHOOSE_AVATAR, Standard<ChooseAvatarLayer>()},
        {MENU_UPDATE_GAME_WARNING, Standard<UpdateGameWarningLayer>()},
        {MENU_MESSAGE_BOX, Standard<MessageBoxLayer>()},
        {MENU_DAILY_REWARDS, Standard<DailyRewardsLayer>()},
        {MENU_EPIC_MEMORY_GAME, Standard<EpicMemoryGameLayer>()},
        {MENU_EPIC_MEMORY_GAME_LOCKED, Standard<EpicMemoryGameLockedLayer>()},
        {MENU_RESET, Standard<ResetLayer>()},
        {MENU_FEATURE_UNLOCKED, Standard<FeatureUnlockedLayer>()},
        {MENU_DOUBLE_CAT_GIFT, Standard<DoubleCatGiftLayer>()},
    };
}

}  // namespace

std::vector<MenuLayerEntry> CreateMenuLayers() {
    std::vector<MenuLayerEntry> layers;
    for (Row& row : Rows(std::make_shared<GameModel>()))
        if (auto layer = row.create()) layers.push_back({row.id, std::move(layer)});
    return layers;
}

std::unique_ptr<OnlineHooks> CreateOnlineHooks() { return MakeGameOnlineHooks(); }

MainLayer* GameManager::GetMainLayer() const {
    return menuScene_ ? dynamic_cast<MainLayer*>(menuScene_->GetMenuLayer(MENU_MAIN)) : nullptr;
}

MainMenuLayer* GameManager::GetMainMenuLayer() const {
    return menuScene_ ? dynamic_cast<MainMenuLayer*>(menuScene_->GetMenuLayer(MENU_MAIN_MENU)) : nullptr;
}

int GetMainMenuSelectedTab() {
    const MainMenuLayer* menu = GameApp::sharedGameManager()->GetMainMenuLayer();
    return menu ? menu->GetSelectedTab() : -1;
}
