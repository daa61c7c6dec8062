// A group of sprites that move together: each has its place relative to the atlas, and the atlas puts every
// one at its place plus the atlas's own position. The sprites live in a parent node the atlas is given, all at
// one drawing order. The atlas's position is its node position; after moving it, call OnPositionUpdated.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"

class SpriteAtlas : public engine::Node {
public:
    static std::shared_ptr<SpriteAtlas> create() { return Make<SpriteAtlas>(); }

    // Moves every sprite to the new parent at the new drawing order.
    void Setup(engine::Node* parent, int drawingOrder);

    engine::Sprite* AddSprite(const std::string& pictureName, float x, float y);
    engine::Sprite* AddSpriteWithSpriteFrameName(const std::string& frameName, float x, float y);
    engine::Sprite* AddSprite(engine::SpritePtr sprite, float x, float y);

    // Null, or (0, 0), for an index out of range.
    engine::Sprite* GetSprite(int index) const;
    engine::Vec2 GetSpriteRelativePosition(int index) const;
    void SetSpriteRelativePosition(int index, float x, float y);
    void SetSpriteVisible(int index, bool visible);
    std::size_t GetSpritesCount() const { return sprites_.size(); }

    // Every sprite's opacity.
    void SetOpacity(std::uint8_t opacity);
    void OnPositionUpdated();
    void RemoveSpritesFromParentNode();
    void AddSpritesToParentNode();
    // Across the sprites' pictures, taken as centred on their places; 0 for an empty atlas.
    float GetSizeX() const;
    float GetSizeY() const;
    // Lets every sprite go; they stay where they are on screen.
    void ReleaseSprites();

private:
    bool InRange(int index) const { return index >= 0 && static_cast<std::size_t>(index) < sprites_.size(); }
    template <class Measure>
    float Extent(Measure measure) const;

    engine::Node* parentNode_ = nullptr;
    int drawingOrder_ = 0;
    std::vector<engine::SpritePtr> sprites_;
    std::vector<engine::Vec2> offsets_;
};
