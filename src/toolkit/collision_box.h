// A debug aid: draws a game object's collision shapes as translucent red areas.
#pragma once

#include <memory>

#include "engine/sprite.h"

class GameObject;

class CollisionBox : public engine::Sprite {
public:
    // The most corners of a polygon that the box draws.
    static constexpr std::size_t kMaxPolygonPoints = 16;

    static std::shared_ptr<CollisionBox> create();

    void Show(GameObject* owner) { owner_ = owner; }
    void Hide() { owner_ = nullptr; }
    GameObject* GetOwner() const { return owner_; }

    void Draw(engine::Renderer& renderer, const engine::Affine& transform) override;

private:
    GameObject* owner_ = nullptr;
};
