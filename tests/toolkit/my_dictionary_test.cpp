/*
 * Checks MyDictionary from several sides: the XML text it writes, the values it gives back, its
 * cursor over nested dictionaries, its answers to bad files, and its text parsers. The fixture
 * gives each test that needs files a temporary directory, and its helpers move whole texts between
 * disk and dictionary. The remaining tests work in memory, where a newly made dictionary already
 * has an empty root to fill. Data usually goes in through setters or a written file, and comes out
 * through typed getters that give a default value when nothing fits.
 */
#include "toolkit/my_dictionary.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The directory carries the test's name, so tests of this fixture don't meet each other's files
// even when they run at the same time.
class MyDictionaryFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("moldacre-plist-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left, so a test can't read an old
        // file by mistake.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    // Gives back the full path so that a call can sit directly inside a load. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before the path is
    // returned. Binary mode here and in Read keeps line ends untouched, which the exact
    // comparisons need.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(PathOf(name), std::ios::binary) << text;
        return PathOf(name);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The saved text of the root dictionary after `fill` has run on a new document.
    template <class Fill>
    std::string Saved(Fill fill) {
        MyDictionary plist;
        fill(plist);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(plist.saveRootSubDictToFile(PathOf("saved.plist")));
        return Read("saved.plist");
    }

    fs::path dir_;
};

// The text starts right after the opening parenthesis because an XML declaration must be the very
// first thing in a file. Two nested levels, "sub" and "deep", give the cursor tests somewhere to
// go.
const char kSample[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>name</key><string>Moldacre</string>
	<key>plots</key><integer>9</integer>
	<key>speed</key><real>2.5</real>
	<key>music</key><true/>
	<key>sub</key>
	<dict>
		<key>deep</key><dict><key>level</key><integer>3</integer></dict>
	</dict>
</dict>
</plist>
)";

TEST_F(MyDictionaryFiles, NewDocumentSavesAnEmptyRoot) {
    EXPECT_EQ(Saved([](MyDictionary&) {}), "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n\t<dict />\n</plist>\n");
}

TEST_F(MyDictionaryFiles, StoredFormOfEachKind) {
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*fill)(MyDictionary&);
        const char* element;
    };
    // Floats are written with six significant digits, so 1234567 becomes 1.23457e+06 and loses its
    // last digit. Vectors and rectangles have no element of their own and go out as strings in
    // braces, a rectangle as {{x,y},{width,height}}. Empty containers collapse to a single tag.
    const Case cases[] = {
        {[](MyDictionary& d) { d.setIntegerForKey("k", -5); }, "<integer>-5</integer>"},
        {[](MyDictionary& d) { d.setFloatForKey("k", 1234567.0f); }, "<real>1.23457e+06</real>"},
        {[](MyDictionary& d) { d.setFloatForKey("k", 0.5f); }, "<real>0.5</real>"},
        {[](MyDictionary& d) { d.setBoolForKey("k", true); }, "<true />"},
        {[](MyDictionary& d) { d.setBoolForKey("k", false); }, "<false />"},
        {[](MyDictionary& d) { d.setStringForKey("k", "a & b"); }, "<string>a &amp; b</string>"},
        {[](MyDictionary& d) {
             d.setVec2ForKey("k", {1.5f, -2});
         },
         "<string>{1.5,-2}</string>"},
        {[](MyDictionary& d) {
             d.setRectForKey("k", {0, 0, 64, 32});
         },
         "<string>{{0,0},{64,32}}</string>"},
        {[](MyDictionary& d) { d.setStringArrayForKey("k", {}); }, "<array />"},
        {[](MyDictionary& d) {
             d.setVec2ArrayForKey("k", {{1, 2}, {3, 4}});
         },
         "<array>\n\t\t\t<string>{1,2}</string>\n\t\t\t<string>{3,4}</string>\n\t\t</array>"},
        {[](MyDictionary& d) { d.setSubDictForKey("k"); }, "<dict />"},
    };
    for (const Case& c : cases) {
        // Matching from the opening to the closing dict tag, tabs included, also proves that the
        // setter wrote one entry and nothing beside it.
        const std::string expected = std::string("<dict>\n\t\t<key>k</key>\n\t\t") + c.element + "\n\t</dict>";
        EXPECT_NE(Saved(c.fill).find(expected), std::string::npos) << c.element;
    }
}

