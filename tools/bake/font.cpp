/*
 * Renders a font file's glyphs through cairo and FreeType, packs them onto equal-sized pages and
 * describes them in .fnt text. BakeFont opens the face, has RenderGlyph draw and trim each
 * character, then packs the results and writes the char and kerning lines. Glyphs, their FreeType
 * indices and their placements are parallel lists, so one position must mean the same character in
 * all three. WriteFont saves what BakeFont returned.
 */
#include "bake/font.h"

#include <cairo-ft.h>
#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>
#include <memory>

#include "bake/error.h"
#include "bake/files.h"
#include "bake/packer.h"

namespace bake {
namespace {

// Tuned so that a line is about 76 pixels, a blank about 14 and the mean advance about 30.
constexpr double kPixelSize = 60.0;
constexpr int kTracking = 1;  // pixels added to every advance
constexpr double kInk[] = {0x1d / 255.0, 0x12 / 255.0, 0x30 / 255.0};
constexpr char32_t kTypographicMarks[] = {U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2026',
                                          U'\u2013', U'\u2014', U'\u20AC', U'\u00D7'};
// Used both as the space the packer leaves between glyphs and as the spacing stated in the .fnt,
// so the two agree.
constexpr int kGlyphGutter = 2;

// FreeType, open for as long as the bake.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&library)) throw Error("cannot start FreeType");
    }
    ~FreeTypeLibrary() { FT_Done_FreeType(library); }
};

struct FontFaceDeleter {
    void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
struct ScaledFontDeleter {
    void operator()(cairo_scaled_font_t* f) const { cairo_scaled_font_destroy(f); }
};

// Cairo tells user data apart by the address of its key; the contents do not matter.
const cairo_user_data_key_t kFaceKey{};

// The cairo face owns the FreeType face and lets it go when cairo is done with it.
std::unique_ptr<cairo_font_face_t, FontFaceDeleter> OpenFace(FT_Library library, const std::string& file,
                                                             FT_Face& face) {
    if (FT_New_Face(library, file.c_str(), 0, &face))
        throw Error(fmt::format("{}: not a font FreeType can read", file));
    std::unique_ptr<cairo_font_face_t, FontFaceDeleter> cairoFace(
        cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING));
    // Once attached, the face is released by this callback. If attaching fails the callback will
    // never run, so the branch below releases the face by hand.
    if (cairo_font_face_set_user_data(cairoFace.get(), &kFaceKey, face,
                                      [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) != CAIRO_STATUS_SUCCESS) {
        FT_Done_Face(face);
        throw Error(fmt::format("{}: cannot hand the font to cairo", file));
    }
    return cairoFace;
}

struct RenderedGlyph {
    char32_t code = 0;
    int xOffset = 0;
    int yOffset = 0;
    int advance = 0;
    Pixmap pixels;  // trimmed
};

// Draws one glyph on a canvas with room to spare, then crops it to its ink and expresses the
// crop's position relative to the pen and the top of the line. A glyph without ink comes back with
// its advance and no pixels.
RenderedGlyph RenderGlyph(cairo_scaled_font_t* font, unsigned long index, char32_t code, int base, double outline) {
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t ext;
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &ext);
    // Rounded first, then widened by the tracking: an advance of 29.6 becomes 31.
    RenderedGlyph out{code, 0, 0, static_cast<int>(std::lround(ext.x_advance)) + kTracking, {}};
    if (ext.width <= 0 || ext.height <= 0) return out;

