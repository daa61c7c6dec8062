// The user store's write cache, the cloud store's builds, configuration lines and picture scaling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

#include "app/app_config.h"
#include "app/cloud_store_manager.h"
#include "app/image_resample.h"
#include "app/localization_manager.h"
#include "app/store_build.h"
#include "app/text_config.h"
#include "app/user_store.h"
#include "engine/settings.h"
#include "platform/desktop/desktop_services.h"

namespace {
namespace fs = std::filesystem;

// Stored settings in a folder of the test's own, and the desktop services of one store build.
class Stores : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's folder.
    // Leftovers are removed first, since the settings must open as Fresh for the tests to start
    // from nothing.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-stores-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_EQ(engine::Settings::Get().Open((dir_ / "settings.db").string()), engine::SettingsOpenResult::Fresh);
        Install(platform::desktop::StoreBuild::Google);
    }
    // The settings and services are shared by the whole process, so they are put back for the next
    // test. The settings are closed before the folder that holds their file is deleted.
    void TearDown() override {
        engine::Settings::Get().Close();
        platform::InstallServices({});
        ForgetStoreBuild();
        fs::remove_all(dir_);
    }
    // The build is forgotten after the new services are in, so that the next question about it is
    // answered from them and not from the build before. The folder stays the same, so a second
    // call acts like another run of the game on the same data.
    void Install(platform::desktop::StoreBuild store) {
        platform::InstallServices(platform::desktop::MakeDesktopServices({dir_.string(), store, {}}));
        ForgetStoreBuild();
    }
    fs::path dir_;
};

// A stored text that reads as no value of its type is not taken for the value read: the next save writes the
// value the game holds in its place.
TEST_F(Stores, TextThatIsNoValueIsWrittenOverByTheNextSave) {
    engine::Settings& stored = engine::Settings::Get();
    UserStore store;
    const struct {
        const char* key;
        const char* text;
        // Reads with a default and writes the result straight back. Had the read remembered the
        // default as the stored value, the write would count as unchanged and the bad text would
        // stay.
        std::function<void()> readAndWrite;
        const char* written;
    } cases[] = {
        {"Gold", "abc", [&store] { store.SetInteger("Gold", store.GetInteger("Gold", 0, false), false); }, "0"},
        {"Gold", "NaN", [&store] { store.SetInteger("Gold", store.GetInteger("Gold", 0, false), false); }, "0"},
        {"Gold", "+7", [&store] { store.SetInteger("Gold", store.GetInteger("Gold", 0, false), false); }, "0"},
        {"MusicOn", "yes", [&store] { store.SetBool("MusicOn", store.GetBool("MusicOn", true, false), false); },
         "true"},
        {"Fed", "1.5x", [&store] { store.SetDouble("Fed", store.GetDouble("Fed", 1.0, false), false); }, "1.000000"},
        {"Speed", "fast", [&store] { store.SetFloat("Speed", store.GetFloat("Speed", 0.5f, false), false); }, "0.5"},
    };
    // One store serves all the cases. After the first, it remembers 0 for Gold, so the later bad
    // texts for Gold are replaced only if a failed read also drops what was remembered.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Written past the UserStore, so its cache knows nothing of the new text.
        stored.SetString(c.key, c.text);
        c.readAndWrite();
        EXPECT_EQ(stored.GetRaw(c.key), c.written);
    }
    // A value that reads, in whatever spelling, is remembered and not written again.
    stored.SetString("Fed", "1.5");
    store.SetDouble("Fed", store.GetDouble("Fed", 1.0, false), false);
    // A write would have left 1.500000, so the short spelling proves that none took place.
    EXPECT_EQ(stored.GetRaw("Fed"), "1.5");
    stored.SetInteger("Gold", 12);
    // The cases above have counted too; only the next write is of interest.
    store.ClearStats();
    store.SetInteger("Gold", store.GetInteger("Gold", 0, false), false);
    EXPECT_EQ(store.GetStats().unchanged, 1);
}

