// "HAVING FUN?": asks the player, among floating hearts, whether the game is fun; "Yes" leads to the rating
// request, "No" to the feedback request. It has to be answered.
#pragma once

#include <string>
#include <vector>

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class HavingFunQuestionLayer : public MessageWindowLayer, public FarmDialog {
public:
    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    // The hearts that rise around the picture.
    std::vector<std::string> PicturesShownLater() const override;

private:
    void SpawnHeart();

    float heartCountdown_ = 0.0f;
};
