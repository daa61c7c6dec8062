// A fresh director and a running scene for each test, and a node that counts its updates.
#pragma once

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine::testing {

constexpr float kFrame = 1.0f / 60.0f;

class Stage : public ::testing::Test {
protected:
    void SetUp() override {
        director().Reset();
        scene = Scene::Create();
        director().RunWithScene(scene);
    }
    void TearDown() override {
        scene = nullptr;
        director().Reset();
    }
    static Director& director() { return Director::Get(); }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) director().Frame(dt);
    }

    ScenePtr scene;
};

class Counter : public Node {
public:
    void update(float dt) override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    int updates = 0;
    std::function<void()> onUpdate;
};

}  // namespace engine::testing