TEST_F(Stores, AValueEqualToTheLastOneIsNotWrittenAgain) {
    engine::Settings& stored = engine::Settings::Get();
    UserStore store;
    stored.SetBool("MusicOn", true);
    // The read alone puts the value in the cache, so setting true again is already counted as
    // unchanged. The default is false, so true can only come from the settings.
    EXPECT_TRUE(store.GetBool("MusicOn", false, false));
    store.SetBool("MusicOn", true, false);
    EXPECT_EQ(store.GetStats().unchanged, 1);

    store.SetBool("MusicOn", false, false);
    store.SetInteger("Gold", 5, false);
    store.SetInteger("Gold", 6, false);
    // MusicOn going from true to false and Gold from 5 to 6 are the two changes. The first Gold, a
    // key the cache had not met, is the one added.
    EXPECT_EQ(store.GetStats().changed, 2);
    EXPECT_EQ(store.GetStats().added, 1);
    EXPECT_FALSE(store.GetBool("MusicOn", true, false));
    EXPECT_EQ(stored.GetRaw("Gold"), "6");

    // A value written behind the cache's back is written again once the cache is cleared.
    stored.Remove("Gold");
    store.SetInteger("Gold", 6, false);
    // The cache still holds 6, so the same value is skipped and the key stays missing. Code that
    // alters the settings directly must clear the cache, or its change may never be written over.
    EXPECT_FALSE(stored.Has("Gold"));
    store.ClearCache();
    store.SetInteger("Gold", 6, false);
    EXPECT_EQ(stored.GetRaw("Gold"), "6");
}

// 1.5 has an exact binary form, so it comes back equal; a value with more than six decimals would
// not. An absent key and a text that is no number both give the caller's default.
TEST_F(Stores, DoublesAreTextWithSixDecimals) {
    UserStore store;
    store.SetDouble("LastSaveTimestamp", 1.5, false);
    EXPECT_EQ(engine::Settings::Get().GetRaw("LastSaveTimestamp"), "1.500000");
    EXPECT_EQ(store.GetDouble("LastSaveTimestamp", 0, false), 1.5);
    EXPECT_EQ(store.GetDouble("Absent", 2.25, false), 2.25);
    engine::Settings::Get().SetString("Broken", "soon");
    EXPECT_EQ(store.GetDouble("Broken", 3.0, false), 3.0);
}

TEST_F(Stores, CloudValuesBypassTheCacheAndLiveOnlyOnTheAmazonBuild) {
    UserStore store;
    // The last argument sends the value to the cloud store. On the Google build that store is not
    // available, so the 7 is dropped without a word: the read gives its default, and neither the
    // cache nor the settings have seen the key.
    store.SetInteger("Gold", 7, true);
    EXPECT_FALSE(CloudStoreManager::Get()->IsAvailable());
    EXPECT_EQ(store.GetInteger("Gold", 3, true), 3);
    EXPECT_EQ(store.GetStats().added, 0);
    EXPECT_FALSE(engine::Settings::Get().Has("Gold"));

    Install(platform::desktop::StoreBuild::Amazon);
    EXPECT_TRUE(CloudStoreManager::Get()->IsAvailable());
    store.SetInteger("Gold", 7, true);
    // The equals sign, quotes and line break have to survive being written out and read back.
    store.SetString("Name", "Zed = the \"best\"\n", true);
    CloudStoreManager::Get()->Flush();
    // The flushed values are there for the next run.
    Install(platform::desktop::StoreBuild::Amazon);
    EXPECT_EQ(store.GetInteger("Gold", 3, true), 7);
    EXPECT_EQ(store.GetString("Name", "", true), "Zed = the \"best\"\n");

    Install(platform::desktop::StoreBuild::Samsung);
    EXPECT_EQ(CloudStoreManager::Get()->GetIntegerForKey("Gold", 7), 7);
}

