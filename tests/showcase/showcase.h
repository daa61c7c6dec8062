// The engine's own test scene: sprites, both bitmap fonts and a TrueType name, a clipped list that scrolls,
// a button that counts its presses, and actions that run for ever. It is no part of the game.
#pragma once

#include <functional>
#include <memory>

#include "engine/application.h"
#include "engine/label.h"
#include "engine/scene.h"

namespace showcase {

class ShowcaseApp : public engine::Application {
public:
    // `onPress` hears every press of the button, with the count so far.
    explicit ShowcaseApp(std::function<void(int)> onPress = {});

    bool OnLaunched() override;
    void OnEnterBackground() override {}
    void OnEnterForeground() override {}
    void OnQuit(bool) override {}

    bool IsShown() const { return scene_ != nullptr; }
    int GetPresses() const { return presses_; }

private:
    void BuildBackground(float height);
    void BuildTitles(float height);
    void BuildSprites(float height);
    void BuildClippedList(float height);
    void BuildButton(float height);
    void OnPressed();

    std::function<void(int)> onPress_;
    engine::ScenePtr scene_;
    engine::Label* counter_ = nullptr;
    int presses_ = 0;
};

}  // namespace showcase
