/*
 * Evaluates a track of timed keys: Compute() shifts the time by the offset, maps it into the track
 * through LoopTime(), finds the two keys around it and blends them into value_. Nothing here
 * sorts, so keys have to be added in rising time, the first at 0. Evaluating also writes the
 * current time and, in ping-pong, the direction, so users sharing one track overwrite each other's
 * results.
 */
#include "toolkit/ipol.h"

#include <algorithm>
#include <cmath>

#include "toolkit/my_quaternion.h"

namespace {

// A clamped track stops this short of its end, so the last key is approached but never quite reached.
constexpr float kClampMargin = 0.0001f;

using Values = Ipol::Values;

Values Blend(const Values& a, float wa, const Values& b, float wb) {
    Values out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = a[i] * wa + b[i] * wb;
    return out;
}

// (0.5 (b - a) + 0.5 (c - b)) / span, or no slope at all where two keys share a time.
Values Tangent(const Values& a, const Values& b, const Values& c, float span) {
    // The b terms cancel, leaving half of c - a over the span: 0, 1, 4 with span 1 give 0.5 + 1.5
    // = 2.
    Values out{};
    if (span == 0.0f) return out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (0.5f * (b[i] - a[i]) + 0.5f * (c[i] - b[i])) / span;
    return out;
}

MyQuaternion ToQuaternion(const Values& v) { return {v[3], v[0], v[1], v[2]}; }

}  // namespace

void Ipol::Destroy() {
    keys_.clear();
    keys_.shrink_to_fit();
    interpolation_ = IpolInterpolation::Linear;
    loopMode_ = IpolLoopMode::Wrap;
    timeScale_ = 1.0f;
    currentTime_ = 0.0f;
    value_ = {};
}

void Ipol::BeginKeys(int count, int dimension) {
    // Each new key's own dimension is 0 until the caller sets it; Clone() copies only keys of
    // dimension 1 to 4.
    keys_.assign(static_cast<std::size_t>(std::max(count, 0)), IpolKey{});
    dimension_ = dimension;
}

IpolKey& Ipol::GetKey() { return keys_.emplace_back(); }

void Ipol::AddKey(float time, int dimension, const Values& values) {
    keys_.push_back({time, dimension, values});
    dimension_ = dimension;
}

void Ipol::AddKey1f(float time, float x) { AddKey(time, 1, {x, 0, 0, 0}); }
void Ipol::AddKey2f(float time, float x, float y) { AddKey(time, 2, {x, y, 0, 0}); }
void Ipol::AddKey3f(float time, float x, float y, float z) { AddKey(time, 3, {x, y, z, 0}); }
void Ipol::AddKey4f(float time, float x, float y, float z, float w) { AddKey(time, 4, {x, y, z, w}); }

void Ipol::DeleteKey(int index) {
    if (index < 0 || index >= KeyCount()) return;
    // Removing the last remaining key resets the settings as well, through Destroy().
    if (keys_.size() == 1) {
        Destroy();
        return;
    }
    keys_.erase(keys_.begin() + index);
    // Compute() refuses a track that starts after 0. Only this key moves: times 0, 1, 3 become 0,
    // 3.
    if (index == 0) keys_.front().time = 0.0f;
}

void Ipol::SetTimeOffset(float offset) {
    if (offset >= 0.0f && offset <= 1.0f) timeOffset_ = offset;
}

float Ipol::LoopTime(float time, float period) {
    // floor() makes negative times wrap too: -1 in a period of 3 gives periods = -1 and rest = 2.
    // In ping-pong, time 4 falls in the second pass, which runs backwards, and gives 3 - 1 = 2.
    // The period must not be 0; both callers check that first.
    const float periods = std::floor(time / period);
    const float rest = time - period * periods;
    switch (loopMode_) {
        case IpolLoopMode::Wrap:
            return rest;
        case IpolLoopMode::PingPong: {
            // Odd passes run forwards from the first key, even ones back from the last.
            const bool forwards = std::fmod(periods + 1.0f, 2.0f) != 0.0f;
            movingBackwards_ = !forwards;
            return forwards ? rest : period - rest;
        }
        default:
            return time;
    }
}

void Ipol::ComputeElapsedTime(float time, float start, float end) {
    currentTime_ = time + (end - start) * timeOffset_;
    if (end > 0.0f) currentTime_ = LoopTime(currentTime_, end);
}