    // Room for the outline, which reaches its full width beyond the glyph, and two pixels for
    // antialiasing: an outline of 3.5 gives 6.
    const int margin = static_cast<int>(std::ceil(outline)) + 2;
    // Bearings can be negative and fractional, so they are floored to keep the ink inside the
    // canvas. With a margin of 6 and a bearing of -1.3 the origin is 8, and the ink starts at 6.7.
    const int originX = margin - static_cast<int>(std::floor(ext.x_bearing));
    const int originY = margin - static_cast<int>(std::floor(ext.y_bearing));
    Pixmap canvas(static_cast<int>(std::ceil(ext.width)) + 2 * margin + 1,
                  static_cast<int>(std::ceil(ext.height)) + 2 * margin + 1);
    {
        ContextPtr cr = canvas.Draw();
        cairo_set_scaled_font(cr.get(), font);
        cairo_translate(cr.get(), originX, originY);
        cairo_glyph_path(cr.get(), &glyph, 1);
        if (outline > 0) {
            cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
            // A stroke is centred on the path, so half of it falls inside the glyph. Twice the
            // width leaves the full outline outside, and the white fill that follows covers the
            // inner half; the order of the two matters.
            cairo_set_line_width(cr.get(), 2 * outline);
            cairo_set_source_rgb(cr.get(), kInk[0], kInk[1], kInk[2]);
            cairo_stroke_preserve(cr.get());
        }
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_fill(cr.get());
    }
    const IntRect ink = canvas.InkBounds();
    if (ink.Empty()) return out;
    out.xOffset = ink.x - originX;
    // Counted from the top of the line, not the baseline: with base 56, originY 50 and ink
    // starting at row 6, the glyph sits 12 pixels down. Both offsets can be negative.
    out.yOffset = base + ink.y - originY;
    out.pixels = canvas.Crop(ink);
    return out;
}

std::string PageFileName(const std::string& name, std::size_t page, std::size_t pages) {
    // A lone page goes without a number: font.png, but font_0.png and font_1.png when there are
    // two.
    return pages == 1 ? name + ".png" : fmt::format("{}_{}.png", name, page);
}

}  // namespace

std::vector<char32_t> FontCharacters() {
    std::vector<char32_t> chars;
    for (char32_t c = 32; c <= 126; ++c) chars.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) chars.push_back(c);
    for (char32_t c : kTypographicMarks)
        if (c > 0xFF) chars.push_back(c);
    return chars;
}

std::vector<FontStyle> GameFontStyles() { return {{"font", 0.0}, {"font_outlined", 3.5}}; }

