// "INFECTIOUS CELLS": where cells come from, and the way to the infection map where they are spent.
#pragma once

#include "app/message_window_layer.h"
#include "features/side_features_farm.h"

class CellsLayer : public MessageWindowLayer, public SideFeatureDialog {
public:
    static constexpr int kInfectTag = 12;

    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
};
