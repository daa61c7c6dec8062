// The first scene: the splash, centred, while the game waits one frame; on the second the game builds every
// screen and moves to the menu scene.
#pragma once

#include "app/common_layer.h"
#include "app/menu_scene.h"

namespace engine {
class Sprite;
}

enum EAlign {
    ALIGN_NONE = 0,
    ALIGN_CENTER = 1,
    ALIGN_LEFT = 2,
    ALIGN_RIGHT = 3,
    ALIGN_TOP = 4,
    ALIGN_BOTTOM = 5,
};

class LoadingLayer : public CommonLayer {
public:
    bool init() override;
    void SetAlign(int align);
    int GetAlign() const { return align_; }
    void SetAnchorPoint(engine::Vec2 point);
    engine::Sprite* GetSplash() const { return splash_; }

private:
    int align_ = ALIGN_NONE;
    engine::Sprite* splash_ = nullptr;
};

class LoadingScene : public CommonScene {
public:
    static std::shared_ptr<LoadingScene> Create() { return Make<LoadingScene>(); }
    bool init() override;
    void update(float dt) override;
    void onExit() override;
    void SetAlign(int align);
    void SetAnchorPoint(engine::Vec2 point);
    LoadingLayer* GetLayer() const { return layer_; }
    int GetFrameCount() const { return frames_; }

private:
    LoadingLayer* layer_ = nullptr;
    int frames_ = 0;
};
