// The warning tab: why the war score of a game continued from a cloud copy is not submitted this season, and a
// button to write to the game's makers.
#pragma once

#include <memory>

#include "online/multiplayer/tab_multiplayer.h"

class TabMPWarning : public TabMultiplayer {
public:
    static constexpr int kEmailTag = 158;

    static std::shared_ptr<TabMPWarning> create(int id);
    void CreateMenuItems(MenuItems& items) override;
    void Setup() override;
    void Release() override;
    void HandleTouch(int tag) override;
    using Tab::HandleTouch;

private:
    engine::Label* notice_ = nullptr;
    engine::Label* contact_ = nullptr;
};
