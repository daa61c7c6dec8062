/*
 * Turns text into textured quads in the label's own space and draws them. Setters that change
 * something store it and call Relayout, which rebuilds the quads: one per glyph for a bitmap font,
 * a single one with the rendered picture for TrueType. Rendering that picture is kept apart from
 * placing it, and `ttfDirty_` says when it must be made again. Draw then only moves copies of the
 * quads to where the node stands.
 */
#include "engine/label.h"

#include <cmath>

#include "engine/dump.h"
#include "engine/utf8.h"

namespace engine {

// Fills the fields directly and lays out once at the end; the setters would lay out at every step.
LabelPtr Label::CreateWithBMFont(const std::string& text, const std::string& fontFile, float maxLineWidth,
                                 TextAlign align) {
    auto label = Node::Make<Label>();
    label->fontFile_ = fontFile;
    label->bitmapFont_ = BitmapFont::Load(fontFile);
    label->options_.maxLineWidth = maxLineWidth;
    label->options_.align = align;
    label->text_ = text;
    label->Relayout();
    return label;
}

LabelPtr Label::CreateWithTTF(const std::string& text, const std::string& fontFile, float size, Size dimensions,
                              TextAlign align, VerticalAlign verticalAlign) {
    auto label = Node::Make<Label>();
    label->fontFile_ = fontFile;
    label->ttfFont_ = TtfFont::Open(fontFile, static_cast<int>(std::lround(size)));
    label->options_.dimensions = dimensions;
    label->options_.align = align;
    label->options_.verticalAlign = verticalAlign;
    label->text_ = text;
    label->Relayout();
    return label;
}

Label::Label() { SetAnchorPoint({0.5f, 0.5f}); }

void Label::SetString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // Has to be set before Relayout, which otherwise places the old picture again.
    ttfDirty_ = true;
    Relayout();
}

void Label::SetMaxLineWidth(float width) {
    if (width == options_.maxLineWidth) return;
    options_.maxLineWidth = width;
    ttfDirty_ = true;
    Relayout();
}

void Label::SetAlignment(TextAlign align) {
    if (align == options_.align) return;
    options_.align = align;
    ttfDirty_ = true;
    Relayout();
}

// Leaves the TrueType picture as it is, because only its place in the box changes.
void Label::SetVerticalAlignment(VerticalAlign align) {
    if (align == options_.verticalAlign) return;
    options_.verticalAlign = align;
    Relayout();
}

void Label::SetLineSpacing(float spacing) {
    if (spacing == options_.lineSpacing) return;
    options_.lineSpacing = spacing;
    // Spacing does not reach the TrueType renderer, so there the value is just stored.
    if (!ttfFont_) Relayout();
}

void Label::SetDimensions(float width, float height) {
    if (Size(width, height) == options_.dimensions) return;
    // Only the width wraps lines, so a new height reuses the picture. The comparison must come
    // before the old dimensions are overwritten.
    if (width != options_.dimensions.width) ttfDirty_ = true;
    options_.dimensions = {width, height};
    Relayout();
}

void Label::Relayout() {
    ++layoutCount_;
    quads_.clear();
    if (bitmapFont_) {
        LayOutBitmapText();
    } else if (ttfFont_) {
        PlaceTrueTypeText();
    } else {
        // With no font the label still takes up its box.
        SetContentSize(options_.dimensions);
    }
}

void Label::LayOutBitmapText() {
    const BitmapFontData& font = bitmapFont_->Data();
    utf8::Decode(text_, decoded_);
    LayOutText(font, decoded_, options_, layout_);
    for (const char32_t c : layout_.missing) bitmapFont_->ReportUnknown(c);

    // Turns pixel positions on a font page into texture coordinates from 0 to 1: x = 64 on a page
    // 256 wide gives 0.25.
    const float perPixelU = 1.0f / static_cast<float>(font.scaleW);
    const float perPixelV = 1.0f / static_cast<float>(font.scaleH);
    for (const PlacedGlyph& glyph : layout_.glyphs) {
        const Rect& s = glyph.source;
        AddQuad(bitmapFont_->Page(glyph.page), glyph.quad,
                Rect(s.MinX() * perPixelU, s.MinY() * perPixelV, s.size.width * perPixelU, s.size.height * perPixelV));
    }
    SetContentSize(layout_.size);
}

