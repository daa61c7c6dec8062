#include "model/state/archive.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include <fmt/format.h>

std::string Keyed(std::string_view name, int index) { return fmt::format("{}{}", name, index); }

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
        if (!std::isfinite(value)) return fallback;
    }
    if (!bounds.clamp && (value < bounds.min || value > bounds.max)) return fallback;
    return std::clamp(value, bounds.min, bounds.max);
}

}  // namespace

void Archive::Field(const std::string& key, bool& value, bool fallback) {
    switch (mode_) {
        case Mode::Save:
            store_->SetBool(key, value);
            break;
        case Mode::Load:
            value = store_->GetBool(key, fallback);
            break;
        case Mode::Reset:
            value = fallback;
            break;
    }
}

void Archive::Field(const std::string& key, int& value, int fallback, Bounds<int> bounds) {
    switch (mode_) {
        case Mode::Save:
            store_->SetInteger(key, value);
            break;
        case Mode::Load:
            value = Checked(store_->GetInteger(key, fallback), fallback, bounds);
            break;
        case Mode::Reset:
            value = fallback;
            break;
    }
}

void Archive::Field(const std::string& key, float& value, float fallback, Bounds<float> bounds) {
    switch (mode_) {
        case Mode::Save:
            store_->SetFloat(key, value);
            break;
        case Mode::Load:
            value = Checked(store_->GetFloat(key, fallback), fallback, bounds);
            break;
        case Mode::Reset:
            value = fallback;
            break;
    }
}

void Archive::Field(const std::string& key, double& value, double fallback, Bounds<double> bounds) {
    switch (mode_) {
        case Mode::Save:
            store_->SetDouble(key, value);
            break;
        case Mode::Load:
            value = Checked(store_->GetDouble(key, fallback), fallback, bounds);
            break;
        case Mode::Reset:
            value = fallback;
            break;
    }
}

void Archive::FieldAsFloat(const std::string& key, double& value, double fallback, Bounds<double> bounds) {
    switch (mode_) {
        case Mode::Save:
            store_->SetFloat(key, static_cast<float>(value));
            break;
        case Mode::Load:
            value = Checked(static_cast<double>(store_->GetFloat(key, static_cast<float>(fallback))), fallback, bounds);
            break;
        case Mode::Reset:
            value = fallback;
            break;
    }
}

void Archive::Field(const std::string& key, std::string& value, const std::string& fallback) {
    switch (mode_) {
        case Mode::Save:
            store_->SetString(key, value);
            break;
        case Mode::Load:
            value = store_->GetString(key, fallback);
            break;
        case Mode::Reset:
            value = fallback;
            break;
    }
}

void Archive::Field(const std::string& key, engine::BigNumber& value) {
    switch (mode_) {
        case Mode::Save:
            store_->SetString(key, value.ToString());
            break;
        case Mode::Load: {
            bool ok = false;
            engine::BigNumber read = engine::BigNumber::FromString(store_->GetString(key, "0"), &ok);
            value = ok ? std::move(read) : engine::BigNumber();
            break;
        }
        case Mode::Reset:
            value = engine::BigNumber();
            break;
    }
}

void Archive::Field(const std::string& key, std::uint64_t& value) {
    switch (mode_) {
        case Mode::Save:
            store_->SetString(key, std::to_string(value));
            break;
        case Mode::Load:
            if (!ParseUint64(store_->GetString(key, "0"), value)) value = 0;
            break;
        case Mode::Reset:
            value = 0;
            break;
    }
}

void Archive::Pieces(const std::string& key, PieceFlags& pieces) {
    switch (mode_) {
        case Mode::Save: {
            std::string text(kPiecesPerZombie, '0');
            for (int i = 0; i < kPiecesPerZombie; ++i) text[i] = pieces[i] ? '1' : '0';
            store_->SetString(key, text);
            break;
        }
        case Mode::Load: {
            const std::string text = store_->GetString(key, std::string(kPiecesPerZombie, '0'));
            for (int i = 0; i < kPiecesPerZombie; ++i) pieces[i] = i < static_cast<int>(text.size()) && text[i] == '1';
            break;
        }
        case Mode::Reset:
            pieces.fill(false);
            break;
    }
}

void Archive::WriteOnly(const std::string& key, int value) {
    if (IsSaving()) store_->SetInteger(key, value);
}

void Archive::WriteOnly(const std::string& key, double value) {
    if (IsSaving()) store_->SetDouble(key, value);
}