TEST_F(MyDictionaryFiles, ValuesRoundTripThroughAFile) {
    {
        // This dictionary lives in its own scope and is gone before the load, so the values
        // checked below can only come from the file.
        MyDictionary plist;
        plist.setIntegerForKey("plots", 9);
        plist.setFloatForKey("speed", 2.5f);
        plist.setBoolForKey("music", true);
        plist.setStringForKey("name", "Moldacre");
        plist.setVec2ForKey("anchor", {0.5f, 0.25f});
        plist.setRectForKey("frame", {1, 2, 30, 40});
        plist.setStringArrayForKey("kinds", {"regular", "animal", "epic"});
        plist.setRectArrayForKey("frames", {{0, 0, 1, 1}, {-1, -2, 3, 4}});
        plist.setSubDictForKey("farm");
        ASSERT_TRUE(plist.stepIntoSubDictWithKey("farm"));
        plist.setIntegerForKey("level", 3);
        // The cursor still stands in "farm" here. The save must write from the root all the same,
        // or "plots" and the others would be missing after the load.
        ASSERT_TRUE(plist.saveRootSubDictToFile(PathOf("farm.plist")));
    }
    MyDictionary plist;
    ASSERT_TRUE(plist.loadRootSubDictFromFile(PathOf("farm.plist")));
    EXPECT_EQ(plist.getIntegerForKey("plots"), 9);
    // Exact comparison holds because 2.5, like 0.5 and 0.25 below, survives six decimal digits
    // unchanged.
    EXPECT_EQ(plist.getFloatForKey("speed"), 2.5f);
    EXPECT_TRUE(plist.getBoolForKey("music"));
    EXPECT_EQ(plist.getStringForKey("name"), "Moldacre");
    EXPECT_EQ(plist.getVec2ForKey("anchor"), engine::Vec2(0.5f, 0.25f));
    EXPECT_EQ(plist.getRectForKey("frame"), engine::Rect(1, 2, 30, 40));
    EXPECT_EQ(plist.getStringArrayForKey("kinds"), (std::vector<std::string>{"regular", "animal", "epic"}));
    EXPECT_EQ(plist.getRectArrayForKey("frames"), (std::vector<engine::Rect>{{0, 0, 1, 1}, {-1, -2, 3, 4}}));
    // A load leaves the cursor at the root, so the nested level has to be entered again.
    ASSERT_TRUE(plist.stepIntoSubDictWithKey("farm"));
    EXPECT_EQ(plist.getIntegerForKey("level"), 3);
}

TEST_F(MyDictionaryFiles, CursorStepsInAndOut) {
    MyDictionary plist;
    ASSERT_TRUE(plist.loadRootSubDictFromFile(Write("sample.plist", kSample)));
    plist.stepOutOfSubDict();  // at the root already
    EXPECT_EQ(plist.getStringForKey("name"), "Moldacre");
    EXPECT_FALSE(plist.stepIntoSubDictWithKey("name"));  // not a dictionary
    EXPECT_FALSE(plist.stepIntoSubDictWithKey("missing"));
    // Works only if the two refused steps above left the cursor where it was, at the root.
    ASSERT_TRUE(plist.stepIntoSubDictWithKey("sub"));
    ASSERT_TRUE(plist.stepIntoSubDictWithKey("deep"));
    EXPECT_EQ(plist.getIntegerForKey("level"), 3);
    // Goes up one level, from "deep" to "sub", which is why "deep" can be entered again. The call
    // after that returns from two levels down in one go.
    plist.stepOutOfSubDict();
    EXPECT_TRUE(plist.stepIntoSubDictWithKey("deep"));
    plist.stepBackToRootSubDict();
    EXPECT_EQ(plist.getIntegerForKey("plots"), 9);
}

