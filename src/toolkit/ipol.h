// A track of timed keys of one to four floats, evaluated at any time: colour ramps, paths, turns.
#pragma once

#include <array>
#include <vector>

enum class IpolInterpolation : int {
    Step = 0,
    Linear = 1,
    QuaternionSlerp = 2,  // the four values are a quaternion (x, y, z, w)
    Smoothstep = 3,
    HermiteSpline = 4,
};

// What a time outside the track means.
enum class IpolLoopMode : int {
    Clamp = 0,
    Wrap = 1,
    PingPong = 2,
};

struct IpolKey {
    float time = 0.0f;  // seconds of track time, before the time scale
    int dimension = 0;  // 1 to 4: how many values mean something
    std::array<float, 4> values{};
};

class Ipol {
public:
    using Values = std::array<float, 4>;

    // Drops every key and returns to linear, wrapping, unscaled; the dimension, time offset and
    // direction stay.
    void Destroy();
    // Starts over with `count` zeroed keys for the caller to fill.
    void BeginKeys(int count, int dimension);
    // Appends a zeroed key for the caller to fill. The reference lasts until the next key is added.
    IpolKey& GetKey();
    void AddKey1f(float time, float x);
    void AddKey2f(float time, float x, float y);
    void AddKey3f(float time, float x, float y, float z);
    void AddKey4f(float time, float x, float y, float z, float w);
    // Out-of-range indices are ignored. When the first key goes, the next one moves to time 0.
    void DeleteKey(int index);

    // A phase shift as a share of the track's length; values outside [0, 1] are ignored.
    void SetTimeOffset(float offset);
    // Evaluates the track at `time` into Value(). False, with the value kept, when the first key is not at 0.
    bool Compute(float time);
    // Stores in CurrentTime() the time `time` of a period ending at `end`, shifted by the time offset.
    void ComputeElapsedTime(float time, float start, float end);
    // Makes `target` a copy of this track's keys and settings (not its time offset or direction).
    bool Clone(Ipol& target) const;

    void SetInterpolation(IpolInterpolation interpolation) { interpolation_ = interpolation; }
    IpolInterpolation GetInterpolation() const { return interpolation_; }
    void SetLoopMode(IpolLoopMode mode) { loopMode_ = mode; }
    IpolLoopMode GetLoopMode() const { return loopMode_; }
    // Multiplies every key time.
    void SetTimeScale(float scale) { timeScale_ = scale; }
    float GetTimeScale() const { return timeScale_; }

    const Values& Value() const { return value_; }
    int Dimension() const { return dimension_; }
    int KeyCount() const { return static_cast<int>(keys_.size()); }
    const IpolKey& Key(int index) const { return keys_[index]; }
    float CurrentTime() const { return currentTime_; }
    float TimeOffset() const { return timeOffset_; }
    bool IsMovingBackwards() const { return movingBackwards_; }

private:
    void AddKey(float time, int dimension, const Values& values);
    // Wrap and ping-pong mapping of a time onto [0, period].
    float LoopTime(float time, float period);
    Values Hermite(int p, int k, float u) const;

    Values value_{};
    int dimension_ = 0;
    std::vector<IpolKey> keys_;
    IpolInterpolation interpolation_ = IpolInterpolation::Linear;
    IpolLoopMode loopMode_ = IpolLoopMode::Wrap;
    float timeScale_ = 1.0f;
    float currentTime_ = 0.0f;
    float timeOffset_ = 0.0f;
    bool movingBackwards_ = false;
};
