// A fresh director with a running scene for each test, frames on demand, and a host that counts what game
// objects hand back.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/director.h"
#include "engine/scene.h"
#include "toolkit/game_object.h"
#include "toolkit/game_object_host.h"

namespace toolkit_testing {

constexpr float kFrame = 1.0f / 60.0f;

// Takes back objects as the main screen does: cleans them up and takes them off their parent.
class CountingHost : public GameObjectHost {
public:
    void MoveToTrash(GameObject& object) override {
        trashed.push_back(&object);
        if (poolsCleanUp) {
            object.Cleanup();
            object.RemoveFromParent();
        }
        if (onTrash) onTrash(object);
    }
    bool IsGamePaused() const override { return paused; }

    std::vector<GameObject*> trashed;
    bool poolsCleanUp = true;
    bool paused = false;
    std::function<void(GameObject&)> onTrash;
};

class Stage : public ::testing::Test {
protected:
    void SetUp() override {
        director().Reset();
        scene = engine::Scene::Create();
        director().RunWithScene(scene);
        GameObjectHost::Install(&host);
    }
    void TearDown() override {
        GameObjectHost::Install(nullptr);
        scene = nullptr;
        director().Reset();
    }
    static engine::Director& director() { return engine::Director::Get(); }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) director().Frame(dt);
    }

    CountingHost host;
    engine::ScenePtr scene;
};

}  // namespace toolkit_testing
