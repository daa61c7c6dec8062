// The pet's two dialogs: "FEED PET TO GROW" on the farm, and "FEED ZOMBIES WITH PETS" in extract mode, with the
// button that catapults the pet into the zombies.
#pragma once

#include <vector>

#include "app/message_window_layer.h"
#include "features/side_features_farm.h"

class PetLayer : public MessageWindowLayer, public SideFeatureDialog {
public:
    bool init() override;
    void OnShow() override;
};

class Pet2Layer : public MessageWindowLayer, public SideFeatureDialog {
public:
    static constexpr int kFeedTag = 116;

    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;

    // The zombie beside the pet: any unlocked regular zombie of the unlocked plots, drawn evenly; zombie 0 when
    // there is none.
    static int PickZombie(const std::vector<bool>& unlocked, int plotsUnlocked, int draw);

private:
    MyMenuItem* feedButton_ = nullptr;
};
