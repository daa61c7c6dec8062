/*
 * Turns .fnt text into glyph, page and kerning tables and keeps each font asked for by file name.
 * Load finds and reads the file, FromText parses it and pairs each page name with a texture, and
 * the parser splits a line into fields before the reader for its tag checks them. The common line
 * must come before page and char lines, because its page count and page size bound what they may
 * say. A refused font becomes null, and Load remembers that null like a success. The cache and
 * each font's set of reported characters are changed without a lock, so callers must not use them
 * from several threads at once.
 */
#include "engine/bitmap_font.h"

#include <charconv>
#include <filesystem>
#include <unordered_map>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

// Bounds the page list, whose length is taken from a number in the file.
constexpr int kMaxPages = 64;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// The key=value pairs of one line after its tag; values may be quoted and then hold spaces.
class LineFields {
public:
    // False when a quote is left open.
    bool Read(std::string_view line, std::string_view& tag) {
        // For `page id=0 file="my font.png"` the tag is `page` and the fields are id = 0 and file
        // = my font.png, without the quotes. An empty line gives an empty tag and no fields, which
        // the parser passes over.
        std::size_t pos = SkipSpace(line, 0);
        const std::size_t tagEnd = line.find_first_of(" \t", pos);
        tag = line.substr(pos, tagEnd == std::string_view::npos ? std::string_view::npos : tagEnd - pos);
        // A tag with nothing after it leaves npos here, which skips the loop.
        pos = tagEnd;
        fields_.clear();
        while (pos != std::string_view::npos && (pos = SkipSpace(line, pos)) < line.size()) {
            const std::size_t eq = line.find('=', pos);
            if (eq == std::string_view::npos) break;  // a bare word after the pairs carries nothing
            const std::string_view key = line.substr(pos, eq - pos);
            std::size_t valueStart = eq + 1;
            std::size_t valueEnd;
            if (valueStart < line.size() && line[valueStart] == '"') {
                ++valueStart;
                valueEnd = line.find('"', valueStart);
                if (valueEnd == std::string_view::npos) return false;
                // Steps past the closing quote, so the next key does not begin with it.
                pos = valueEnd + 1;
            } else {
                valueEnd = line.find_first_of(" \t", valueStart);
                if (valueEnd == std::string_view::npos) valueEnd = line.size();
                pos = valueEnd;
            }
            // A key given twice on a line keeps its last value.
            fields_[key] = line.substr(valueStart, valueEnd - valueStart);
        }
        return true;
    }

    std::optional<std::string_view> Text(std::string_view key) const {
        const auto it = fields_.find(key);
        if (it == fields_.end()) return std::nullopt;
        return it->second;
    }

    std::optional<int> Int(std::string_view key) const {
        const auto text = Text(key);
        if (!text || text->empty()) return std::nullopt;
        int value = 0;
        const char* end = text->data() + text->size();
        const auto [ptr, ec] = std::from_chars(text->data(), end, value);
        // The whole value must be a number that fits an int: "-3" is read, while "12px" and an
        // empty value count as absent, so the caller reports the field as lacking.
        if (ec != std::errc{} || ptr != end) return std::nullopt;
        return value;
    }

private:
    static std::size_t SkipSpace(std::string_view line, std::size_t pos) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        return pos;
    }

    // Keys and values are views into the line last read. They need that text to stay alive and are
    // dropped by the next Read, so anything kept longer must be copied, as ReadPage does with the
    // file name.
    std::unordered_map<std::string_view, std::string_view> fields_;
};

// Reads the file line by line; the first fault ends the reading with its reason.
class FontParser {
public:
    BitmapFontParse Run(std::string_view text) {
        std::size_t start = 0;
        while (start < text.size() && error_.empty()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            // With Windows line endings the last number on a line would otherwise end in '\r' and
            // be refused by Int.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber_;
            ReadLine(line);
            // On a last line without a newline this goes past the end of the text and stops the
            // loop.
            start = end + 1;
        }
        // Skipped after a fault, so the first reason is not replaced by a later one.
        if (error_.empty()) Finish();
        if (!error_.empty()) return {std::nullopt, error_};
        return {std::move(font_), {}};
    }

private:
    void ReadLine(std::string_view line) {
        std::string_view tag;
        if (!fields_.Read(line, tag)) return Fail("a quote is not closed");
        if (tag == "common") return ReadCommon();
        if (tag == "page") return ReadPage();
        if (tag == "chars") return ReadCharCount();
        if (tag == "char") return ReadChar();
        if (tag == "kerning") return ReadKerning();
        // "info", "kernings" and anything newer carry nothing that layout needs.
    }

