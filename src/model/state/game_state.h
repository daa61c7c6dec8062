// The whole game state of the main screen, by concern. The plots and the visitors keep theirs themselves.
#pragma once

#include "model/catalogue/achievement_table.h"
#include "model/catalogue/catalogue.h"
#include "model/state/calendar.h"
#include "model/state/collection.h"
#include "model/state/feeding.h"
#include "model/state/mp_profile.h"
#include "model/state/online.h"
#include "model/state/production_cache.h"
#include "model/state/progress.h"
#include "model/state/rating.h"
#include "model/state/session.h"
#include "model/state/side_features.h"
#include "model/state/tickets.h"
#include "model/state/timers.h"
#include "model/state/tutorial.h"
#include "model/state/wallet.h"
#include "model/state/war.h"

class Archive;

struct GameState {
    Progress progress;
    Wallet wallet;
    Tutorial tutorial;
    Timers timers;
    Tickets tickets;
    War war;
    MPProfile online;  // the server client works on this one
    Social social;
    Rating rating;
    Calendar calendar;
    ZombieCollection collection;
    Catalogue catalogue;
    WorldInfection infection;
    AchievementGroups achievements = SetupAchievements();
    BrainCocktails cocktails;
    CommandoRaid raid;
    Feeding feeding;
    CellsExtraction cells;

    // Not saved.
    Session session;
    ProductionCache production;

    // Every saved key of the main screen. Loading leaves the plots, the visitors and the cloud counters to
    // the main screen.
    void Persist(Archive& archive);
};
