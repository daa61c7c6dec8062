// The online services as the application layer asks for them: the ad mediation, the social network, the game
// services and the cross-promotion overlay.
#pragma once

#include <memory>

#include "app/online_hooks.h"

std::unique_ptr<OnlineHooks> MakeGameOnlineHooks();
