// What the farm's scene and its HUD are built with: pictures, labels and plain rectangles put under one parent in
// creation order, and the fonts and pictures they share.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/label.h"
#include "engine/sprite.h"
#include "mainscreen/hud/hud_layout.h"

namespace hud {

inline constexpr const char* kFont = "font.fnt";
inline constexpr const char* kOutlinedFont = "font_outlined.fnt";
inline constexpr const char* kBlank = "empty_texture.png";
inline constexpr const char* kGlow = "fx_readytocollect.png";

class Builder {
public:
    Builder(engine::Node& parent, const Layout& layout) : parent_(parent), L(layout) {}

    engine::Sprite* Picture(const std::string& name, engine::Vec2 at, int z, int tag = engine::kNoTag) {
        auto sprite = engine::Sprite::Create(name);
        sprite->SetPosition(at);
        return parent_.Add(std::move(sprite), z, tag);
    }
    engine::Label* Text(const std::string& text, const char* font, engine::Vec2 at, int z, float scale = 1.0f) {
        auto label = engine::Label::CreateWithBMFont(text, font);
        label->SetPosition(at);
        label->SetScale(scale);
        return parent_.Add(std::move(label), z);
    }
    // A plain rectangle of `width` x `height` scale units, white until it is tinted.
    engine::Sprite* Box(float width, float height, engine::Vec2 at, int z) {
        engine::Sprite* box = Picture(kBlank, at, z);
        box->SetTextureRect({0.0f, 0.0f, width, height});
        return box;
    }
    engine::Sprite* Box(float width, float height, engine::Vec2 at, int z, engine::Color3B colour,
                        std::uint8_t opacity = 255) {
        engine::Sprite* box = Box(width, height, at, z);
        box->SetColor(colour);
        box->SetOpacity(opacity);
        return box;
    }
    engine::Sprite* Hidden(engine::Sprite* sprite) {
        sprite->SetVisible(false);
        return sprite;
    }
    engine::Label* Hidden(engine::Label* label) {
        label->SetVisible(false);
        return label;
    }

private:
    engine::Node& parent_;

public:
    const Layout& L;
};

}  // namespace hud
