/*
 * Drives a row of three pages by hand, with drags, releases and timed updates, and checks where
 * they come to rest. Pages count from 1 and lie to the right, so page n rests at -(n - 1) widths.
 * Touches only set the position or a fling speed; Update moves the pages on from there, and
 * callbacks report a page change and the end of a scroll.
 */
#include "app/swipe_pages.h"

#include <gtest/gtest.h>

namespace {

constexpr float kWidth = 2048.0f;

struct Pages : ::testing::Test {
    Pages() {
        pages.SetCallbacks({[this] { ++changes; }, [this] { ++scrollEnds; }});
        pages.Enable(3, kWidth, 0.0f);
    }
    // Runs frames of 1/60 s until the pages rest or `seconds` have passed; returns the time taken.
    float Settle(float seconds) {
        float t = 0.0f;
        // Only a scroll that ends after this point stops the loop; without one it runs for the
        // full time.
        const int before = scrollEnds;
        while (t < seconds && scrollEnds == before) {
            pages.Update(1.0f / 60.0f);
            t += 1.0f / 60.0f;
        }
        return t;
    }
    SwipePages pages;
    int changes = 0;
    int scrollEnds = 0;
};

TEST_F(Pages, ADragPastAnEndStopsAThirdOfAPageOutAndLetsGo) {
    pages.BeginSwipe(0);
    pages.Drag(1000.0f);
    // 2048 / 3 is about 682.7, so the 1000 asked for is cut short.
    EXPECT_NEAR(pages.X(), kWidth / 3.0f, 0.01f);
    EXPECT_FALSE(pages.IsSwiping());
    EXPECT_EQ(pages.GetCurrentPage(), 1);
}

TEST_F(Pages, ADragOfMoreThanAPageMovesOnePageAndLetsGo) {
    pages.BeginSwipe(0);
    pages.Drag(-3000.0f);
    EXPECT_FLOAT_EQ(pages.X(), -kWidth);
    EXPECT_FALSE(pages.IsSwiping());
    EXPECT_EQ(pages.GetCurrentPage(), 2);
    EXPECT_EQ(changes, 1);
}

TEST_F(Pages, AShortReleaseIsATapAndALongerOneAFling) {
    struct Case {
        float distance;
        bool fling;
    };
    for (const Case c : {Case{31.0f, false}, Case{32.0f, true}}) {
        SCOPED_TRACE(c.distance);
        // Both cases share one fixture, so the first drag must not carry over.
        pages.Reset();
        pages.BeginSwipe(0);
        pages.Update(0.1f);
        pages.Drag(-c.distance);
        pages.Update(0.1f);
        EXPECT_EQ(pages.Release({-c.distance, 0.0f}, kWidth), c.fling);
        EXPECT_EQ(pages.GetFlingSpeed() != 0.0f, c.fling);
    }
}

TEST_F(Pages, AFlingBelowAPageASecondStopsAndThePagesGlideIntoPlace) {
    pages.BeginSwipe(0);
    pages.Update(0.2f);
    // 600 in 0.2 s averages 3000 a second, well over the page width of 2048.
    pages.Drag(-600.0f);
    ASSERT_TRUE(pages.Release({-600.0f, 0.0f}, kWidth));
    const float speed = pages.GetFlingSpeed();
    EXPECT_LT(speed, -kWidth);
    pages.Update(1.0f / 60.0f);
    // The fling decays by 500 a second; below a page a second it is gone at once.
    for (int i = 0; i < 600 && pages.GetFlingSpeed() != 0.0f; ++i) pages.Update(1.0f / 60.0f);
    EXPECT_EQ(pages.GetFlingSpeed(), 0.0f);
    Settle(5.0f);
    EXPECT_FLOAT_EQ(pages.X(), -kWidth);
    EXPECT_EQ(pages.GetCurrentPage(), 2);
}

TEST_F(Pages, AnAnimatedJumpSlidesInFromTheRightInAThirdOfASecond) {
    pages.SetCurrentPage(3, true);
    // The slide starts a third of a page right of its goal: -4096 + 682.7 is about -3413.3.
    EXPECT_NEAR(pages.X(), -2.0f * kWidth + kWidth / 3.0f, 0.01f);
    const float took = Settle(2.0f);
    EXPECT_NEAR(took, 1.0f / 3.0f, 1.5f / 60.0f);
    EXPECT_FLOAT_EQ(pages.X(), -2.0f * kWidth);
    EXPECT_EQ(pages.GetCurrentPage(), 3);
}

TEST_F(Pages, PagesAtRestDoNotMove) {
    pages.Update(1.0f);
    EXPECT_EQ(pages.X(), 0.0f);
    EXPECT_EQ(scrollEnds, 0);
}

}  // namespace
