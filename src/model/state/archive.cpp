/*
 * Moves single fields between the game's state and a key-value store, in the direction the
 * archive's mode sets. The same Field call saves, loads or resets, so one Persist method serves
 * all three and its keys cannot drift apart. Pass makes that choice for each kind of field, and on
 * loading Checked holds numbers to their bounds. Values the store has no direct type for, such as
 * big numbers and piece flags, travel as text.
 */
#include "model/state/archive.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

std::string Keyed(std::string_view name, int index) { return fmt::format("{}{}", name, index); }

// The whole text has to be one number: an empty text, "12a", "-1" or a value too large for 64 bits
// is refused. On failure out keeps its value, and CollectReward relies on that.
bool ParseUint64(std::string_view text, std::uint64_t& out) {
    if (text.empty()) return false;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

namespace {

template <typename T>
T Checked(T value, T fallback, const Bounds<T>& bounds) {
    if constexpr (std::is_floating_point_v<T>) {
        // NaN compares false with both bounds and would slip through the range test and the clamp,
        // so it is caught first.
        if (!std::isfinite(value)) return fallback;
    }
    // For bounds of 0 to 100, a stored 130 becomes the fallback, or 100 when the bounds ask for
    // clamping.
    if (!bounds.clamp && (value < bounds.min || value > bounds.max)) return fallback;
    return std::clamp(value, bounds.min, bounds.max);
}

// The one pass each field makes: written when saving, read when loading, its default when resetting.
template <typename T, typename Write, typename Read>
void Pass(Archive::Mode mode, T& value, const T& fallback, Write write, Read read) {
    // Exactly one branch runs: saving leaves the value alone, and resetting does not touch the
    // store.
    switch (mode) {
        case Archive::Mode::Save:
            write();
            break;
        case Archive::Mode::Load:
            value = read();
            break;
        case Archive::Mode::Reset:
            value = fallback;
            break;
    }
}

}  // namespace

void Archive::Field(const std::string& key, bool& value, bool fallback) {
    Pass(
        mode_, value, fallback, [&] { store_->SetBool(key, value); }, [&] { return store_->GetBool(key, fallback); });
}

void Archive::Field(const std::string& key, int& value, int fallback, Bounds<int> bounds) {
    // The bounds are applied on loading only; saving writes the value as it stands.
    Pass(
        mode_, value, fallback, [&] { store_->SetInteger(key, value); },
        [&] { return Checked(store_->GetInteger(key, fallback), fallback, bounds); });
}

void Archive::Field(const std::string& key, float& value, float fallback, Bounds<float> bounds) {
    Pass(
        mode_, value, fallback, [&] { store_->SetFloat(key, value); },
        [&] { return Checked(store_->GetFloat(key, fallback), fallback, bounds); });
}

void Archive::Field(const std::string& key, double& value, double fallback, Bounds<double> bounds) {
    Pass(
        mode_, value, fallback, [&] { store_->SetDouble(key, value); },
        [&] { return Checked(store_->GetDouble(key, fallback), fallback, bounds); });
}

void Archive::FieldAsFloat(const std::string& key, double& value, double fallback, Bounds<double> bounds) {
    // The store holds a float, so digits beyond its precision are lost: 16777217 comes back as
    // 16777216. The bounds are tested after widening to double.
    Pass(
        mode_, value, fallback, [&] { store_->SetFloat(key, static_cast<float>(value)); },
        [&] {
            return Checked(static_cast<double>(store_->GetFloat(key, static_cast<float>(fallback))), fallback, bounds);
        });
}

void Archive::Field(const std::string& key, std::string& value, const std::string& fallback) {
    Pass(
        mode_, value, fallback, [&] { store_->SetString(key, value); },
        [&] { return store_->GetString(key, fallback); });
}

void Archive::Field(const std::string& key, engine::BigNumber& value) {
    Pass(
        mode_, value, engine::BigNumber(), [&] { store_->SetString(key, value.ToString()); },
        [&] {
            bool ok = false;
            engine::BigNumber read = engine::BigNumber::FromString(store_->GetString(key, "0"), &ok);
            // A missing key reads as "0", and text that does not parse also gives zero.
            return ok ? std::move(read) : engine::BigNumber();
        });
}

void Archive::Field(const std::string& key, std::uint64_t& value) {
    // Kept as text, so that a count beyond the range of a 32-bit integer, such as 5000000000,
    // survives the round trip.
    Pass(
        mode_, value, std::uint64_t{0}, [&] { store_->SetString(key, std::to_string(value)); },
        [&] {
            std::uint64_t read = 0;
            return ParseUint64(store_->GetString(key, "0"), read) ? read : 0;
        });
}

void Archive::Pieces(const std::string& key, PieceFlags& pieces) {
    Pass(
        mode_, pieces, PieceFlags{},
        [&] {
            // One character for each piece, in index order: the first and third pieces alone give
            // a text that starts with 101 and goes on with zeros.
            std::string text(kPiecesPerZombie, '0');
            for (int i = 0; i < kPiecesPerZombie; ++i) text[i] = pieces[i] ? '1' : '0';
            store_->SetString(key, text);
        },
        [&] {
            const std::string text = store_->GetString(key, std::string(kPiecesPerZombie, '0'));
            PieceFlags read{};
            // A text that is too short leaves the remaining pieces unset, extra characters are
            // ignored, and anything but '1' counts as unset.
            for (int i = 0; i < kPiecesPerZombie; ++i) read[i] = i < static_cast<int>(text.size()) && text[i] == '1';
            return read;
        });
}

void Archive::WriteOnly(const std::string& key, int value) {
    // Loading and resetting do nothing here: the value is passed by copy, so nothing could be read
    // back into it.
    if (IsSaving()) store_->SetInteger(key, value);
}

void Archive::WriteOnly(const std::string& key, double value) {
    if (IsSaving()) store_->SetDouble(key, value);
}