// After a failed load the dictionary has no root: setters do nothing, getters give defaults and
// saving refuses. That way a program that ignores the failed load can't overwrite a good file with
// an almost empty one.
TEST_F(MyDictionaryFiles, FailedLoadsLeaveNothingToSave) {
    const std::string precious = Write("precious.plist", kSample);
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"missing", PathOf("missing.plist")},
        {"not xml", Write("broken.plist", "<plist version=\"1.0\"><dict><key>a</key>")},
        {"no plist", Write("other.xml", "<root><dict/></root>")},
        {"plist without dict", Write("bare.plist", "<plist version=\"1.0\"><array/></plist>")},
    };
    for (const auto& c : cases) {
        MyDictionary plist;
        ::testing::internal::CaptureStderr();
        // Must not be a fatal assertion: leaving here would skip the call that ends the capture of
        // stderr.
        EXPECT_FALSE(plist.loadRootSubDictFromFile(c.file)) << c.what;
        const std::string log = ::testing::internal::GetCapturedStderr();
        // Each kind of failure is reported in exactly one line.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.what << ": " << log;

        plist.setIntegerForKey("plots", 9);
        EXPECT_EQ(plist.getIntegerForKey("plots"), 0) << c.what;
        EXPECT_EQ(plist.getStringForKey("name"), "") << c.what;
        EXPECT_EQ(plist.getNumKeys(), 0u);
        // Moving the cursor must not bring back a root that could then be saved.
        plist.stepBackToRootSubDict();
        plist.stepOutOfSubDict();
        EXPECT_FALSE(plist.saveRootSubDictToFile(precious)) << c.what;
        EXPECT_EQ(Read("precious.plist"), kSample) << c.what;

        // A good load afterwards works as ever.
        EXPECT_TRUE(plist.loadRootSubDictFromFile(precious));
        EXPECT_EQ(plist.getIntegerForKey("plots"), 9);
    }
}

TEST_F(MyDictionaryFiles, TruncatedFilesNeverCrash) {
    const std::string text = kSample;
    // Starts with an empty file and cuts every third character. The sample has 324 characters, so
    // the last cut, at 321, falls inside the closing plist tag. Should the sample's length change,
    // a cut that drops just the final newline would be a complete document and would load.
    for (std::size_t length = 0; length < text.size(); length += 3) {
        MyDictionary plist;
        ::testing::internal::CaptureStderr();
        const bool loaded = plist.loadRootSubDictFromFile(Write("cut.plist", text.substr(0, length)));
        ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(loaded) << length;
        EXPECT_EQ(plist.getStringForKey("name"), "");
        EXPECT_FALSE(plist.stepIntoSubDictWithKey("sub"));
    }
}

TEST(MyDictionary, SettersReplaceAndSort) {
    MyDictionary plist;
    plist.setIntegerForKey("speed", 3);
    plist.setIntegerForKey("speed", 4);
    EXPECT_EQ(plist.getNumKeys(), 1u);
    EXPECT_EQ(plist.getIntegerForKey("speed"), 4);
    plist.setStringForKey("speed", "fast");  // a new kind replaces the old one too
    EXPECT_EQ(plist.getNumKeys(), 1u);
    EXPECT_EQ(plist.getIntegerForKey("speed"), 0);

    MyDictionary sorted;
    // These go in without the sort flag and are already in order, which sorted insertion needs to
    // find the right place.
    for (const char* key : {"a1", "a3", "b"}) sorted.setIntegerForKey(key, 0);
    sorted.setIntegerForKey("a2", 0, true);
    sorted.setIntegerForKey("item10", 0, true);
    sorted.setIntegerForKey("c", 0, true);
    // Digits are compared before letters. "item10" counts as 10, which follows 1 and precedes 2
    // digit by digit, so it lands between "a1" and "a2". Keys without digits come last.
    EXPECT_EQ(sorted.getAllKeys(), (std::vector<std::string>{"a1", "item10", "a2", "a3", "b", "c"}));
    // "a25" would go between "a2" and "a3", and the answer is the index of "a3". "zz" comes after
    // every key and gives 0, which can't be told from a match on the first entry.
    EXPECT_EQ(sorted.getIndexOfKeyWithClosestAlphaNumericalMatch("a25"), 3u);
    EXPECT_EQ(sorted.getIndexOfKeyWithClosestAlphaNumericalMatch("zz"), 0u);
}

