/*
 * Checks keyframe tracks by building small ones whose right answer can be worked out by hand, then
 * comparing what Compute leaves in the track. A test adds keys in time order, picks a loop mode
 * and an interpolation, calls Compute with a time and reads Value, CurrentTime or
 * IsMovingBackwards afterwards. Those readings are state of the track, so they describe its latest
 * Compute. The later tests edit keys and clone a track instead of evaluating it.
 */
#include "toolkit/ipol.h"

#include <cmath>

#include <gtest/gtest.h>

#include "toolkit/my_quaternion.h"

namespace {

constexpr float kGrey[3] = {0.2f, 0.2f, 0.2f};
constexpr float kRed[3] = {0.996f, 0.188f, 0.251f};

// The infection map's colour ramp.
Ipol ColourRamp() {
    Ipol ramp;
    ramp.AddKey3f(0, kGrey[0], kGrey[1], kGrey[2]);
    ramp.AddKey3f(1, kRed[0], kRed[1], kRed[2]);
    ramp.SetLoopMode(IpolLoopMode::Clamp);
    ramp.SetInterpolation(IpolInterpolation::Linear);
    return ramp;
}

// A linear track whose value is the track time it was evaluated at.
Ipol TimeTrack(float length, IpolLoopMode mode) {
    // Each key's value equals its time, so linear interpolation returns the time the loop mode
    // mapped to. Interpolation is left unset because a new track is linear.
    Ipol track;
    track.AddKey1f(0, 0);
    track.AddKey1f(length, length);
    track.SetLoopMode(mode);
    return track;
}

// The track is taken by non-const reference because Compute stores its result in it. The
// expectation is not fatal, so a refused track still returns whatever Value holds.
float At(Ipol& track, float time) {
    EXPECT_TRUE(track.Compute(time));
    return track.Value()[0];
}

TEST(Ipol, ColourRampClampsShortOfRed) {
    Ipol ramp = ColourRamp();
    ramp.Compute(0.5f);
    EXPECT_FLOAT_EQ(ramp.Value()[0], (kGrey[0] + kRed[0]) / 2);
    EXPECT_FLOAT_EQ(ramp.Value()[2], (kGrey[2] + kRed[2]) / 2);
    EXPECT_EQ(ramp.Value()[3], 0.0f);
    // Clamping stops 0.0001 before the last key, so both times evaluate at 0.9999. The first
    // channel is then 0.2 + 0.796 * 0.9999, about 0.99592, and never quite 0.996.
    for (float t : {1.0f, 7.0f}) {
        ramp.Compute(t);
        EXPECT_FLOAT_EQ(ramp.Value()[0], kGrey[0] + (kRed[0] - kGrey[0]) * 0.9999f);
        EXPECT_NE(ramp.Value()[0], kRed[0]);
    }
    ramp.Compute(-3);
    EXPECT_FLOAT_EQ(ramp.Value()[1], kGrey[1]);
}

// The track is 2 long. Wrap takes off whole lengths, so 5 becomes 1 and -0.5 becomes 1.5.
// Ping-pong has a period of 4 and runs back in its second half: 3 gives 4 - 3 = 1, and -1 counts
// as 3, so it also gives 1 on the way back.
TEST(Ipol, LoopModesMapTimeOntoTheTrack) {
    struct Case {
        IpolLoopMode mode;
        float time;
        float evaluatedAt;
        bool backwards;
    };
    const Case cases[] = {
        {IpolLoopMode::Wrap, 5, 1, false},
        {IpolLoopMode::Wrap, -0.5f, 1.5f, false},
        {IpolLoopMode::PingPong, 1, 1, false},
        {IpolLoopMode::PingPong, 3, 1, true},
        {IpolLoopMode::PingPong, 2.5f, 1.5f, true},
        {IpolLoopMode::PingPong, 4.5f, 0.5f, false},
        // At the period's multiples ping-pong stays at the end it reached.
        {IpolLoopMode::PingPong, 0, 0, false},
        {IpolLoopMode::PingPong, 2, 2 - 0.0001f, true},
        {IpolLoopMode::PingPong, 4, 0, false},
        {IpolLoopMode::PingPong, -1, 1, true},
        {IpolLoopMode::Clamp, 9, 2 - 0.0001f, false},
        {IpolLoopMode::Clamp, -9, 0, false},
    };
    for (const Case& c : cases) {
        Ipol track = TimeTrack(2, c.mode);
        EXPECT_NEAR(At(track, c.time), c.evaluatedAt, 1e-5f) << static_cast<int>(c.mode) << " at " << c.time;
        // The direction means something for ping-pong alone; the false in the other rows is a
        // filler and is not compared.
        if (c.mode == IpolLoopMode::PingPong) {
            EXPECT_EQ(track.IsMovingBackwards(), c.backwards) << c.time;
        }
    }
}

TEST(Ipol, PingPongNeverJumps) {
    Ipol track = TimeTrack(2, IpolLoopMode::PingPong);
    // The track rises or falls by one per second, so neighbouring samples differ by at most one
    // step. The extra 1e-3 covers the 0.0001 gap at the far end and the rounding that builds up in
    // t. From -6 to 6 the loop crosses turning points at both ends of the track.
    constexpr float step = 0.01f;
    float previous = At(track, -6);
    for (float t = -6 + step; t < 6; t += step) {
        const float value = At(track, t);
        EXPECT_LE(std::fabs(value - previous), step + 1e-3f) << "at " << t;
        previous = value;
    }
}

TEST(Ipol, ScaleAndOffsetMoveTheTrack) {
    Ipol scaled = TimeTrack(1, IpolLoopMode::Clamp);
    // The scale divides the time: 1 / 2 evaluates at 0.5.
    scaled.SetTimeScale(2);
    EXPECT_FLOAT_EQ(At(scaled, 1), 0.5f);

    Ipol offset = TimeTrack(4, IpolLoopMode::Wrap);
    // The offset is a fraction of the track's length, not seconds: 0.5 * 4 moves time 0 to 2.
    offset.SetTimeOffset(0.5f);
    EXPECT_FLOAT_EQ(At(offset, 0), 2);
    // What is stored afterwards is 0.5, the part of 1.5 left without its whole track length.
    offset.SetTimeOffset(1.5f);
    EXPECT_EQ(offset.TimeOffset(), 0.5f);
}

TEST(Ipol, RefusesOrIgnoresTracksItCannotEvaluate) {
    Ipol oneKey;
    oneKey.AddKey1f(0, 5);
    // With a single key there is nothing to interpolate: Compute reports success but leaves the
    // value at 0, not at the key's 5.
    EXPECT_TRUE(oneKey.Compute(1));
    EXPECT_EQ(oneKey.Value()[0], 0.0f);

    Ipol late;
    late.AddKey1f(0.5f, 1);
    late.AddKey1f(1, 2);
    // The time lies between the two keys, yet the track is refused: its first key is at 0.5 and
    // not at 0.
    EXPECT_FALSE(late.Compute(0.75f));
    EXPECT_EQ(late.Value()[0], 0.0f);

    // A track of no length, in every mode: no division by zero, the value stays.
    for (IpolLoopMode mode : {IpolLoopMode::Clamp, IpolLoopMode::Wrap, IpolLoopMode::PingPong}) {
        Ipol empty;
        empty.AddKey1f(0, 1);
        empty.AddKey1f(0, 2);
        empty.SetLoopMode(mode);
        EXPECT_TRUE(empty.Compute(3));
        EXPECT_EQ(empty.Value()[0], 0.0f);
        // The time is kept as given, since there is no length to map it onto.
        EXPECT_EQ(empty.CurrentTime(), 3.0f);
    }
}

TEST(Ipol, VeryLongAndVeryShortTracksStayWithinTheirKeys) {
    // These lengths strain the 0.0001 gap before the last key. Floats just below 4096 are about
    // 0.00024 apart, so 4096 - 0.0001 rounds back to 4096 and the gap vanishes; at 1e6 the spacing
    // is coarser still. For 0.00005 the gap is longer than the track, and subtracting it would
    // give a negative time.
    for (float length : {4096.0f, 1e6f, 0.00005f}) {
        for (IpolLoopMode mode : {IpolLoopMode::Clamp, IpolLoopMode::Wrap, IpolLoopMode::PingPong}) {
            for (IpolInterpolation kind : {IpolInterpolation::Linear, IpolInterpolation::HermiteSpline}) {
                Ipol track;
                // The three keys lie on a straight line, so a result outside 10 to 20 points to a
                // time that fell outside the keys.
                track.AddKey1f(0, 10);
                track.AddKey1f(length / 2, 15);
                track.AddKey1f(length, 20);
                track.SetLoopMode(mode);
                track.SetInterpolation(kind);
                for (float t : {0.0f, length, length * 3, -length, length * 0.999999f}) {
                    ASSERT_TRUE(track.Compute(t));
                    EXPECT_GE(track.Value()[0], 10.0f - 1e-3f) << length << " at " << t;
                    EXPECT_LE(track.Value()[0], 20.0f + 1e-3f) << length << " at " << t;
                }
            }
        }
    }
}

TEST(Ipol, InterpolationKinds) {
    struct Case {
        IpolInterpolation kind;
        float expected;  // between 10 at time 0 and 20 at time 1, evaluated at 0.25
    };
    // At u = 0.25 the smoothstep weight is 0.1875 - 0.03125 = 0.15625, which gives 11.5625. The
    // Hermite sum is 8.4375 + 3.125 + 0.703125 - 0.234375 = 12.03125, so the four kinds give four
    // different answers.
    const float u = 0.25f, u2 = u * u, u3 = u2 * u;
    // Two keys: the Hermite slopes are (20 - 10) / 2 at both ends, times the one-second span.
    const float hermite = 10 * (2 * u3 - 3 * u2 + 1) + 20 * (3 * u2 - 2 * u3) + (u3 - 2 * u2 + u) * 5 + (u3 - u2) * 5;
    const Case cases[] = {
        {IpolInterpolation::Step, 10},
        {IpolInterpolation::Linear, 12.5f},
        {IpolInterpolation::Smoothstep, 10 + 10 * (3 * u2 - 2 * u3)},
        {IpolInterpolation::HermiteSpline, hermite},
    };
    for (const Case& c : cases) {
        Ipol track;
        // The second component is -1 in both keys and must stay -1 whatever the kind, which holds
        // only if the blend weights add up to one.
        track.AddKey2f(0, 10, -1);
        track.AddKey2f(1, 20, -1);
        track.SetInterpolation(c.kind);
        EXPECT_FLOAT_EQ(At(track, 0.25f), c.expected) << static_cast<int>(c.kind);
        EXPECT_FLOAT_EQ(track.Value()[1], -1.0f);
    }
}

TEST(Ipol, HermiteSplinePassesThroughItsKeys) {
    Ipol track;
    const float values[] = {0, 3, -1, 4, 4};
    for (int i = 0; i < 5; ++i) track.AddKey1f(static_cast<float>(i), values[i]);
    track.SetInterpolation(IpolInterpolation::HermiteSpline);
    track.SetLoopMode(IpolLoopMode::Clamp);
    // Time 4 is left out, because clamping stops short of the last key.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(At(track, static_cast<float>(i)), values[i], 1e-5f);

    // Keys that share a time have no slope between them rather than an infinite one.
    Ipol doubled;
    doubled.AddKey1f(0, 0);
    doubled.AddKey1f(1, 1);
    doubled.AddKey1f(1, 2);
    doubled.AddKey1f(2, 3);
    doubled.SetInterpolation(IpolInterpolation::HermiteSpline);
    // Steps of 0.125 are exact in binary, so t lands exactly on 1, the time the two keys share.
    for (float t = 0; t < 2; t += 0.125f) EXPECT_TRUE(std::isfinite(At(doubled, t))) << t;
}

TEST(Ipol, QuaternionKeysSlerp) {
    MyQuaternion quarter, eighth;
    quarter.SetRotateZ(1.5707964f);
    eighth.SetRotateZ(0.7853982f);
    Ipol track;
    // Components go in as x, y, z, w, so the value's entries 2 and 3 are z and w. Half of a
    // quarter turn has z = sin(pi/8), about 0.383; a plain blend of the components would give
    // about 0.354 and fail.
    track.AddKey4f(0, 0, 0, 0, 1);
    track.AddKey4f(1, quarter.x, quarter.y, quarter.z, quarter.w);
    track.SetInterpolation(IpolInterpolation::QuaternionSlerp);
    track.Compute(0.5f);
    EXPECT_NEAR(track.Value()[2], eighth.z, 1e-6f);
    EXPECT_NEAR(track.Value()[3], eighth.w, 1e-6f);
}

TEST(Ipol, ElapsedTime) {
    Ipol track = TimeTrack(2, IpolLoopMode::Wrap);
    track.ComputeElapsedTime(5, 0, 2);
    EXPECT_FLOAT_EQ(track.CurrentTime(), 1);
    track.SetLoopMode(IpolLoopMode::PingPong);
    track.ComputeElapsedTime(0, 0, 2);
    EXPECT_FLOAT_EQ(track.CurrentTime(), 0);
    // The end of the range comes back as exactly 2, without the 0.0001 gap that Compute leaves.
    track.ComputeElapsedTime(2, 0, 2);
    EXPECT_FLOAT_EQ(track.CurrentTime(), 2);
    track.ComputeElapsedTime(3, 0, 2);
    EXPECT_FLOAT_EQ(track.CurrentTime(), 1);
    // No period: the time is kept as it is.
    for (IpolLoopMode mode : {IpolLoopMode::Wrap, IpolLoopMode::PingPong}) {
        track.SetLoopMode(mode);
        track.ComputeElapsedTime(3, -1, 0);
        EXPECT_FLOAT_EQ(track.CurrentTime(), 3);
    }
    track.SetLoopMode(IpolLoopMode::Clamp);
    track.SetTimeOffset(0.25f);
    // The offset is scaled by the range given here: 7 + 0.25 * 4 = 8. Clamp mode does not cut the
    // result to the range.
    track.ComputeElapsedTime(7, 0, 4);
    EXPECT_FLOAT_EQ(track.CurrentTime(), 8);
}

TEST(Ipol, EditingKeys) {
    Ipol track;
    for (int i = 0; i < 3; ++i) track.AddKey1f(static_cast<float>(i), static_cast<float>(i * 10));
    // Indices just outside the range at either end are ignored.
    track.DeleteKey(-1);
    track.DeleteKey(3);
    ASSERT_EQ(track.KeyCount(), 3);
    track.DeleteKey(0);
    ASSERT_EQ(track.KeyCount(), 2);
    // The key that was at time 1 is moved to 0, so the track still starts at 0. The key at 2 keeps
    // its time.
    EXPECT_EQ(track.Key(0).time, 0.0f);
    EXPECT_EQ(track.Key(0).values[0], 10.0f);
    EXPECT_EQ(track.Key(1).time, 2.0f);

    track.SetInterpolation(IpolInterpolation::Step);
    track.SetTimeOffset(0.5f);
    track.DeleteKey(1);
    track.DeleteKey(0);  // the only key: the track starts over
    EXPECT_EQ(track.KeyCount(), 0);
    // Starting over puts the interpolation back to Linear but keeps the time offset.
    EXPECT_EQ(track.GetInterpolation(), IpolInterpolation::Linear);
    EXPECT_EQ(track.TimeOffset(), 0.5f);

    track.BeginKeys(3, 2);
    EXPECT_EQ(track.KeyCount(), 3);
    EXPECT_EQ(track.Dimension(), 2);
    // GetKey appends a key and returns a reference for the caller to fill in; the count has grown
    // to 4 and Key(3) shows the time written here.
    IpolKey& key = track.GetKey();
    key.time = 4;
    EXPECT_EQ(track.KeyCount(), 4);
    EXPECT_EQ(track.Key(3).time, 4.0f);
}

TEST(Ipol, CloneCopiesKeysAndSettingsButNotThePhase) {
    Ipol source;
    source.AddKey1f(0, 1);
    source.AddKey2f(1, 2, 3);
    source.AddKey4f(2, 4, 5, 6, 7);
    source.GetKey() = {3, 9, {}};  // no dimension of its own: not copied
    source.SetInterpolation(IpolInterpolation::Smoothstep);
    source.SetLoopMode(IpolLoopMode::PingPong);
    source.SetTimeScale(3);
    source.SetTimeOffset(0.25f);
    source.Compute(1);

    Ipol copy;
    // The target starts with a key of its own, so the count of 3 below shows that Clone replaces
    // the keys; appending would give 4.
    copy.AddKey1f(0, 100);
    EXPECT_TRUE(source.Clone(copy));
    ASSERT_EQ(copy.KeyCount(), 3);
    EXPECT_EQ(copy.Key(1).values, source.Key(1).values);
    EXPECT_EQ(copy.Key(2).dimension, 4);
    EXPECT_EQ(copy.Dimension(), 4);
    EXPECT_EQ(copy.GetInterpolation(), IpolInterpolation::Smoothstep);
    EXPECT_EQ(copy.GetLoopMode(), IpolLoopMode::PingPong);
    EXPECT_EQ(copy.GetTimeScale(), 3.0f);
    EXPECT_EQ(copy.CurrentTime(), source.CurrentTime());
    // The source's offset is 0.25. The copy starts at 0 even though the current time is carried
    // over.
    EXPECT_EQ(copy.TimeOffset(), 0.0f);
}

}  // namespace
