/*
 * Breaks a text into lines, then places a rectangle for each visible glyph. LayOutText lets
 * LineBreaker choose and measure the lines, takes the block's size from them, and walks every line
 * a second time to place its glyphs. Measuring and placing both move through the characters with
 * Pen, so a line is drawn with the advances and kerning it was wrapped by; a change to spacing
 * belongs there. Nothing is kept between calls, and the results go into the caller's TextLayout.
 */
#include "engine/text_layout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kNewline = U'\n';
constexpr char32_t kSpace = U' ';

// Characters that shape the text rather than show: never drawn, never reported as missing.
constexpr bool IsFormatting(char32_t c) { return c < 0x20 || c == 0x7F; }

// Walks a line's characters as the pen would, kerning included.
class Pen {
public:
    explicit Pen(const BitmapFontData& font) : font_(font) {}

    // Returns the glyph drawn for `c` and where its pen stood, after kerning; null for what is not drawn.
    const Glyph* Add(char32_t c, float& penBefore) {
        // A skipped character leaves the pen untouched, so its neighbours kern as if they stood
        // side by side.
        const Glyph* glyph = IsFormatting(c) ? nullptr : font_.Find(c);
        if (!glyph) return nullptr;
        // previous_ is 0 until a glyph has been placed, so the first one on a line gets no
        // kerning.
        if (previous_) x_ += static_cast<float>(font_.Kerning(previous_, c));
        penBefore = x_;
        // A picture may reach past its own advance. With the pen at 10, an offset of 1, a width of
        // 12 and an advance of 9, the picture ends at 23 but the pen moves to 19, and Width gives
        // 23.
        if (glyph->width > 0) right_ = std::max(right_, x_ + static_cast<float>(glyph->xOffset + glyph->width));
        x_ += static_cast<float>(glyph->xAdvance);
        previous_ = c;
        return glyph;
    }
    void Add(char32_t c) {
        float unused;
        Add(c, unused);
    }
    // The advance (so spaces count, trailing ones too) or the furthest picture edge, whichever reaches further.
    float Width() const { return std::max(x_, right_); }

private:
    const BitmapFontData& font_;
    float x_ = 0.0f;
    float right_ = 0.0f;
    char32_t previous_ = 0;
};

// Appends lines as index ranges into text_. It holds references and a view, so the font, text and
// line list must outlive it.
class LineBreaker {
public:
    LineBreaker(const BitmapFontData& font, std::u32string_view text, float wrapWidth, std::vector<TextLine>& lines)
        : font_(font), text_(text), wrapWidth_(wrapWidth), lines_(lines) {}

    // The newline itself belongs to no line, and each paragraph yields at least one, even when
    // empty: "a\n" gives the ranges 0 to 1 and 2 to 2. LayOutText relies on there being at least
    // one line.
    void Run() {
        std::size_t start = 0;
        while (true) {
            const std::size_t newline = text_.find(kNewline, start);
            const std::size_t end = newline == std::u32string_view::npos ? text_.size() : newline;
            BreakParagraph(start, end);
            if (newline == std::u32string_view::npos) break;
            start = newline + 1;
        }
    }

private:
    // Starts with a fresh pen, so nothing kerns across a line break.
    float Measure(std::size_t begin, std::size_t end) const {
        Pen pen(font_);
        for (std::size_t i = begin; i < end; ++i) pen.Add(text_[i]);
        return pen.Width();
    }

    bool Fits(std::size_t begin, std::size_t end) const {
        return wrapWidth_ <= 0.0f || Measure(begin, end) <= wrapWidth_;
    }

    void Emit(std::size_t begin, std::size_t end) { lines_.push_back({begin, end, Measure(begin, end)}); }

    // Greedy: as many words as fit; the spaces where a line breaks belong to neither line.
    void BreakParagraph(std::size_t begin, std::size_t end) {
        // Between rounds, lineStart to cursor is what the current line holds so far, and
        // lineHasWord tells whether a word has been placed in it.
        std::size_t lineStart = begin;
        std::size_t cursor = begin;  // end of the last word placed on the line
        bool lineHasWord = false;
        while (true) {
            std::size_t wordStart = cursor;
            while (wordStart < end && text_[wordStart] == kSpace) ++wordStart;
            // Spaces at the end of a paragraph stay on its last line and count in its width, even
            // past the wrap width.
            if (wordStart == end) return Emit(lineStart, end);
            std::size_t wordEnd = wordStart;
            while (wordEnd < end && text_[wordEnd] != kSpace) ++wordEnd;

            if (Fits(lineStart, wordEnd)) {
                cursor = wordEnd;
                lineHasWord = true;
            } else if (lineHasWord) {
                Emit(lineStart, cursor);
                // The word that did not fit is not used up; the next round tries it on the new
                // line. At 10 units a character and a wrap width of 50, "aa bb cc" emits "aa bb",
                // then starts again at "cc".
                lineStart = cursor = wordStart;
                lineHasWord = false;
            } else {
                // The word does not fit even with no other word on the line. At 10 units a
                // character and a wrap width of 25, "abcde" becomes "ab", "cd" and "e".
                const std::size_t cut = CutWord(lineStart, wordStart, wordEnd);
                if (cut == wordEnd) {  // one character wider than the line stands alone
                    cursor = wordEnd;
                    // Counting it as placed moves the scan on, and makes a following word start a
                    // new line if it does not fit.
                    lineHasWord = true;
                } else {
                    Emit(lineStart, cut);
                    lineStart = cursor = cut;
                }
            }
        }
    }

