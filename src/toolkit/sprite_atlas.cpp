/*
 * Keeps sprites and their offsets in two lists matched by index, and places each sprite at its
 * offset plus the atlas's position. Setup names the parent that shows the sprites; those added
 * earlier are only held until then. Methods that add or drop entries must change both lists
 * together.
 */
#include "toolkit/sprite_atlas.h"

#include <algorithm>

// Sprites are detached first because AddSpritesToParentNode skips those that still have a parent.
// A null parent leaves them held but not shown. The parent is kept as a plain pointer, so it must
// outlive its use here.
void SpriteAtlas::Setup(engine::Node* parent, int drawingOrder) {
    RemoveSpritesFromParentNode();
    parentNode_ = parent;
    drawingOrder_ = drawingOrder;
    AddSpritesToParentNode();
}

engine::Sprite* SpriteAtlas::AddSprite(const std::string& pictureName, float x, float y) {
    return AddSprite(engine::Sprite::Create(pictureName), x, y);
}

engine::Sprite* SpriteAtlas::AddSpriteWithSpriteFrameName(const std::string& frameName, float x, float y) {
    return AddSprite(engine::Sprite::CreateWithFrame(engine::SpriteFrameCache::Get().Find(frameName)), x, y);
}

engine::Sprite* SpriteAtlas::AddSprite(engine::SpritePtr sprite, float x, float y) {
    // A null sprite takes no index, so later sprites move up by one against the order of the
    // calls.
    if (!sprite) return nullptr;
    engine::Sprite* raw = sprite.get();
    if (parentNode_) parentNode_->AddChild(sprite, drawingOrder_);
    raw->SetPosition(engine::Vec2{x, y} + GetPosition());
    sprites_.push_back(std::move(sprite));
    offsets_.emplace_back(x, y);
    return raw;
}

engine::Sprite* SpriteAtlas::GetSprite(int index) const {
    return InRange(index) ? sprites_[static_cast<std::size_t>(index)].get() : nullptr;
}

engine::Vec2 SpriteAtlas::GetSpriteRelativePosition(int index) const {
    return InRange(index) ? offsets_[static_cast<std::size_t>(index)] : engine::Vec2{};
}

void SpriteAtlas::SetSpriteRelativePosition(int index, float x, float y) {
    if (!InRange(index)) return;
    const auto i = static_cast<std::size_t>(index);
    offsets_[i] = {x, y};
    sprites_[i]->SetPosition(offsets_[i] + GetPosition());
}

void SpriteAtlas::SetSpriteVisible(int index, bool visible) {
    if (InRange(index)) sprites_[static_cast<std::size_t>(index)]->SetVisible(visible);
}

void SpriteAtlas::SetOpacity(std::uint8_t opacity) {
    for (const auto& sprite : sprites_) sprite->SetOpacity(opacity);
}

void SpriteAtlas::OnPositionUpdated() {
    for (std::size_t i = 0; i < sprites_.size(); ++i) sprites_[i]->SetPosition(offsets_[i] + GetPosition());
}

// The sprites and offsets stay in the atlas, so AddSpritesToParentNode can show them again.
void SpriteAtlas::RemoveSpritesFromParentNode() {
    for (const auto& sprite : sprites_) {
        if (sprite->GetParent()) sprite->RemoveFromParent();
    }
}

void SpriteAtlas::AddSpritesToParentNode() {
    if (!parentNode_) return;
    for (const auto& sprite : sprites_) {
        if (!sprite->GetParent()) parentNode_->AddChild(sprite, drawingOrder_);
    }
}

template <class Measure>
float SpriteAtlas::Extent(Measure measure) const {
    if (sprites_.empty()) return 0.0f;
    float lo = 0.0f, hi = 0.0f;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const auto [centre, length] = measure(i);
        const float from = centre - length * 0.5f, to = centre + length * 0.5f;
        // The first sprite sets both ends; starting from 0 would stretch the span to the origin.
        // Centres 100 and 150 with lengths 20 and 40 span 90 to 170, giving 80.
        lo = i == 0 ? from : std::min(lo, from);
        hi = i == 0 ? to : std::max(hi, to);
    }
    return hi - lo;
}

float SpriteAtlas::GetSizeX() const {
    return Extent([this](std::size_t i) {
        return std::pair(GetPosition().x + offsets_[i].x, sprites_[i]->GetContentSize().width);
    });
}

float SpriteAtlas::GetSizeY() const {
    return Extent([this](std::size_t i) {
        return std::pair(GetPosition().y + offsets_[i].y, sprites_[i]->GetContentSize().height);
    });
}

// Drops only the atlas's references. Sprites in a parent remain there but no longer follow the
// atlas, and the parent is kept for sprites added later.
void SpriteAtlas::ReleaseSprites() {
    sprites_.clear();
    offsets_.clear();
}
