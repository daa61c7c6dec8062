/*
 * Turns a picture frame into one textured quad and hands it to the renderer. The frame, texture
 * and picture setters all end in SetFrame, which resets the texture rectangle and content size and
 * marks the cached quad dirty. Draw rebuilds that quad in the sprite's own space when needed, then
 * transforms a copy of it on every call. A separate tree walk gathers the distinct textures used
 * by the sprites below a node.
 */
#include "engine/sprite.h"

#include "engine/dump.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace engine {
namespace {

// A whole texture as a frame of its own.
SpriteFramePtr FrameOfTexture(TexturePtr texture) {
    if (!texture) return nullptr;
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = texture->Path();
    frame->pixelRect =
        Rect(0, 0, static_cast<float>(texture->PixelWidth()), static_cast<float>(texture->PixelHeight()));
    frame->trimmedSize = frame->originalSize = texture->GetContentSize();
    // Moved last, because the lines above still read the path and sizes through this pointer.
    frame->texture = std::move(texture);
    return frame;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(const std::string& pictureName) {
    auto sprite = Node::Make<Sprite>();
    if (sprite) sprite->SetPicture(pictureName);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::CreateWithFrame(SpriteFramePtr frame) {
    auto sprite = Node::Make<Sprite>();
    if (sprite) sprite->SetFrame(std::move(frame));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::CreateWithTexture(TexturePtr texture) {
    auto sprite = Node::Make<Sprite>();
    if (sprite) sprite->SetTexture(std::move(texture));
    return sprite;
}

Sprite::Sprite() { SetAnchorPoint({0.5f, 0.5f}); }

bool Sprite::init() { return Node::init(); }

void Sprite::SetPicture(const std::string& pictureName) { SetFrame(SpriteFrameCache::Get().Find(pictureName)); }

void Sprite::SetFrame(SpriteFramePtr frame) {
    // A null frame is accepted: the sprite then has zero size and draws nothing. The size is the
    // untrimmed one, so trimming transparent borders doesn't shift the layout. Any earlier
    // SetTextureRect is lost here, so a custom rectangle must be set after the frame.
    frame_ = std::move(frame);
    const Size size = frame_ ? frame_->originalSize : Size{};
    textureRect_ = Rect(0, 0, size.width, size.height);
    SetContentSize(size);
    quadDirty_ = true;
}

void Sprite::SetTexture(TexturePtr texture) {
    // A loose file whose size is not known yet is read now, since the sprite's size depends on it.
    if (texture && texture->PixelWidth() == 0) texture->Ensure();
    SetFrame(FrameOfTexture(std::move(texture)));
}

const std::string& Sprite::GetPictureName() const {
    // Static, so the returned reference stays valid when there is no frame.
    static const std::string kNone;
    return frame_ ? frame_->name : kNone;
}

void Sprite::SetTextureRect(const Rect& rect) {
    // Negative sizes become zero, which leaves an empty rectangle and therefore no quad.
    textureRect_ = Rect(rect.origin, Size(std::max(0.0f, rect.size.width), std::max(0.0f, rect.size.height)));
    SetContentSize(textureRect_.size);
    quadDirty_ = true;
}

void Sprite::SetShaderProgram(std::shared_ptr<ShaderProgram> program, TexturePtr secondTexture) {
    program_ = std::move(program);
    // The second texture is kept only together with a program; clearing the program releases it
    // too.
    secondTexture_ = program_ ? std::move(secondTexture) : nullptr;
}

void Sprite::UpdateLocalQuad() {
    // Cleared before the early returns, so an undrawable result is also cached and not worked out
    // again on each draw.
    quadDirty_ = false;
    quadFlipX_ = flipX_;
    quadFlipY_ = flipY_;
    drawable_ = false;
    if (!frame_ || !frame_->texture) return;
    Texture& texture = *frame_->texture;
    if (texture.PixelWidth() == 0 && !texture.Ensure()) return;

    // Both rectangles in design units from the picture's top left, y down: the part of the texture
    // rectangle that lies on the trimmed pixels is all that draws.
    const Rect& r = textureRect_;
    const Vec2 trim = frame_->trimOffset;
    const Size trimmed = frame_->trimmedSize;
    // With a rectangle of 100 x 50 at (0, 0), trim offset (10, 5) and trimmed size 60 x 30, this
    // gives left 10, right 70, top 5, bottom 35.
    const float left = std::max(r.MinX(), trim.x), right = std::min(r.MaxX(), trim.x + trimmed.width);
    const float top = std::max(r.MinY(), trim.y), bottom = std::min(r.MaxY(), trim.y + trimmed.height);
    if (right <= left || bottom <= top) return;

    // The sprite's own space: (0, 0) at the rectangle's bottom left, y up.
    float x0 = left - r.MinX(), x1 = right - r.MinX();
    // Turns y over: in the same example y0 = 50 - 35 = 15 and y1 = 50 - 5 = 45.
    float y0 = r.size.height - (bottom - r.MinY()), y1 = r.size.height - (top - r.MinY());
    // Mirrors about the middle of the whole rectangle, so the trimmed margin changes sides: x0 10
    // and x1 70 become 90 and 30. The texture coordinates stay as they are, which is what mirrors
    // the image.
    if (flipX_) std::tie(x0, x1) = std::pair(r.size.width - x0, r.size.width - x1);
    if (flipY_) std::tie(y0, y1) = std::pair(r.size.height - y0, r.size.height - y1);

    const float perUnit = 1.0f / texture.UnitsPerPixel();
    const float pageW = static_cast<float>(texture.PixelWidth()), pageH = static_cast<float>(texture.PixelHeight());
    const Rect& pixels = frame_->pixelRect;
    // Offsets are scaled from design units to pixels before dividing by the page size. At 0.5
    // units per pixel, a 60 unit width from pixel 200 ends at 320; on a page 800 wide that is u
    // 0.25 to 0.4.
    const float u0 = (pixels.MinX() + (left - trim.x) * perUnit) / pageW;
    const float u1 = (pixels.MinX() + (right - trim.x) * perUnit) / pageW;
    const float v0 = (pixels.MinY() + (top - trim.y) * perUnit) / pageH;  // rows from the top
    const float v1 = (pixels.MinY() + (bottom - trim.y) * perUnit) / pageH;

    const Color3B c = GetColor();
    const std::uint8_t a = GetOpacity();
    // Corners run bottom left, bottom right, top left, top right before flipping; the bottom pair
    // takes v1, since texture rows count downwards.
    localQuad_.v[0] = {x0, y0, u0, v1, c.r, c.g, c.b, a};
    localQuad_.v[1] = {x1, y0, u1, v1, c.r, c.g, c.b, a};
    localQuad_.v[2] = {x0, y1, u0, v0, c.r, c.g, c.b, a};
    localQuad_.v[3] = {x1, y1, u1, v0, c.r, c.g, c.b, a};
    drawable_ = true;
}

bool Sprite::Describe(DumpEntry& entry) const {
    if (!frame_) return false;
    entry.kind = DumpKind::Sprite;
    entry.image = frame_->name;
    return true;
}

void Sprite::Draw(Renderer& renderer, const Affine& transform) {
    // Flips are compared with those built into the quad, so a changed flip forces a rebuild even
    // when the dirty flag is clear.
    if (quadDirty_ || quadFlipX_ != flipX_ || quadFlipY_ != flipY_) UpdateLocalQuad();
    if (!drawable_ || GetOpacity() == 0) return;
    // A copy, so the cached corners stay untransformed for the next draw.
    Quad quad = localQuad_;
    for (Vertex& v : quad.v) {
        const Vec2 p = transform.Apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
    }
    renderer.DrawQuad(frame_->texture.get(), quad, blend_, program_.get(), secondTexture_.get());
}

namespace {

void AddPagesShownUnder(const Node& node, std::vector<TexturePtr>& pages) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->GetFrame()) {
        const TexturePtr& page = sprite->GetFrame()->texture;
        // Each page is listed once, in the order first met.
        if (page && std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
    }
    for (const NodePtr& child : node.GetChildren())
        if (child->IsVisible()) AddPagesShownUnder(*child, pages);
}

}  // namespace

std::vector<TexturePtr> PagesShownUnder(const Node& root) {
    std::vector<TexturePtr> pages;
    AddPagesShownUnder(root, pages);
    return pages;
}

}  // namespace engine
