// "CREDITS": who made the game, by role, and three posters of other games that lead to their store pages.
#pragma once

#include "app/message_window_layer.h"

class CreditsLayer : public MessageWindowLayer {
public:
    static constexpr int kFirstGameTag = 169;
    static constexpr int kGames = 3;

    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    bool onTouchBegan(const engine::Touch& touch) override;
};