void Label::PlaceTrueTypeText() {
    if (ttfDirty_) {
        ttfDirty_ = false;
        ++renderCount_;
        // The box's width wins over the maximum line width; 0 is passed when neither is set.
        const float wrap = options_.dimensions.width > 0.0f ? options_.dimensions.width : options_.maxLineWidth;
        const Image image = ttfFont_->Render(text_, static_cast<int>(wrap), options_.align);
        // An empty picture leaves no texture, and the label then takes its box's size and draws
        // nothing.
        ttfTexture_ = image.Empty() ? nullptr : Texture::FromImage(image);
    }
    if (!ttfTexture_) {
        SetContentSize(options_.dimensions);
        return;
    }
    const Size text = ttfTexture_->GetContentSize();
    const Size& box = options_.dimensions;
    // A side of 0 follows the text: a box of 200 by 0 around a picture of 120 by 30 gives 200 by
    // 30.
    const Size size(box.width > 0.0f ? box.width : text.width, box.height > 0.0f ? box.height : text.height);
    const float left = AlignOffset(size.width - text.width, options_.align);
    // The offset is taken down from the box's top, as y points up. In a box 100 high with text 40
    // high, an offset of 30 puts the top at 70 and the lower edge at 30.
    const float top = size.height - AlignOffset(size.height - text.height, options_.verticalAlign);
    AddQuad(ttfTexture_.get(), Rect(left, top - text.height, text.width, text.height), Rect(0, 0, 1, 1));
    SetContentSize(size);
}

// `uv` runs from the picture's top left, as its rows do.
void Label::AddQuad(Texture* texture, const Rect& quad, const Rect& uv) {
    // A page without a texture adds no quad, so Draw never meets a null one.
    if (!texture) return;
    const Color3B c = GetColor();
    const std::uint8_t a = GetOpacity();
    const float x0 = quad.MinX(), x1 = quad.MaxX(), y0 = quad.MinY(), y1 = quad.MaxY();
    const float u0 = uv.MinX(), u1 = uv.MaxX(), vTop = uv.MinY(), vBottom = uv.MaxY();
    GlyphQuad& added = quads_.emplace_back();
    added.page = texture;
    // The corners run lower left, lower right, upper left, upper right. The lower ones take
    // `vBottom` because picture rows run down while y runs up.
    added.quad.v[0] = {x0, y0, u0, vBottom, c.r, c.g, c.b, a};
    added.quad.v[1] = {x1, y0, u1, vBottom, c.r, c.g, c.b, a};
    added.quad.v[2] = {x0, y1, u0, vTop, c.r, c.g, c.b, a};
    added.quad.v[3] = {x1, y1, u1, vTop, c.r, c.g, c.b, a};
}

// Recolours the quads in place, which needs no new layout; quads made later read the colour in
// AddQuad.
void Label::OnColorChanged() {
    const Color3B c = GetColor();
    const std::uint8_t a = GetOpacity();
    for (GlyphQuad& glyph : quads_) {
        for (Vertex& v : glyph.quad.v) {
            v.r = c.r;
            v.g = c.g;
            v.b = c.b;
            v.a = a;
        }
    }
}

bool Label::Describe(DumpEntry& entry) const {
    if (text_.empty()) return false;
    entry.kind = DumpKind::Label;
    entry.text = text_;
    return true;
}

void Label::Draw(Renderer& renderer, const Affine& transform) {
    if (GetOpacity() == 0) return;
    for (const GlyphQuad& glyph : quads_) {
        // Works on a copy, so the stored corners stay in label space and the transform does not
        // pile up from frame to frame.
        Quad quad = glyph.quad;
        for (Vertex& v : quad.v) {
            const Vec2 p = transform.Apply({v.x, v.y});
            v.x = p.x;
            v.y = p.y;
        }
        renderer.DrawQuad(glyph.page, quad);
    }
}

}  // namespace engine
