// The rate-the-game offer, the interstitial ads and the cat's double-gift offer.
#pragma once

#include <string>

class Archive;

struct Rating {
    double RateGameOfferTime = 0.0;
    int RateGameLaunchCounter = 0;           // raised by every show and every return
    std::string RateGameDoneForBuild = "0";  // at most one character: never rated
    double InterstitialAdLastTimestamp = 0.0;
    bool TappxInterstitialTurn = true;
    int DoubleCatGiftNextCounter = 0;

    // Not saved.
    bool HavingFunOfferPending = false;

    void Persist(Archive& archive);
};
