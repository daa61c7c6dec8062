// The mediation's surroundings in the running game: the configuration, the store build and the game
// manager's ad hooks.
#pragma once

#include "online/ads/ad_config.h"

AdSurroundings& GameAdSurroundings();