bool Ipol::Compute(float time) {
    const int count = KeyCount();
    if (count < 2) return true;
    const float first = timeScale_ * keys_.front().time;
    const float last = timeScale_ * keys_.back().time;
    float t = time + timeOffset_ * (last - first);
    currentTime_ = t;
    // Returning here keeps a zero period away from the division in LoopTime(); value_ stays as it
    // was, as it does with fewer than two keys.
    if (last <= 0.0f) return true;

    t = LoopTime(t, last);
    if (t < first) {
        t = first;
    } else if (t >= last) {
        t = last - kClampMargin;
    }
    currentTime_ = t;
    if (keys_.front().time > 0.0f) return false;

    // The segment p..k holding t. Very long or very short tracks can put t past a key the margin could not
    // move it off, so k stays within the keys.
    int k = 1;
    while (k < count - 1 && timeScale_ * keys_[k].time <= t) ++k;
    // With keys at 0, 1, 3 and t = 2, k stops at 2, so p = 1 and u = (2 - 1) / (3 - 1) = 0.5. Two
    // keys sharing a time give u = 1 instead of a division by zero.
    const int p = k - 1;
    const float tp = timeScale_ * keys_[p].time;
    const float tk = timeScale_ * keys_[k].time;
    const float u = tk > tp ? std::clamp((t - tp) / (tk - tp), 0.0f, 1.0f) : 1.0f;

    const Values& from = keys_[p].values;
    const Values& to = keys_[k].values;
    switch (interpolation_) {
        case IpolInterpolation::Step:
            value_ = from;
            break;
        case IpolInterpolation::Linear:
            for (std::size_t i = 0; i < value_.size(); ++i) value_[i] = from[i] + (to[i] - from[i]) * u;
            break;
        case IpolInterpolation::QuaternionSlerp: {
            const MyQuaternion q = MyQuaternion::Slerp(u, ToQuaternion(from), ToQuaternion(to));
            value_ = {q.x, q.y, q.z, q.w};
            break;
        }
        case IpolInterpolation::Smoothstep: {
            // The weights add up to 1 and flatten out at both ends: u = 0.25 gives 0.84375 and
            // 0.15625.
            const float u2 = u * u, u3 = u2 * u;
            value_ = Blend(from, 2 * u3 - 3 * u2 + 1, to, 3 * u2 - 2 * u3);
            break;
        }
        case IpolInterpolation::HermiteSpline:
            value_ = Hermite(p, k, u);
            break;
        default:
            break;
    }
    return true;
}

Values Ipol::Hermite(int p, int k, float u) const {
    const IpolKey& keyP = keys_[p];
    const IpolKey& keyK = keys_[k];
    const float tp = keyP.time, tk = keyK.time;
    const bool hasBefore = p > 0;
    const bool hasAfter = k + 1 < KeyCount();
    // A missing neighbour is replaced by the end key itself, one segment length away. Two keys, 0
    // at time 0 and 1 at time 1, get a slope of 0.5 at both ends, and u = 0.25 then gives about
    // 0.203.
    const Values& before = hasBefore ? keys_[p - 1].values : keyP.values;
    const float tb = hasBefore ? keys_[p - 1].time : tp - (tk - tp);
    const Values& after = hasAfter ? keys_[k + 1].values : keyK.values;
    const float tn = hasAfter ? keys_[k + 1].time : tk + (tk - tp);

    const Values mp = Tangent(before, keyP.values, keyK.values, tp - tb);
    const Values mk = Tangent(keyP.values, keyK.values, after, tk - tp);
    const float u2 = u * u, u3 = u2 * u;
    const float wp = 2 * u3 - 3 * u2 + 1, wk = 3 * u2 - 2 * u3;
    const float wmp = (u3 - 2 * u2 + u) * (tk - tp), wmk = (u3 - u2) * (tn - tk);
    Values out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = keyP.values[i] * wp + keyK.values[i] * wk + wmp * mp[i] + wmk * mk[i];
    return out;
}

bool Ipol::Clone(Ipol& target) const {
    // The target must be another track, since its keys are dropped before this one's are read.
    target.Destroy();
    target.interpolation_ = interpolation_;
    target.loopMode_ = loopMode_;
    target.timeScale_ = timeScale_;
    target.currentTime_ = currentTime_;
    for (const IpolKey& key : keys_) {
        const Values& v = key.values;
        switch (key.dimension) {
            case 1:
                target.AddKey1f(key.time, v[0]);
                break;
            case 2:
                target.AddKey2f(key.time, v[0], v[1]);
                break;
            case 3:
                target.AddKey3f(key.time, v[0], v[1], v[2]);
                break;
            case 4:
                target.AddKey4f(key.time, v[0], v[1], v[2], v[3]);
                break;
            default:
                break;
        }
    }
    return true;
}
