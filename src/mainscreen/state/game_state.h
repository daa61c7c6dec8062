// The whole game state of the main screen, by concern. The plots and the visitors keep theirs themselves.
#pragma once

#include "mainscreen/catalogue/achievement_table.h"
#include "mainscreen/catalogue/catalogue.h"
#include "mainscreen/state/calendar.h"
#include "mainscreen/state/collection.h"
#include "mainscreen/state/feeding.h"
#include "mainscreen/state/online.h"
#include "mainscreen/state/production_cache.h"
#include "mainscreen/state/progress.h"
#include "mainscreen/state/rating.h"
#include "mainscreen/state/session.h"
#include "mainscreen/state/side_features.h"
#include "mainscreen/state/tickets.h"
#include "mainscreen/state/timers.h"
#include "mainscreen/state/tutorial.h"
#include "mainscreen/state/wallet.h"
#include "mainscreen/state/war.h"
#include "online/mp_profile.h"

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
    AchievementGroups achievements = MakeAchievementGroups();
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
