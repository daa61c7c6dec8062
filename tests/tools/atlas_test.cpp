/*
 * Tests the baking of vector sheets into atlas pages: load a sheet, trim and pack its pictures,
 * write the manifest, read it back. The packer and the manifest reader are also fed by hand, to
 * reach sizes and damaged lines the sample sheets do not give. Frames are looked up by name and
 * page pixels are compared with the picture they came from. Errors are checked by the words in
 * their message, since that is what tells a user which sheet or picture to mend.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "bake/atlas.h"
#include "bake/contact.h"
#include "bake/error.h"
#include "bake/index.h"
#include "bake/packer.h"
#include "bake/page_set.h"
#include "bake/sheet.h"
#include "temp_dir.h"

namespace bake {
namespace {

// The result refers into the given atlas, so that atlas has to be kept in a variable while the
// frame is used. A missing name throws, which ends the test with the name in the message.
const AtlasFrame& FrameNamed(const Atlas& atlas, const std::string& name) {
    const auto it =
        std::find_if(atlas.frames.begin(), atlas.frames.end(), [&](const AtlasFrame& f) { return f.name == name; });
    if (it == atlas.frames.end()) throw Error("no frame " + name);
    return *it;
}

// Catches only the tools' own Error; another kind of exception passes through and fails the test
// by itself.
void ExpectThrowsMentioning(const std::function<void()>& bake, const std::vector<std::string>& words) {
    try {
        bake();
        FAIL() << "no error";
    } catch (const Error& e) {
        for (const std::string& w : words) EXPECT_NE(std::string(e.what()).find(w), std::string::npos) << e.what();
    }
}

TEST(Sheet, TrimsMarginsAndKeepsThePictureSize) {
    const Atlas atlas = PackSheet(LoadSheet(TestData("margins.svg"))).atlas;
    struct Case {
        std::string name;
        int width, height;  // the box
        IntRect trim;       // offset and size of the pixels kept
    };
    // In framed.png the box stays 64 x 48 while only 20 x 30 pixels are kept, starting 10 from the
    // left and 6 from the top.
    const Case cases[] = {
        {"dot.png", 20, 20, {0, 0, 20, 20}},      // no canvas: the ink rounded out, nothing to trim
        {"framed.png", 64, 48, {10, 6, 20, 30}},  // a canvas bigger than the ink, under a moved parent
        {"panel.png", 30, 20, {0, 0, 30, 20}},    // the canvas's own stroke is never drawn
        {"blank.png", 16, 16, {0, 0, 0, 0}},      // wholly transparent
        {"nothing.png", 0, 0, {0, 0, 0, 0}},
    };
    // The loop looks up known names only, so a picture too many would show just here.
    ASSERT_EQ(atlas.frames.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AtlasFrame& f = FrameNamed(atlas, c.name);
        EXPECT_EQ(f.width, c.width);
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ((IntRect{f.offsetX, f.offsetY, f.rect.w, f.rect.h}), c.trim);
    }
    // A picture without visible pixels still has a frame, but takes no room on a page.
    const AtlasFrame& blank = FrameNamed(atlas, "blank.png");
    EXPECT_EQ(blank.page, 0);
    EXPECT_EQ(blank.rect, (IntRect{}));
}

// Every picture of the sheet is in the atlas, its pixels at its frame on its page.
void ExpectEveryPictureAtItsFrame(const Sheet& sheet, const BakedAtlas& baked) {
    ASSERT_EQ(baked.atlas.frames.size(), sheet.pictures.size());
    for (const Picture& p : sheet.pictures) {
        SCOPED_TRACE(p.name);
        const AtlasFrame& f = FrameNamed(baked.atlas, p.name);
        // Nothing was kept of this picture, so there are no pixels to compare.
        if (p.trim.Empty()) continue;
        // A negative page turns into a huge number in the cast and fails here too, before it is
        // used as an index.
        ASSERT_LT(static_cast<std::size_t>(f.page), baked.pages.size());
        const Pixmap& page = baked.pages[static_cast<std::size_t>(f.page)];
        for (int y = 0; y < f.rect.h; ++y)
            for (int x = 0; x < f.rect.w; ++x) ASSERT_EQ(page.At(f.rect.x + x, f.rect.y + y), p.pixels.At(x, y));
    }
}

TEST(Sheet, PagesHoldEachPictureAtItsFrame) {
    const Sheet sheet = LoadSheet(TestData("margins.svg"));
    const BakedAtlas baked = PackSheet(sheet);
    ExpectEveryPictureAtItsFrame(sheet, baked);
    // The panel fills its box, so its colour goes on one pixel into the gutter; the dot's soft edge does not.
    const Pixmap& page = baked.pages[0];
    const AtlasFrame& panel = FrameNamed(baked.atlas, "panel.png");
    // Right() is the first column past the picture, which is the gutter.
    EXPECT_EQ(page.At(panel.rect.Right(), panel.rect.y + 5), page.At(panel.rect.Right() - 1, panel.rect.y + 5));
    const AtlasFrame& dot = FrameNamed(baked.atlas, "dot.png");
    EXPECT_EQ(Pixmap::Alpha(page.At(dot.rect.Right(), dot.rect.y + 10)), 0);
}

TEST(Sheet, APageSetsPicturesGoOntoPagesOfTheirOwnFirst) {
    const Sheet sheet = LoadSheet(TestData("margins.svg"));
    // The text has a comment line, one after names, two names on one line, a ? for a single
    // character and a * pattern that matches nothing, which is no error.
    const PageSet set = ParsePageSet("farm", "# drawn together\nd?t.png  panel.png # and the panel\nnone*.png\n");
    const BakedAtlas baked = PackSheet(sheet, &set);
    ExpectEveryPictureAtItsFrame(sheet, baked);
    ASSERT_EQ(baked.atlas.pages.size(), 2u);
    EXPECT_EQ(baked.atlas.pages[0].set, "farm");
    EXPECT_EQ(baked.atlas.pages[1].set, "");
    for (const char* name : {"dot.png", "panel.png"}) EXPECT_EQ(FrameNamed(baked.atlas, name).page, 0) << name;
    EXPECT_EQ(FrameNamed(baked.atlas, "framed.png").page, 1);

    // The set's name has to survive writing and reading, as the comparison covers the pages too.
    std::stringstream text;
    WriteManifest(text, baked.atlas, "margins");
    EXPECT_EQ(ReadManifest(text, "margins.atlas"), baked.atlas);
    // A set that holds none of the sheet's pictures changes nothing.
    const PageSet other = ParsePageSet("farm", "zombie*.png\n");
    EXPECT_EQ(PackSheet(sheet, &other).atlas, PackSheet(sheet).atlas);
}

TEST(Sheet, DamagedSheetsAreRefusedByName) {
    ExpectThrowsMentioning([] { LoadSheet(TestData("broken.svg")); }, {"sheet broken"});
    ExpectThrowsMentioning([] { LoadSheet(TestData("twice.svg")); }, {"sheet twice", "again.png"});
}

TEST(Packer, PlacesWithoutOverlapAndTheSameEveryTime) {
    // The fixed seed repeats the sizes from run to run. The checks below are rules that hold for
    // any sizes, not exact places.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 300);
    std::vector<IntRect> sizes;
    sizes.reserve(400);
    for (int i = 0; i < 400; ++i) sizes.push_back({0, 0, side(random), side(random)});
    sizes.push_back({0, 0, 0, 0});       // blank
    sizes.push_back({0, 0, 3000, 100});  // too wide for a shared page
    const PackLimits limits;
    const PackResult packed = Pack(sizes, limits);
    ASSERT_GT(packed.pages.size(), 2u);

    std::vector<std::pair<int, IntRect>> placed;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const Placement& at = packed.placements[i];
        const IntRect r{at.x, at.y, sizes[i].w, sizes[i].h};
        // The blank picture has no area and cannot overlap anything.
        if (r.Empty()) continue;
        const IntRect& page = packed.pages[static_cast<std::size_t>(at.page)];
        ASSERT_LE(r.Right(), page.w);
        ASSERT_LE(r.Bottom(), page.h);
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        placed.push_back({at.page, r});
    }
    for (const IntRect& page : packed.pages) EXPECT_LE(std::max(page.w, page.h), limits.largestPage);
    // The picture too wide to share gets a page of exactly its own size, after the shared ones.
    EXPECT_EQ(packed.pages.back(), (IntRect{0, 0, 3000, 100}));
    // Neighbours keep the gutter between them.
    for (std::size_t a = 0; a < placed.size(); ++a) {
        for (std::size_t b = a + 1; b < placed.size(); ++b) {
            if (placed[a].first != placed[b].first) continue;
            const IntRect& r = placed[a].second;
            // Growing one of the two by the gutter on all sides is enough: if the grown one still
            // misses the other, they are at least a gutter apart. Each pair on the same page is
            // tried once.
            const IntRect grown{r.x - limits.gutter, r.y - limits.gutter, r.w + 2 * limits.gutter,
                                r.h + 2 * limits.gutter};
            ASSERT_FALSE(grown.Overlaps(placed[b].second)) << a << " and " << b;
        }
    }

    // The same sizes must give the same pages and places, so that baking again changes nothing.
    const PackResult again = Pack(sizes, limits);
    EXPECT_EQ(again.pages, packed.pages);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(again.placements[i].page, packed.placements[i].page);
        EXPECT_EQ(again.placements[i].x, packed.placements[i].x);
        EXPECT_EQ(again.placements[i].y, packed.placements[i].y);
    }
    // Wider than the largest page allowed, so not even a page of its own can hold it.
    EXPECT_THROW(Pack({{0, 0, 5000, 10}}, limits), Error);
}

TEST(Manifest, ReadsBackWhatItWrites) {
    const Atlas atlas = PackSheet(LoadSheet(TestData("margins.svg"))).atlas;
    std::stringstream text;
    WriteManifest(text, atlas, "margins");
    EXPECT_EQ(ReadManifest(text, "margins.atlas"), atlas);

    // A page line has a name, width and height, and may end with a set name. A frame line has the
    // name, the page counted from 0, the four numbers of the rectangle, then four more.
    std::istringstream exact(
        "# a comment\npage ui-0.png 64 32\npage ui-1.png 8 8 farm\nframe a.png 0 1 2 3 4 5 6 7 8\n");
    const Atlas read = ReadManifest(exact, "ui.atlas");
    ASSERT_EQ(read.frames.size(), 1u);
    EXPECT_EQ(read.pages[0], (AtlasPage{"ui-0.png", 64, 32, ""}));
    EXPECT_EQ(read.pages[1], (AtlasPage{"ui-1.png", 8, 8, "farm"}));
    EXPECT_EQ(read.frames[0], (AtlasFrame{"a.png", 0, {1, 2, 3, 4}, 5, 6, 7, 8}));

    // In turn: a page without height, a frame with a number too many, an unknown first word, a
    // frame on page 3 when there is only one page, and a page with an extra word after its set.
    for (const char* bad :
         {"page ui-0.png 64\n", "frame a.png 0 1 2 3 4 5 6 7 8 9\n", "sprite a.png\n",
          "page ui-0.png 64 32\nframe a.png 3 1 2 3 4 5 6 7 8\n", "page ui-0.png 64 32 farm more\n"}) {
        std::istringstream in(bad);
        EXPECT_THROW(ReadManifest(in, "bad.atlas"), Error) << bad;
    }
}

TEST(Manifest, APictureInTwoSheetsIsAnErrorNamingBoth) {
    TempDir dir;
    std::vector<std::string> manifests;
    // Given with b before a, while the message is expected to name them as "dup_a and dup_b".
    for (const char* sheet : {"dup_b.svg", "dup_a.svg"}) {
        const Sheet loaded = LoadSheet(TestData(sheet));
        manifests.push_back(WriteAtlas(PackSheet(loaded), loaded.name, dir.Path().string()));
    }
    ExpectThrowsMentioning([&] { IndexLines(manifests); }, {"same.png", "dup_a and dup_b"});
}

TEST(Contact, LaysOutTheMatchingPictures) {
    TempDir dir;
    const Sheet sheet = LoadSheet(TestData("margins.svg"));
    // The atlas goes into a subfolder while the contact sheet is given the folder above, so
    // manifests have to be found further down.
    WriteAtlas(PackSheet(sheet), sheet.name, dir / "graphics");
    // The pattern fits dot.png and framed.png, hence 2.
    EXPECT_EQ(WriteContactSheet({dir.Path().string(), dir / "contact.png", "^(dot|framed)", 2.0}), 2);
    const Pixmap png = Pixmap::FromPng(dir / "contact.png");
    // framed.png is 64 wide and drawn at twice its size, so the image has to be at least 128 wide.
    EXPECT_GE(png.Width(), 64 * 2);
    // A pattern that fits no picture is an error, not an empty image.
    EXPECT_THROW(WriteContactSheet({dir.Path().string(), dir / "none.png", "^nothing$", 1.0}), Error);
}

}  // namespace
}  // namespace bake