BakedFont BakeFont(const std::string& fontFile, const FontStyle& style) {
    FreeTypeLibrary ft;
    FT_Face face = nullptr;
    // The returned handle owns the face; the plain pointer is borrowed for the index and kerning
    // lookups and must not outlive it.
    const auto cairoFace = OpenFace(ft.library, fontFile, face);

    cairo_matrix_t size, identity;
    // With an identity transform beside it, this scale makes one cairo unit one pixel, so all
    // extents below are in pixels.
    cairo_matrix_init_scale(&size, kPixelSize, kPixelSize);
    cairo_matrix_init_identity(&identity);
    std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(cairo_font_options_create(),
                                                                                         cairo_font_options_destroy);
    // Grey antialiasing keeps colour fringes out of glyphs that are meant to be tinted. With
    // hinting off for shapes and metrics, advances arrive as fractions and are rounded once, in
    // RenderGlyph.
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    const std::unique_ptr<cairo_scaled_font_t, ScaledFontDeleter> font(
        cairo_scaled_font_create(cairoFace.get(), &size, &identity, options.get()));
    if (cairo_scaled_font_status(font.get()) != CAIRO_STATUS_SUCCESS)
        throw Error(fmt::format("{}: cannot size the font", fontFile));

    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font.get(), &extents);
    BakedFont baked;
    FontMetrics& m = baked.metrics;
    m.base = static_cast<int>(std::lround(extents.ascent));
    m.lineHeight = static_cast<int>(std::lround(extents.height));

    std::vector<RenderedGlyph> glyphs;
    std::vector<FT_UInt> indices;
    for (char32_t c : FontCharacters()) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        // FreeType returns index 0 for a character the font lacks. It is skipped before either
        // list grows, which keeps glyphs and indices aligned.
        if (index == 0) {
            baked.missing.push_back(c);
            continue;
        }
        indices.push_back(index);
        glyphs.push_back(RenderGlyph(font.get(), index, c, m.base, style.outline));
    }

    std::vector<IntRect> sizes;
    sizes.reserve(glyphs.size());
    for (const RenderedGlyph& g : glyphs) sizes.push_back({0, 0, g.pixels.Width(), g.pixels.Height()});
    const PackResult packed = Pack(sizes, PackLimits{2048, 2048, kGlyphGutter});
    std::vector<IntRect> pageSizes = packed.pages;
    // If no glyph has any ink there may be no packed page, yet the font still gets one, a single
    // pixel in size.
    if (pageSizes.empty()) pageSizes.push_back({0, 0, 1, 1});
    // Every page has the size of the largest, since a font has one scaleW and scaleH.
    int scaleW = 0, scaleH = 0;
    for (const IntRect& p : pageSizes) scaleW = std::max(scaleW, p.w), scaleH = std::max(scaleH, p.h);
    for (std::size_t i = 0; i < pageSizes.size(); ++i) {
        baked.pageFiles.push_back(PageFileName(style.name, i, pageSizes.size()));
        baked.pages.emplace_back(scaleW, scaleH);
    }

    std::string chars;
    double asciiAdvance = 0;
    int asciiCount = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const RenderedGlyph& g = glyphs[i];
        const Placement& at = packed.placements[i];
        const bool ink = !g.pixels.Empty();
        if (ink) baked.pages[static_cast<std::size_t>(at.page)].Blit(g.pixels, at.x, at.y);
        // Collected apart because the count line has to come before these lines. Blank glyphs are
        // listed with position and page 0, so that their advance is still known.
        chars +=
            fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={} page={} chnl=15\n",
                        static_cast<unsigned>(g.code), ink ? at.x : 0, ink ? at.y : 0, g.pixels.Width(),
                        g.pixels.Height(), g.xOffset, g.yOffset, g.advance, ink ? at.page : 0);
        if (g.code == U' ') m.space = g.advance;
        // The blank itself is left out of the mean, which covers codes 33 to 126.
        if (g.code > 32 && g.code < 127) asciiAdvance += g.advance, ++asciiCount;
    }
    m.characters = static_cast<int>(glyphs.size());
    m.meanAdvance = asciiCount ? asciiAdvance / asciiCount : 0;

    std::string kerning;
    if (FT_HAS_KERNING(face)) {
        // Kerning is asked for in font units and scaled here: at 1000 units per em, -50 becomes -3
        // pixels, while -5 becomes -0.3, rounds to 0 and is dropped.
        const double scale = kPixelSize / face->units_per_EM;
        for (std::size_t a = 0; a < glyphs.size(); ++a) {
            // Both orders of a pair are tried, since the amount depends on which glyph comes
            // first.
            for (std::size_t b = 0; b < glyphs.size(); ++b) {
                FT_Vector k{};
                // A nonzero result is a FreeType error, and the pair is passed over.
                if (FT_Get_Kerning(face, indices[a], indices[b], FT_KERNING_UNSCALED, &k)) continue;
                const int amount = static_cast<int>(std::lround(k.x * scale));
                if (amount == 0) continue;
                kerning += fmt::format("kerning first={} second={} amount={}\n", static_cast<unsigned>(glyphs[a].code),
                                       static_cast<unsigned>(glyphs[b].code), amount);
                ++m.kerningPairs;
            }
        }
    }

    std::string& fnt = baked.fnt;
    // The outline is stated in whole pixels, rounded up, so 3.5 is given as 4.
    fnt += fmt::format(
        "info face=\"{} {}\" size={} bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
        "padding=0,0,0,0 spacing={},{} outline={}\n",
        face->family_name ? face->family_name : "", face->style_name ? face->style_name : "",
        static_cast<int>(kPixelSize), kGlyphGutter, kGlyphGutter, static_cast<int>(std::ceil(style.outline)));
    fnt += fmt::format("common lineHeight={} base={} scaleW={} scaleH={} pages={} packed=0\n", m.lineHeight, m.base,
                       scaleW, scaleH, baked.pages.size());
    for (std::size_t i = 0; i < baked.pageFiles.size(); ++i)
        fnt += fmt::format("page id={} file=\"{}\"\n", i, baked.pageFiles[i]);
    fnt += fmt::format("chars count={}\n", glyphs.size()) + chars;
    fnt += fmt::format("kernings count={}\n", m.kerningPairs) + kerning;
    return baked;
}

void WriteFont(const BakedFont& font, const FontStyle& style, const std::string& outDir) {
    namespace fs = std::filesystem;
    fs::create_directories(outDir);
    // Pages go first, so a new .fnt appears only once the images it names are written.
    for (std::size_t i = 0; i < font.pages.size(); ++i)
        font.pages[i].WritePng((fs::path(outDir) / font.pageFiles[i]).string());
    WriteFileAtomically((fs::path(outDir) / (style.name + ".fnt")).string(), font.fnt);
}

}  // namespace bake
