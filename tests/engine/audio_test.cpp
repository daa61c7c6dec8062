/*
 * Drives the shared Audio object through play, pause, stop and preload, and checks the state that
 * each id reports. Every test runs twice, with SDL's dummy driver and with a driver name that
 * should not open; the checks on a broken file need a device. SetUp builds a temporary asset
 * folder before audio starts, and TearDown shuts audio down before deleting it. Sounds that must
 * last between checks are looped, because the wave file holds only 0.1 s.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A short mono tone as a 16-bit PCM wave file.
void WriteTone(const fs::path& path, double seconds) {
    constexpr std::uint32_t kRate = 22050;
    const auto samples = static_cast<std::uint32_t>(kRate * seconds);
    std::ofstream out(path, std::ios::binary);
    const auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus two bytes a sample. For 0.1 s, or 2205 samples, that is 36 +
    // 4410 = 4446.
    put32(36 + samples * 2);
    out << "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out << "data";
    put32(samples * 2);
    // A square wave with a period of 50 samples, so 22050 / 50 = 441 Hz. The cast keeps the
    // two's-complement bits of -6000, which is what signed 16-bit PCM stores.
    for (std::uint32_t i = 0; i < samples; ++i) put16(static_cast<std::uint16_t>((i % 50) < 25 ? 6000 : -6000));
}

// Sounds on the search paths of a fresh asset folder, played with the given audio driver.
class AudioTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "audio-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern must be writable and is copied to root_
        // only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "sounds");
        fs::create_directories(root_ / "music");
        WriteTone(root_ / "sounds" / "tap.wav", 0.1);
        fs::copy_file(fs::path(MOLDACRE_TEST_DATA) / "engine" / "tone.mp3", root_ / "music" / "tone.mp3");
        // Present on disk but not decodable, which is a different failure from a missing file.
        std::ofstream(root_ / "sounds" / "broken.wav") << "RIFF and nothing else";
        Files::Get().SetAssetRoot(root_.string());
        ::setenv("SDL_AUDIODRIVER", GetParam(), 1);
        // SDL chooses its driver when audio starts, so the variable has to be set before this. The
        // result is stored, not asserted, because running without a device is one of the two
        // cases.
        hasDevice_ = Audio::Get().Init();
        // The Audio object outlives a single test, so names left from an earlier one would spoil
        // the exact comparisons in the tests.
        Audio::Get().TakeStartedNames();
    }
    void TearDown() override {
        Audio::Get().Shutdown();
        fs::remove_all(root_);
    }
    static Audio& A() { return Audio::Get(); }

    fs::path root_;
    bool hasDevice_ = false;
};

TEST_P(AudioTest, SoundsPlayPauseAndStopById) {
    EXPECT_EQ(hasDevice_, std::string(GetParam()) == "dummy");
    EXPECT_EQ(A().HasDevice(), hasDevice_);
    for (const char* file : {"tap.wav", "tone.mp3"}) {
        SCOPED_TRACE(file);
        const int id = A().Play(file, true, 0.5f);
        ASSERT_NE(id, Audio::kInvalidId);
        EXPECT_EQ(A().GetState(id), AudioState::Playing);
        A().Pause(id);
        EXPECT_EQ(A().GetState(id), AudioState::Paused);
        A().SetVolume(id, 0.2f);
        A().Resume(id);
        EXPECT_EQ(A().GetState(id), AudioState::Playing);
        A().Stop(id);
        EXPECT_EQ(A().GetState(id), AudioState::Error);
        A().Resume(id);  // a stopped id stays stopped
        EXPECT_EQ(A().GetState(id), AudioState::Error);
    }
    for (const int unknown : {Audio::kInvalidId, 0, 12345}) EXPECT_EQ(A().GetState(unknown), AudioState::Error);
    EXPECT_EQ(A().TakeStartedNames(), (std::vector<std::string>{"tap.wav", "tone.mp3"}));
    EXPECT_TRUE(A().TakeStartedNames().empty());
}

TEST_P(AudioTest, EverySoundAtOnce) {
    // More loops than the mixer starts with.
    std::vector<int> ids;
    ids.reserve(40);
    for (int i = 0; i < 40; ++i) ids.push_back(A().Play(i % 2 ? "tap.wav" : "tone.mp3", true));
    for (const int id : ids) ASSERT_NE(id, Audio::kInvalidId);
    // Paused on its own first: PauseAll has to accept that, and ResumeAll starts it again with the
    // rest.
    A().Pause(ids[0]);
    A().PauseAll();
    for (const int id : ids) EXPECT_EQ(A().GetState(id), AudioState::Paused);
    A().ResumeAll();
    for (const int id : ids) EXPECT_EQ(A().GetState(id), AudioState::Playing);
    A().StopAll();
    for (const int id : ids) EXPECT_EQ(A().GetState(id), AudioState::Error);
    EXPECT_EQ(A().TakeStartedNames().size(), ids.size());
}

TEST_P(AudioTest, MusicStreamsAndPausesLikeAnyOtherSound) {
    const int music = A().Play("tone.mp3", true, 0.5f, true);
    ASSERT_NE(music, Audio::kInvalidId);
    // A second piece while the stream is taken plays beside it, and neither stops the other.
    const int second = A().Play("tone.mp3", true, 1.0f, true);
    const int effect = A().Play("tap.wav", true);
    for (const int id : {second, effect}) ASSERT_NE(id, Audio::kInvalidId);
    A().Pause(music);
    EXPECT_EQ(A().GetState(music), AudioState::Paused);
    EXPECT_EQ(A().GetState(second), AudioState::Playing);
    A().Resume(music);
    A().PauseAll();
    for (const int id : {music, second, effect}) EXPECT_EQ(A().GetState(id), AudioState::Paused);
    A().ResumeAll();
    for (const int id : {music, second, effect}) EXPECT_EQ(A().GetState(id), AudioState::Playing);
    A().SetVolume(music, 0.1f);
    A().Stop(music);
    EXPECT_EQ(A().GetState(music), AudioState::Error);
    EXPECT_EQ(A().GetState(second), AudioState::Playing);
    // The stream is free again: the next piece takes it, and StopAll ends it with the rest.
    const int third = A().Play("tone.mp3", true, 1.0f, true);
    ASSERT_NE(third, Audio::kInvalidId);
    EXPECT_EQ(A().GetState(third), AudioState::Playing);
    A().StopAll();
    for (const int id : {second, effect, third}) EXPECT_EQ(A().GetState(id), AudioState::Error);
    if (hasDevice_) {
        // The failed preload must not leave behind anything that Play would take for a usable
        // sound.
        A().Preload("broken.wav", true);
        EXPECT_EQ(A().Play("broken.wav", true, 1.0f, true), Audio::kInvalidId);
    }
}

TEST_P(AudioTest, ASingleSoundEndsByItself) {
    A().Preload("tap.wav");
    // Not looped, so the id must turn to Error without a call to Stop, with or without a device.
    // The polling gives up after 500 waits of 10 ms, about 5 s.
    const int id = A().Play("tap.wav");
    ASSERT_NE(id, Audio::kInvalidId);
    // A tenth of a second of sound; the wait is only an upper bound.
    for (int i = 0; i < 500 && A().GetState(id) != AudioState::Error; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(A().GetState(id), AudioState::Error);
}

TEST_P(AudioTest, AMissingFileIsReportedOnce) {
    // A missing file is counted once per name, not per request, and Files is shared by both runs.
    // Putting the driver into the name gives each run a file not yet reported.
    const std::string missing = std::string("nothing-") + GetParam() + ".wav";
    const int before = Files::Get().MissingCount();
    EXPECT_EQ(A().Play(missing), Audio::kInvalidId);
    EXPECT_EQ(A().Play(missing, true), Audio::kInvalidId);
    A().Preload(missing);
    EXPECT_EQ(Files::Get().MissingCount(), before + 1);
    EXPECT_EQ(Files::Get().MissingNames().back(), missing);
    EXPECT_TRUE(A().TakeStartedNames().empty());
    if (hasDevice_) {
        EXPECT_EQ(A().Play("broken.wav"), Audio::kInvalidId);
    }
}

// Test names may not contain dashes, so no-such-device cannot serve as one. A driver that does not
// start with d becomes NoDevice, so a third one could clash with it.
INSTANTIATE_TEST_SUITE_P(Drivers, AudioTest, testing::Values("dummy", "no-such-device"),
                         [](const auto& test) { return std::string(test.param[0] == 'd' ? "Dummy" : "NoDevice"); });

}  // namespace
}  // namespace engine
