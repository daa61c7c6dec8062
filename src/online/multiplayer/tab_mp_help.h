// The help tab: what the score is, how the war score differs from the lifetime score, and the points of each of
// the game's 41 scoring actions. The points are fixed texts of this tab.
#pragma once

#include <memory>
#include <vector>

#include "online/multiplayer/tab_multiplayer.h"

class TabMPHelp : public TabMultiplayer {
public:
    static constexpr int kRows = 41;

    static std::shared_ptr<TabMPHelp> create(int id);
    float GetLayerSize() override;
    void Setup() override;
    void Release() override;

    engine::Label* GetHelpText() const { return helpText_; }
    const std::vector<engine::Label*>& GetActionLabels() const { return actions_; }
    const std::vector<engine::Label*>& GetPointsLabels() const { return points_; }

private:
    engine::Label* helpText_ = nullptr;
    std::vector<engine::Label*> actions_;
    std::vector<engine::Label*> points_;
};
