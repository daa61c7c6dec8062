// A time of the clock as UTC text: what the save messages, the damaged file's name and the device's dates show.
#include "engine/clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UtcText, IsCutToWholeSecondsAndEmptyWhenTheFormatDoesNotFit) {
    const struct {
        double seconds;
        const char* format;
        const char* text;
    } cases[] = {
        {0.0, "%Y-%m-%d %H:%M:%S", "1970-01-01 00:00:00"},
        {1767225599.9, "%Y-%m-%d %H:%M:%S", "2025-12-31 23:59:59"},
        {1767225600.0, "%Y%m%d-%H%M%S", "20260101-000000"},
        {1767225600.0, "%Y-%m-%d %H:%M UTC", "2026-01-01 00:00 UTC"},
        {0.0, "%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y", ""},  // 68 characters do not fit
    };
    for (const auto& c : cases) EXPECT_EQ(engine::FormatUtc(c.seconds, c.format), c.text) << c.format;
}

}  // namespace
