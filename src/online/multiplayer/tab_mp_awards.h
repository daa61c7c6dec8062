// The awards tab: the trophies of places 1 to 3 and the medal of places 4 to 10, each with the times won, as
// silhouettes until won. The counts are read once per opening of the window.
#pragma once

#include <array>
#include <memory>

#include "online/multiplayer/tab_multiplayer.h"

class TabMPAwards : public TabMultiplayer {
public:
    static std::shared_ptr<TabMPAwards> create(int id);
    void Setup() override;
    void Show() override;
    void Release() override;

    engine::Sprite* GetAward(int slot) const { return awards_[slot]; }
    engine::Label* GetCount(int slot) const { return counts_[slot]; }

private:
    bool built_ = false;
    std::array<engine::Sprite*, 4> awards_{};
    std::array<engine::Label*, 4> counts_{};
    engine::Label* text_ = nullptr;
};
