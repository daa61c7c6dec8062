// The ad mediation: rewarded videos from the first ready network.
#pragma once

class AdManager {
public:
    static AdManager* Get();
    void Init();
    bool CanShowVideoAd() const;
    void ShowVideoAd();
};
