// One pass over the saved values of the game, for saving, loading and resetting alike, so that each value is
// named once with its key and its default:
//
//     archive.Field("Gold", Gold, 0);
//
// The store's write cache skips a value equal to the one last read, so a value that still equals its default
// may be missing from the file: the defaults are part of the saved format. A loaded value outside its range is
// held to it; text that is not a number where one is expected takes the default.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/big_number.h"

// Typed values by key, with the cloud flag already chosen.
class SaveStore {
public:
    virtual ~SaveStore() = default;
    virtual bool GetBool(const std::string& key, bool fallback) = 0;
    virtual int GetInteger(const std::string& key, int fallback) = 0;
    virtual float GetFloat(const std::string& key, float fallback) = 0;
    virtual double GetDouble(const std::string& key, double fallback) = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetInteger(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetDouble(const std::string& key, double value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

// The values a loaded number may take. A count, level or time beyond them is held at the nearer edge, so that a
// damaged or edited value keeps as much of the farm as it can (a tutorial step of 99 is a finished tutorial, not
// a new one); a number that names one of a set (a kind, a state) is none of them outside it and takes the default.
template <typename T>
struct Bounds {
    T min = std::numeric_limits<T>::lowest();
    T max = std::numeric_limits<T>::max();
    bool clamp = true;
};

template <typename T>
constexpr Bounds<T> OneOf(T min, T max) {
    return {min, max, false};
}

// A family key: "ZombieRank" and 3 give "ZombieRank3".
std::string Keyed(std::string_view name, int index);

inline constexpr int kPiecesPerZombie = 25;
using PieceFlags = std::array<bool, kPiecesPerZombie>;

class Archive {
public:
    enum class Mode { Save, Load, Reset };

    static Archive Saving(SaveStore& store) { return Archive(Mode::Save, &store); }
    static Archive Loading(SaveStore& store) { return Archive(Mode::Load, &store); }
    static Archive Resetting() { return Archive(Mode::Reset, nullptr); }

    Mode GetMode() const { return mode_; }
    bool IsSaving() const { return mode_ == Mode::Save; }
    bool IsLoading() const { return mode_ == Mode::Load; }
    bool IsResetting() const { return mode_ == Mode::Reset; }

    void Field(const std::string& key, bool& value, bool fallback);
    void Field(const std::string& key, int& value, int fallback, Bounds<int> bounds = {});
    void Field(const std::string& key, float& value, float fallback, Bounds<float> bounds = {});
    void Field(const std::string& key, double& value, double fallback, Bounds<double> bounds = {});
    void Field(const std::string& key, std::string& value, const std::string& fallback);
    // An enumeration, stored as its number, within its bounds as a number is: a step of a progress is held at the
    // nearer edge, one of a set (OneOf) takes the default outside it.
    template <typename E>
    requires std::is_enum_v<E>
    void Field(const std::string& key, E& value, E fallback, Bounds<E> bounds) {
        int number = static_cast<int>(value);
        Field(key, number, static_cast<int>(fallback),
              Bounds<int>{static_cast<int>(bounds.min), static_cast<int>(bounds.max), bounds.clamp});
        value = static_cast<E>(number);
    }
    // Decimal text; the default is 0.
    void Field(const std::string& key, engine::BigNumber& value);
    void Field(const std::string& key, std::uint64_t& value);
    // Held as a double in memory (long timers lose nothing to rounding), stored as a float.
    void FieldAsFloat(const std::string& key, double& value, double fallback, Bounds<double> bounds = {});
    // 25 characters, "1" for an unlocked piece; any other character leaves the piece locked.
    void Pieces(const std::string& key, PieceFlags& pieces);

    // Saved values that the store keeps but the game does not read back.
    void WriteOnly(const std::string& key, int value);
    void WriteOnly(const std::string& key, double value);

private:
    Archive(Mode mode, SaveStore* store) : mode_(mode), store_(store) {}

    Mode mode_;
    SaveStore* store_;
};

// The number in `text`; false (and `out` unchanged) unless the text is decimal digits only.
bool ParseUint64(std::string_view text, std::uint64_t& out);