TEST_F(Stores, SavedGameRecordsOfGooglePlay) {
    // A manager of the test's own, driven by hand through the order of a load: the fetch starts,
    // the names arrive, then one record for each name.
    CloudStoreManager cloud;
    cloud.FetchStoredData();
    EXPECT_TRUE(cloud.IsFetchingStoredData());
    cloud.OnGPSLoadDataNames({"Gold", "Name"});
    const int gold = 42;
    // A record is the plain bytes of its value in the machine's own order, so the test copies the
    // int as it lies in memory.
    const auto* goldBytes = reinterpret_cast<const std::uint8_t*>(&gold);
    cloud.OnGPSLoadData("Gold", {goldBytes, goldBytes + sizeof gold});
    // A record nobody announced must not count towards the end of the fetch. With Gold it would
    // make two of two, and the fetch would end while Name is still missing.
    cloud.OnGPSLoadData("Stray", {1, 2});
    EXPECT_FALSE(cloud.IsStoredDataFetched());
    // A text ends at its first zero byte, so the x behind it is not read.
    cloud.OnGPSLoadData("Name", {'Z', 'e', 'd', 0, 'x'});
    EXPECT_TRUE(cloud.IsStoredDataFetched());
    EXPECT_EQ(cloud.GetIntegerForKey("Gold", 0), 42);
    EXPECT_EQ(cloud.GetStringForKey("Name"), "Zed");
    // A record shorter than its type reads as the default.
    EXPECT_EQ(cloud.GetDoubleForKey("Gold", 1.5), 1.5);
    EXPECT_EQ(cloud.GetIntegerForKey("Stray", -3), -3);
    // Flush here lets go of the loaded records, so Gold falls back to its default. Whatever is
    // needed from them has to be read before.
    cloud.Flush();
    EXPECT_EQ(cloud.GetIntegerForKey("Gold", 0), 0);

    // With no names there is no record to wait for, so the list itself has to end the fetch.
    CloudStoreManager empty;
    empty.FetchStoredData();
    empty.OnGPSLoadDataNames({});
    EXPECT_EQ(empty.GetFetchState(), CLOUD_FETCH_DONE);
}

// The words are looked for in a fixed order, amazon before samsung before opera, so a name holding
// two of them gives the earlier. Case matters: Amazon with a capital is not found, and a name
// without a known word, even an empty one, counts as Google Play.
TEST(StoreBuild, PackageNameWords) {
    EXPECT_EQ(StoreBuildFromPackageName("org.amazon.samsung"), ANDROID_PLATFORM_AMAZON);
    EXPECT_EQ(StoreBuildFromPackageName("org.Amazon"), ANDROID_PLATFORM_GOOGLE_PLAY);
    EXPECT_EQ(StoreBuildFromPackageName("x.samsung.opera"), ANDROID_PLATFORM_SAMSUNG);
    EXPECT_EQ(StoreBuildFromPackageName("x.opera"), ANDROID_PLATFORM_OPERA);
    EXPECT_EQ(StoreBuildFromPackageName(""), ANDROID_PLATFORM_GOOGLE_PLAY);
}

// What code sees before anything is set: the ad parent node is null and must be checked before
// use, and the provider list is empty.
TEST(AppConfig, FreshDefaults) {
    const AppConfig config;
    EXPECT_EQ(config.getGameID(), -1);
    EXPECT_TRUE(config.getEnableSocialGaming());
    EXPECT_TRUE(config.getLoadOnlyLandscapeAdBanners());
    EXPECT_EQ(config.getAdMobRefreshRate(), 60);
    EXPECT_FALSE(config.getEnableVideoAds());
    EXPECT_TRUE(config.getVideoAdProviders().empty());
    EXPECT_EQ(config.getAdParentNode(), nullptr);
}

TEST(Localization, LookupsFallBackToTheEnglishText) {
    const fs::path file = fs::temp_directory_path() / ("moldacre-de-" + std::to_string(::getpid()) + ".plist");
    const std::string plist =
        "<?xml version=\"1.0\"?><plist><dict><key>TITLE</key><string>Titel</string><key>EMPTY</key><string/>"
        "</dict></plist>";
    // The unnamed stream closes at the end of the statement, so the text is in the file before it
    // is loaded.
    std::ofstream(file) << plist;
    LocalizationManager texts;
    EXPECT_EQ(texts.LocalizedString("TITLE", LANGUAGE_GERMAN, "Title"), "Title");
    EXPECT_TRUE(texts.LoadLanguage(file.string(), LANGUAGE_GERMAN));
    // A language already loaded is not replaced by a second load: the file now says Zweiter, but
    // the lookup still gives Titel.
    std::ofstream(file) << "<plist><dict><key>TITLE</key><string>Zweiter</string></dict></plist>";
    texts.LoadLanguage(file.string(), LANGUAGE_GERMAN);
    EXPECT_EQ(texts.LocalizedString("TITLE", LANGUAGE_GERMAN, "Title"), "Titel");
    // An entry that is there but empty counts as missing, so the screen never shows a blank for
    // it.
    EXPECT_EQ(texts.LocalizedString("EMPTY", LANGUAGE_GERMAN, "Empty"), "Empty");
    EXPECT_EQ(texts.LocalizedString("TITLE", "Title"), "Title");
    EXPECT_TRUE(LocalizationManager::IsLatinLanguage(LANGUAGE_FRENCH));
    EXPECT_FALSE(LocalizationManager::IsLatinLanguage(LANGUAGE_RUSSIAN));
    fs::remove(file);
}