    // Where a word too long for any line is cut: as many characters as fit, and at least one.
    std::size_t CutWord(std::size_t lineStart, std::size_t wordStart, std::size_t wordEnd) const {
        Pen pen(font_);
        // Spaces that open a paragraph are part of its first line, so they take up room before the
        // word is cut.
        for (std::size_t i = lineStart; i < wordStart; ++i) pen.Add(text_[i]);
        std::size_t cut = wordStart;
        while (cut < wordEnd) {
            pen.Add(text_[cut]);
            // The second test lets the first character through however wide it is. Without it the
            // cut could stay at the word's start, and BreakParagraph would emit empty lines
            // forever.
            if (pen.Width() > wrapWidth_ && cut > wordStart) break;
            ++cut;
        }
        return cut;
    }

    const BitmapFontData& font_;
    std::u32string_view text_;
    float wrapWidth_;
    std::vector<TextLine>& lines_;
};

void NoteMissing(const BitmapFontData& font, std::u32string_view text, std::u32string& missing) {
    for (const char32_t c : text) {
        if (IsFormatting(c) || font.Find(c)) continue;
        // Kept in order of first appearance, with repeats left out.
        if (missing.find(c) == std::u32string::npos) missing.push_back(c);
    }
}

}  // namespace

// `room` is negative when a line is wider than its box. Centred with -20, it starts at -10 and
// sticks out equally on both sides.
float AlignOffset(float room, TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return 0.0f;
        case TextAlign::Center:
            return room * 0.5f;
        case TextAlign::Right:
            return room;
    }
    return 0.0f;
}

float AlignOffset(float room, VerticalAlign align) {
    switch (align) {
        case VerticalAlign::Top:
            return 0.0f;
        case VerticalAlign::Center:
            return room * 0.5f;
        case VerticalAlign::Bottom:
            return room;
    }
    return 0.0f;
}

void TextLayout::Clear() {
    glyphs.clear();
    lines.clear();
    missing.clear();
    size = {};
}

void LayOutText(const BitmapFontData& font, std::u32string_view text, const TextLayoutOptions& options,
                TextLayout& out) {
    out.Clear();
    // An empty text gets no lines and no line height: without a box its size is 0 by 0.
    if (text.empty()) {
        out.size = options.dimensions;
        return;
    }
    // The box's width wins over maxLineWidth; with neither above 0, lines end only at newlines.
    const float wrapWidth = options.dimensions.width > 0.0f ? options.dimensions.width : options.maxLineWidth;
    LineBreaker(font, text, wrapWidth, out.lines).Run();
    NoteMissing(font, text, out.missing);

    float widest = 0.0f;
    for (const TextLine& line : out.lines) widest = std::max(widest, line.width);
    const auto lineHeight = static_cast<float>(font.lineHeight);
    const float step = lineHeight + options.lineSpacing;
    // The last line adds no spacing: three lines of height 20 with a spacing of 4 make 20 + 2 * 24
    // = 68. A strongly negative spacing could take the sum below 0, hence the floor.
    const float textHeight = std::max(0.0f, lineHeight + step * static_cast<float>(out.lines.size() - 1));
    out.size.width = options.dimensions.width > 0.0f ? options.dimensions.width : widest;
    out.size.height = options.dimensions.height > 0.0f ? options.dimensions.height : textHeight;

    // y runs up, so the first line's top is the box's height less the offset. A text 68 high
    // centred in a box of 100 starts at 100 - 16 = 84.
    float lineTop = out.size.height - AlignOffset(out.size.height - textHeight, options.verticalAlign);
    for (const TextLine& line : out.lines) {
        const float left = AlignOffset(out.size.width - line.width, options.align);
        Pen pen(font);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            float x = 0.0f;
            const Glyph* glyph = pen.Add(text[i], x);
            // A space has already moved the pen in Add; it only needs no rectangle.
            if (!glyph || glyph->width == 0 || glyph->height == 0) continue;
            const auto w = static_cast<float>(glyph->width), h = static_cast<float>(glyph->height);
            // yOffset runs down from the line's top: with lineTop 84, an offset of 3 and a height
            // of 10, the glyph spans 81 down to 71.
            const float top = lineTop - static_cast<float>(glyph->yOffset);
            out.glyphs.push_back({Rect(left + x + static_cast<float>(glyph->xOffset), top - h, w, h),
                                  Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y), w, h), glyph->page});
        }
        lineTop -= step;
    }
    // With one page the glyphs are grouped already. The sort must be stable to keep them in
    // reading order within each page.
    if (font.pageFiles.size() > 1)
        std::stable_sort(out.glyphs.begin(), out.glyphs.end(),
                         [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.page < b.page; });
}

}  // namespace engine