    void ReadCommon() {
        const auto lineHeight = fields_.Int("lineHeight");
        const auto base = fields_.Int("base");
        const auto scaleW = fields_.Int("scaleW");
        const auto scaleH = fields_.Int("scaleH");
        const auto pages = fields_.Int("pages");
        if (!lineHeight || !base || !scaleW || !scaleH || !pages) return Fail("common lacks a number");
        if (*lineHeight <= 0 || *scaleW <= 0 || *scaleH <= 0) return Fail("common has a size of 0 or less");
        if (*pages < 1 || *pages > kMaxPages) return Fail("common has an impossible page count");
        font_.lineHeight = *lineHeight;
        font_.base = *base;
        font_.scaleW = *scaleW;
        font_.scaleH = *scaleH;
        // Names start empty and are filled by the page lines; Finish refuses a font in which one
        // is still empty.
        font_.pageFiles.assign(static_cast<std::size_t>(*pages), std::string{});
        haveCommon_ = true;
    }

    void ReadPage() {
        if (!haveCommon_) return Fail("page before common");
        const auto id = fields_.Int("id");
        const auto file = fields_.Text("file");
        if (!id || !file || file->empty()) return Fail("page lacks its id or file");
        if (*id < 0 || *id >= static_cast<int>(font_.pageFiles.size())) return Fail("page id beyond the page count");
        font_.pageFiles[static_cast<std::size_t>(*id)] = std::string(*file);
    }

    void ReadCharCount() {
        const auto count = fields_.Int("count");
        if (!count || *count < 0) return Fail("chars has no count");
        expectedChars_ = *count;
    }

    void ReadChar() {
        if (!haveCommon_) return Fail("char before common");
        const auto id = fields_.Int("id");
        const auto x = fields_.Int("x"), y = fields_.Int("y");
        const auto width = fields_.Int("width"), height = fields_.Int("height");
        const auto xOffset = fields_.Int("xoffset"), yOffset = fields_.Int("yoffset");
        const auto xAdvance = fields_.Int("xadvance");
        const auto page = fields_.Int("page");
        if (!id || !x || !y || !width || !height || !xOffset || !yOffset || !xAdvance || !page)
            return Fail("char lacks a number");
        if (*id < 0 || static_cast<char32_t>(*id) > kMaxCodePoint) return Fail("char id is not a character");
        if (*page < 0 || *page >= static_cast<int>(font_.pageFiles.size())) return Fail("char on a page not declared");
        // The width is subtracted from the page size because x + width could overflow an int with
        // large numbers from the file. On a page 256 wide, a glyph 20 wide may start at x = 236 at
        // most. Zero sizes are allowed.
        if (*x < 0 || *y < 0 || *width < 0 || *height < 0 || *x > font_.scaleW - *width || *y > font_.scaleH - *height)
            return Fail("char lies outside its page");
        // A repeated id replaces the earlier glyph and so counts once towards the announced
        // number.
        font_.glyphs[static_cast<char32_t>(*id)] = Glyph{*x, *y, *width, *height, *xOffset, *yOffset, *xAdvance, *page};
    }

    void ReadKerning() {
        // The amount may be negative, drawing the pair closer; the two characters need not have
        // glyphs.
        const auto first = fields_.Int("first"), second = fields_.Int("second"), amount = fields_.Int("amount");
        if (!first || !second || !amount || *first < 0 || *second < 0) return Fail("kerning lacks a number");
        font_.AddKerning(static_cast<char32_t>(*first), static_cast<char32_t>(*second), *amount);
    }

    void Finish() {
        // These faults belong to the file as a whole, and zero makes Fail leave out the line
        // number.
        lineNumber_ = 0;
        if (!haveCommon_) return Fail("no common line");
        for (const std::string& file : font_.pageFiles)
            if (file.empty()) return Fail("a page has no file");
        // Only a shortfall is refused: 90 glyphs where 95 were announced fail, 100 pass. Without a
        // chars line there is no count to check.
        if (expectedChars_ && static_cast<int>(font_.glyphs.size()) < *expectedChars_)
            return Fail("fewer chars than announced (cut short?)");
    }