TEST(MyDictionary, GettersTakeTheFirstEntryOfAFittingKind) {
    MyDictionary plist;
    plist.setFloatForKey("ratio", 2.9f);
    plist.setIntegerForKey("count", 7);
    plist.setStringForKey("word", "yes");
    plist.setBoolForKey("flag", true);
    // Integers and reals convert into each other, and 2.9 is cut to 2, not rounded. Booleans and
    // strings stay apart: a true flag is not the integer 1, and "yes" is not true.
    EXPECT_EQ(plist.getIntegerForKey("ratio"), 2);
    EXPECT_EQ(plist.getFloatForKey("count"), 7.0f);
    EXPECT_FALSE(plist.getBoolForKey("word"));
    EXPECT_EQ(plist.getIntegerForKey("flag"), 0);
    EXPECT_TRUE(plist.getBoolForKey("flag"));
    EXPECT_EQ(plist.getVec2ForKey("word"), engine::Vec2());
    EXPECT_EQ(plist.getRectForKey("missing"), engine::Rect());
    EXPECT_TRUE(plist.getStringArrayForKey("word").empty());
}

// Two entries of one key: each getter finds the one of its kind.
TEST_F(MyDictionaryFiles, RepeatedKeysAndKeyIndex) {
    MyDictionary plist;
    ASSERT_TRUE(plist.loadRootSubDictFromFile(Write("twice.plist", R"(<plist version="1.0"><dict>
        <key>size</key><string>large</string>
        <key>size</key><integer>5</integer>
        <key>tags</key><array><string>{1,2}</string><string>word</string></array>
        <key>big</key><integer>99999999999</integer>
        <key>last</key><false/>
    </dict></plist>)")));
    EXPECT_EQ(plist.getIntegerForKey("size"), 5);
    EXPECT_EQ(plist.getStringForKey("size"), "large");
    EXPECT_EQ(plist.getStringArrayForKey("tags"), (std::vector<std::string>{"{1,2}", "word"}));
    // One element that isn't a vector empties the whole result, so a caller never gets a list with
    // entries silently left out.
    EXPECT_TRUE(plist.getVec2ArrayForKey("tags").empty());
    // The value doesn't fit in 32 bits and is held at the largest int instead of wrapping round.
    EXPECT_EQ(plist.getIntegerForKey("big"), 2147483647);

    // Entries are counted, not distinct names, so "size" counts twice.
    EXPECT_EQ(plist.getNumKeys(), 5u);
    EXPECT_EQ(plist.getKey(2), "tags");
    EXPECT_EQ(plist.getKey(9), "");
    EXPECT_EQ(plist.getIndexOfKey("big"), 3u);
    EXPECT_EQ(plist.getIndexOfKey("size"), 0u);
    // Also 0, the index of the first entry, so this result alone doesn't show that a key exists.
    EXPECT_EQ(plist.getIndexOfKey("absent"), 0u);

    // Removes the first entry of that name only: the string goes and the integer stays. Later
    // entries move down by one, which puts "tags" at index 1.
    plist.removeKey("size");
    EXPECT_EQ(plist.getStringForKey("size"), "");
    EXPECT_EQ(plist.getIntegerForKey("size"), 5);
    plist.removeKey(1u);  // tags
    plist.removeKey(7u);  // out of range
    EXPECT_EQ(plist.getAllKeys(), (std::vector<std::string>{"size", "big", "last"}));
    plist.removeAllKeys();
    EXPECT_EQ(plist.getNumKeys(), 0u);
}

TEST(MyDictionary, AlphaNumericalOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    const Case cases[] = {
        {"item10", "item9", true},                                                // digit by digit, not by value
        {"item9", "item10", false}, {"x007", "x7", true},  {"abc", "a1", false},  // texts with digits come first
        {"a1", "abc", true},        {"Key", "key", false}, {"key", "Key", false},
        {"a1b", "a1c", true},       {"a1", "a12", true},  // fewer digits first when the rest agree
        {"apple", "Banana", true},  {"", "a", true},       {"a", "a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(alphaNumericallyLessThan(c.a, c.b), c.less) << c.a << " < " << c.b;
    // The last two bytes are one UTF-8 letter. They are negative where char is signed, and must
    // neither count as digits nor upset the test for one.
    EXPECT_EQ(ndigits("a1b22\xc3\xa9"), 3);
    EXPECT_EQ(ndigits(""), 0);
}

TEST(MyDictionary, TextForms) {
    struct FormCase {
        const char* text;
        bool ok;
    };
    const FormCase forms[] = {{"{1,2}", true},  {"{1,2,3}", false}, {"{,2}", false}, {"{1,2", false},
                              {"}1,2{", false}, {"{}", false},      {"", false},     {"{{1,2}", false}};
    for (const FormCase& c : forms) {
        std::vector<std::string> pieces;
        EXPECT_EQ(MyDictionary::splitWithForm(c.text, pieces), c.ok) << c.text;
        // The pieces are compared for accepted texts only; nothing is expected of them after a
        // refusal.
        if (c.ok) {
            EXPECT_EQ(pieces, (std::vector<std::string>{"1", "2"}));
        }
    }

    engine::Rect rect{9, 9, 9, 9};
    EXPECT_TRUE(MyDictionary::rectFromString(" { {1, 2}, {3, 4} } ", rect));
    EXPECT_EQ(rect, engine::Rect(1, 2, 3, 4));
    for (const char* bad : {"{{1,2},{3}}", "{{1,2}}", "", "{1,2},{3,4}}}", "}}}{", "{{1,2}{3,4}}"}) {
        // Set afresh for each text, to show that a refused parse leaves the caller's rectangle
        // alone.
        rect = {9, 9, 9, 9};
        EXPECT_FALSE(MyDictionary::rectFromString(bad, rect)) << bad;
        EXPECT_EQ(rect, engine::Rect(9, 9, 9, 9)) << bad;
    }

    engine::Vec2 v{7, 7};
    EXPECT_TRUE(MyDictionary::vec2FromString(" { 1.5 , -2e1 } ", v));
    EXPECT_EQ(v, engine::Vec2(1.5f, -20));
    EXPECT_FALSE(MyDictionary::vec2FromString("1,2", v));
    EXPECT_EQ(v, engine::Vec2(1.5f, -20));
    // Only the form decides success: two pieces in one pair of braces.
    EXPECT_TRUE(MyDictionary::vec2FromString("{x,y}", v));  // not numbers: read as 0
    EXPECT_EQ(v, engine::Vec2());

    std::vector<std::string> pieces{"kept"};
    // Pieces are added behind what the vector already holds, and empty ones are kept: "a,,b,"
    // gives four, the last of them empty.
    MyDictionary::split("a,,b,", ",", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "a", "", "b", ""}));
    pieces.clear();
    // An empty text still gives one piece, not none.
    MyDictionary::split("", ",", pieces);
    EXPECT_EQ(pieces, std::vector<std::string>{""});
    // Blanks inside the text go too, not just those at its ends.
    EXPECT_EQ(MyDictionary::cleanStringWhiteSpace(" a\tb\n c "), "abc");

    // The getter reads the form as it stands, blanks and all.
    MyDictionary plist;
    plist.setStringForKey("spaced", "{ 1 , 2 }");
    EXPECT_EQ(plist.getVec2ForKey("spaced"), engine::Vec2(1, 2));
    // A missing second number spoils the whole vector; the 1 is not kept.
    plist.setStringForKey("loose", "{1,}");
    EXPECT_EQ(plist.getVec2ForKey("loose"), engine::Vec2());
}

}  // namespace
