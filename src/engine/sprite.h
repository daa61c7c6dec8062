// A picture on screen, anchored at its centre.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
public:
    // A picture by the name the game asks for ("ui_close.png"). A missing picture still gives a sprite, of
    // size 0, that draws nothing; the miss is logged once and counted.
    static std::shared_ptr<Sprite> Create(const std::string& pictureName);
    static std::shared_ptr<Sprite> CreateWithFrame(SpriteFramePtr frame);
    // A whole texture (a loose picture).
    static std::shared_ptr<Sprite> CreateWithTexture(TexturePtr texture);

    Sprite();
    bool init() override;

    // Changing the picture resets the size and the texture rectangle, and keeps anchor, tint and flip.
    void SetPicture(const std::string& pictureName);
    void SetFrame(SpriteFramePtr frame);
    void SetTexture(TexturePtr texture);
    const SpriteFramePtr& GetFrame() const { return frame_; }
    const std::string& GetPictureName() const;

    // In design units from the picture's top left. May be 0 wide or reach past the picture (progress bars);
    // what lies past the picture draws nothing. Sets the content size to the rectangle's size.
    void SetTextureRect(const Rect& rect);
    const Rect& GetTextureRect() const { return textureRect_; }

    void SetFlippedX(bool f) { flipX_ = f; }
    void SetFlippedY(bool f) { flipY_ = f; }
    bool IsFlippedX() const { return flipX_; }
    bool IsFlippedY() const { return flipY_; }

    void SetBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode GetBlendMode() const { return blend_; }

    // A sprite with its own shader, and optionally a second texture that the shader samples as u_texture2.
    // The sprite holds both.
    void SetShaderProgram(std::shared_ptr<ShaderProgram> program, TexturePtr secondTexture = nullptr);
    const std::shared_ptr<ShaderProgram>& GetShaderProgram() const { return program_; }

    void Draw(Renderer& renderer, const Affine& transform) override;
    // A sprite and its picture's name; one without a picture shows nothing.
    bool Describe(DumpEntry& entry) const override;

protected:
    void OnColorChanged() override { quadDirty_ = true; }

private:
    // The quad in the sprite's own space, made again only when the picture, rectangle, flip or tint changes.
    void UpdateLocalQuad();

    SpriteFramePtr frame_;
    Rect textureRect_;
    std::shared_ptr<ShaderProgram> program_;
    TexturePtr secondTexture_;
    BlendMode blend_ = BlendMode::Normal;
    bool flipX_ = false;
    bool flipY_ = false;

    Quad localQuad_{};
    bool drawable_ = false;
    bool quadDirty_ = true;
    bool quadFlipX_ = false;
    bool quadFlipY_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

// The atlas pages that the shown sprites at and under `root` draw from, each once: what a screen about to be
// shown will draw. Hidden nodes and all under them are left out; what lies out of sight is not, since it may
// slide in.
std::vector<TexturePtr> PagesShownUnder(const Node& root);

}  // namespace engine