    void Fail(const std::string& why) {
        // A non-empty error_ is also what stops Run, so `why` must not be empty.
        error_ = lineNumber_ > 0 ? "line " + std::to_string(lineNumber_) + ": " + why : why;
    }

    BitmapFontData font_;
    LineFields fields_;
    std::string error_;
    std::optional<int> expectedChars_;
    int lineNumber_ = 0;
    bool haveCommon_ = false;
};

constexpr std::uint64_t PairKey(char32_t first, char32_t second) {
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. The order of the
    // pair matters: (65, 86) and (86, 65) give different keys.
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

// Every font asked for, refused ones as null so that each is read and reported once.
std::unordered_map<std::string, BitmapFontPtr>& LoadedFonts() {
    static std::unordered_map<std::string, BitmapFontPtr> fonts;
    return fonts;
}

}  // namespace

const Glyph* BitmapFontData::Find(char32_t c) const {
    // The pointer refers into the map and survives later insertions, but not the end of the font
    // data.
    const auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFontData::Kerning(char32_t first, char32_t second) const {
    // Spares fonts without kerning a hash lookup for each pair.
    if (kerning.empty()) return 0;
    const auto it = kerning.find(PairKey(first, second));
    return it == kerning.end() ? 0 : it->second;
}

void BitmapFontData::AddKerning(char32_t first, char32_t second, int amount) {
    kerning[PairKey(first, second)] = amount;
}

BitmapFontParse ParseBitmapFont(std::string_view text) { return FontParser{}.Run(text); }

BitmapFontPtr BitmapFont::Load(const std::string& fontFile) {
    auto& fonts = LoadedFonts();
    // A hit may be null, for a font refused earlier; a file put right while the program runs is
    // not read again.
    if (const auto it = fonts.find(fontFile); it != fonts.end()) return it->second;
    BitmapFontPtr font;
    const std::string path = Files::Get().FullPath(fontFile);
    if (path.empty()) {
        Files::Get().ReportMissing(fontFile);
    } else if (const auto text = Files::Get().ReadText(path)) {
        // The folder comes from the path found, not from the name asked for, so the pages are
        // looked for beside the actual file.
        font = FromText(*text, std::filesystem::path(path).parent_path().string(), fontFile);
    } else {
        Log("font %s cannot be read", fontFile.c_str());
    }
    fonts.emplace(fontFile, font);
    return font;
}

BitmapFontPtr BitmapFont::FromText(std::string_view text, const std::string& folder, const std::string& name) {
    BitmapFontParse parse = ParseBitmapFont(text);
    if (!parse.font) {
        Log("font %s refused: %s", name.c_str(), parse.error.c_str());
        return nullptr;
    }
    auto font = std::make_shared<BitmapFont>();
    font->name_ = name;
    font->data_ = std::move(*parse.font);
    // Textures are added in page id order, so a glyph's page number indexes pages_ directly. One
    // missing page drops the whole font, including the pages already added.
    for (const std::string& file : font->data_.pageFiles) {
        const std::filesystem::path page = std::filesystem::path(folder) / file;
        std::error_code ec;
        // The overload with an error code does not throw; a path that cannot be examined counts as
        // missing.
        if (!std::filesystem::is_regular_file(page, ec)) {
            Log("font %s refused: its page %s is missing", name.c_str(), file.c_str());
            return nullptr;
        }
        // Decoded when first drawn; its size is known already from the file.
        font->pages_.push_back(Texture::FromFile(page.string(), font->data_.scaleW, font->data_.scaleH));
    }
    return font;
}

Texture* BitmapFont::Page(int id) const {
    if (id < 0 || id >= static_cast<int>(pages_.size())) return nullptr;
    // The font keeps ownership, so the pointer must not outlive it.
    return pages_[static_cast<std::size_t>(id)].get();
}

void BitmapFont::ReportUnknown(char32_t c) {
    // insert reports false for a character already in the set, which keeps text drawn again and
    // again from filling the log.
    if (!reported_.insert(c).second) return;
    Log("font %s has no character U+%04X", name_.c_str(), static_cast<unsigned>(c));
}

}  // namespace engine
