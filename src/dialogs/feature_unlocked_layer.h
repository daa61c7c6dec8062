// "NEW FEATURE UNLOCKED!": the third to sixth plot each open a part of the game, and this dialog says which, with
// a "Discover!" button that leads straight to it.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

// What a plot opens.
enum FeatureKind { FEATURE_WARS = 0, FEATURE_ZOMBOXES = 1, FEATURE_BABES = 2, FEATURE_PETS = 3 };

class FeatureUnlockedLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kDiscoverTag = 150;

    bool init() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    // Once before each showing: the text and the picture of that feature.
    void SetupForFeature(int kind);
    int GetFeature() const { return kind_; }

private:
    int kind_ = FEATURE_WARS;
    MyMenuItem* button_ = nullptr;
};