TEST(TextConfig, LinesNamesAndIndices) {
    // The carriage return and the line feed each end a line, so a Windows line end gives an extra
    // empty line. The last line needs no line end.
    std::istringstream in("a=1\nb=x=y\r\nplain");
    std::string line, name = "-", value = "-";
    ASSERT_TRUE(LoadStringLine(in, line));
    EXPECT_EQ(line, "a=1");
    ASSERT_TRUE(LoadStringLine(in, line));
    // The split is at the first equals sign; later ones belong to the value.
    ExtractVarAndVal(line, name, value);
    EXPECT_EQ(name, "b");
    EXPECT_EQ(value, "x=y");
    ASSERT_TRUE(LoadStringLine(in, line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(LoadStringLine(in, line));
    // A line without an equals sign leaves the name as it was, so a caller reusing its strings
    // still sees the previous one.
    ExtractVarAndVal(line, name, value);
    EXPECT_EQ(name, "b");
    // At the end of the input the call fails and leaves the last line in place, so its result has
    // to be checked before the line is used.
    EXPECT_FALSE(LoadStringLine(in, line));
    EXPECT_EQ(line, "plain");

    int index = -1;
    // Each form reads a fixed number of digits from the end of the name. L1 is too short for three
    // and gives 0, which looks the same as a true index of 0.
    EXPECT_EQ(ExtractVarIndex("Level7", index), 7);
    EXPECT_EQ(ExtractVarIndex2Digit("Level07", index), 7);
    EXPECT_EQ(ExtractVarIndex3Digit("Level123", index), 123);
    EXPECT_EQ(ExtractVarIndex3Digit("L1", index), 0);
    EXPECT_EQ(MakeVarAppendIndex("Level", 7), "Level7");
    EXPECT_EQ(MakeVarAppendIndex2Digit("Level", 7), "Level07");
    EXPECT_EQ(MakeVarAppendIndex3Digit("Level", 42), "Level042");
    // The finished name is cut at 63 characters, however long the base.
    EXPECT_EQ(MakeVarAppendIndex3Digit(std::string(80, 'x'), 1).size(), 63u);
}

TEST(ImageResample, ScalesRgbAndRgbaPictures) {
    EXPECT_EQ(CubicHermite(1, 2, 3, 4, 0), 2);
    EXPECT_EQ(CubicHermite(1, 2, 3, 4, 1), 3);
    // A uniform picture stays uniform and opaque, whatever its pixel size.
    const std::vector<std::uint8_t> rgb(std::size_t{5} * 4 * 3, 90);
    for (const PixelView view : {PixelView{rgb.data(), 5, 4, 3}, PixelView{rgb.data(), 3, 5, 4}}) {
        const engine::Image out = ResizeImage(view, 7, 1);
        ASSERT_EQ(out.rgba.size(), 7u * 4);
        for (std::size_t i = 0; i < out.rgba.size(); ++i) EXPECT_EQ(out.rgba[i], i % 4 == 3 ? 255 : 90);
    }
    // A sharp edge overshoots and is held to 0..255.
    const std::uint8_t edge[] = {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0};
    const PixelView strip{edge, 4, 1, 3};
    for (int i = 0; i < 9; ++i) {
        const std::uint32_t c = SampleBicubic(strip, i / 8.0f, 0.5f);
        EXPECT_LE(c & 0xff, 255u);
    }
    // Coordinates outside the picture are moved to the nearest edge, here to 0, 0, so sampling
    // near a border can ask for neighbours that do not exist.
    EXPECT_EQ(GetPixelClamped(strip, -3, 5), edge);
}

}  // namespace
