// "CHOOSE A PET": the six pets, the owned ones in colour with their rank stars, the others as silhouettes. A tap on
// an owned pet puts it into the pen. Below, a line of pictures tells what a pet is for.
#pragma once

#include <vector>

#include "app/overlay_layer.h"
#include "features/side_features_farm.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ChoosePetLayer : public OverlayLayer, public SideFeatureDialog {
public:
    static constexpr int kFirstPetTag = 39;
    static constexpr int kUnlockTag = 60;

    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    // An owned pet goes into the pen and the picker closes; any other says no.
    void ChoosePet(int kind);

private:
    void AddExplanationLine(const std::vector<int>& owned);

    engine::Label* title_ = nullptr;
    MyMenuItem* unlockButton_ = nullptr;
};
