// The time-skip offer and the farm's own videos on the model alone: an offer an hour that stands two hours, and
// what the time skip's and the extractor's videos count.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/clock.h"
#include "model/game_model.h"

namespace {

constexpr double kNow = 1800000000.0;

// The model is a member, so it is constructed before the constructor body installs the manual
// clock and destroyed after the destructor has taken the clock away.
class FarmVideos : public ::testing::Test {
protected:
    FarmVideos() {
        auto clock = std::make_unique<engine::ManualClock>(kNow);
        // The raw pointer is taken before the move, because afterwards the local clock is null;
        // ownership goes to engine::Clock and clock_ only borrows.
        clock_ = clock.get();
        engine::Clock::Install(std::move(clock));
    }
    ~FarmVideos() override { engine::Clock::Install(nullptr); }
    engine::ManualClock* clock_;
    GameModel model;
    Timers& TimersOf() { return model.State().timers; }
};

}  // namespace

TEST_F(FarmVideos, AnOfferBeginsOnceDueStandsTwoHoursAndTheNextIsDueAnHourAfterItBegan) {
    TimersOf().NextTimeSkipWithVideoAdTime = kNow + 10.0;
    EXPECT_EQ(model.UpdateTimeSkipOffer(), TimeSkipOfferChange::None);
    EXPECT_FALSE(model.IsTimeSkipOfferOpen());

    clock_->Advance(11.0);
    EXPECT_EQ(model.UpdateTimeSkipOffer(), TimeSkipOfferChange::Began);
    // The offer starts at the moment of the update, kNow + 11, and not at its due time of kNow +
    // 10, so the next one is due at kNow + 3611.
    EXPECT_EQ(TimersOf().TimeSkipWithVideoAdStartTime, kNow + 11.0);
    EXPECT_EQ(TimersOf().NextTimeSkipWithVideoAdTime, kNow + 11.0 + 3600.0);
    EXPECT_TRUE(model.IsTimeSkipOfferOpen());
    EXPECT_EQ(model.UpdateTimeSkipOffer(), TimeSkipOfferChange::None);

    // Unused, it ends after two hours, whatever offers were due meanwhile.
    TimersOf().NextTimeSkipWithVideoAdTime = 0.0;
    clock_->Advance(7200.0);
    // Exactly 7200 seconds after its start the offer still stands; the next second ends it.
    EXPECT_TRUE(model.IsTimeSkipOfferOpen());
    clock_->Advance(1.0);
    EXPECT_EQ(model.UpdateTimeSkipOffer(), TimeSkipOfferChange::Ended);
    EXPECT_EQ(TimersOf().TimeSkipWithVideoAdStartTime, 0.0);
    EXPECT_EQ(model.UpdateTimeSkipOffer(), TimeSkipOfferChange::None);
}

TEST_F(FarmVideos, TheTimeSkipsVideoUsesTheOfferAndBothVideosScoreThirty) {
    // An offer 60 seconds old is well within its two hours, so only the payment can close it.
    TimersOf().TimeSkipWithVideoAdStartTime = kNow - 60.0;
    model.PayTimeSkipVideo();
    GameState& state = model.State();
    EXPECT_FALSE(model.IsTimeSkipOfferOpen());
    EXPECT_EQ(state.achievements[ACHIEVEMENT_SKIP_TIME_WITH_VIDEO].GetProgressCounter(), std::uint64_t{1});
    EXPECT_EQ(state.timers.VideoAdWatchedLastTime, kNow);
    EXPECT_EQ(state.online.Score, 30);

    // The extractor's video adds its own 30 points but leaves the time skip's achievement at 1.
    model.PayCellsExtractorVideo();
    EXPECT_EQ(state.online.Score, 60);
    EXPECT_EQ(state.achievements[ACHIEVEMENT_SKIP_TIME_WITH_VIDEO].GetProgressCounter(), std::uint64_t{1});
}
