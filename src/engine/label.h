// Text on screen, anchored at its centre: the game's words in a bitmap font, player names in TrueType.
//
// The size is valid as soon as the text is set, spaces included. The text is laid out, and its quads made,
// only when the text or the layout changes; setting the same text again costs nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/text_layout.h"
#include "engine/ttf_font.h"

namespace engine {

class Label : public Node {
public:
    // A missing or damaged font still gives a label, of size 0, that draws nothing (the font is reported once).
    static std::shared_ptr<Label> CreateWithBMFont(const std::string& text, const std::string& fontFile,
                                                   float maxLineWidth = 0.0f, TextAlign align = TextAlign::Left);
    // `size` is the font's size in design units (rounded to a whole unit).
    static std::shared_ptr<Label> CreateWithTTF(const std::string& text, const std::string& fontFile, float size,
                                                Size dimensions = {}, TextAlign align = TextAlign::Left,
                                                VerticalAlign verticalAlign = VerticalAlign::Top);

    Label();

    void SetString(const std::string& text);
    const std::string& GetString() const { return text_; }

    // In the label's own units: a label scaled by 0.5 with a width of 1000 wraps at 500 on screen.
    void SetMaxLineWidth(float width);
    float GetMaxLineWidth() const { return options_.maxLineWidth; }
    void SetAlignment(TextAlign align);
    TextAlign GetAlignment() const { return options_.align; }
    void SetVerticalAlignment(VerticalAlign align);
    VerticalAlign GetVerticalAlignment() const { return options_.verticalAlign; }
    // Added to the line height; may be negative. Bitmap fonts only.
    void SetLineSpacing(float spacing);
    float GetLineSpacing() const { return options_.lineSpacing; }
    // A fixed box for the text; 0 on a side lets that side follow the text. The width also wraps the lines.
    void SetDimensions(float width, float height);
    Size GetDimensions() const { return options_.dimensions; }

    // True when a TrueType face draws the text.
    bool IsTrueType() const { return ttfFont_ != nullptr; }
    // Whether the TrueType face draws the character; a bitmap font's label answers true.
    bool CanDraw(char32_t c) const { return !ttfFont_ || ttfFont_->HasGlyph(c); }
    const std::string& GetFontFile() const { return fontFile_; }
    // How often the text has been laid out, and (TrueType) rendered into a picture, since creation.
    int GetLayoutCount() const { return layoutCount_; }
    int GetRenderCount() const { return renderCount_; }

    void Draw(Renderer& renderer, const Affine& transform) override;
    // A label with text, missing font or not, is listed with its text.
    bool Describe(DumpEntry& entry) const override;

protected:
    void OnColorChanged() override;

private:
    struct GlyphQuad {
        Quad quad;  // in the label's own space, (0, 0) at its bottom left
        Texture* page;
    };

    void Relayout();
    void LayOutBitmapText();
    void PlaceTrueTypeText();
    void AddQuad(Texture* texture, const Rect& quad, const Rect& uv);

    std::string text_;
    std::string fontFile_;
    TextLayoutOptions options_;
    BitmapFontPtr bitmapFont_;
    TtfFontPtr ttfFont_;
    TexturePtr ttfTexture_;
    std::u32string decoded_;
    TextLayout layout_;
    std::vector<GlyphQuad> quads_;
    int layoutCount_ = 0;
    int renderCount_ = 0;
    bool ttfDirty_ = true;  // the TrueType picture no longer shows the text, wrap width or alignment
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace engine
