// Starting the game over: every saved value goes back to a first start's, except the player's identity, the war
// record and awards, the cloud counters and the few one-time offers and flags that outlive a farm.
#pragma once

struct GameState;

// Resets `state` in place; what is not saved (the session, the production cache) is left to the caller.
void ResetForNewGame(GameState& state);
