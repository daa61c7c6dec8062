// An arbitrary-precision non-negative integer on GMP, as a value type.
//
// The game holds amounts of viruses in hundredths. Subtraction stops at zero and logs
// "WTF??? CAN'T HAVE NEGATIVE BIGD!!!".
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class BigNumber {
public:
    BigNumber();
    BigNumber(std::uint64_t value);  // NOLINT(google-explicit-constructor): amounts read naturally
    ~BigNumber();
    BigNumber(const BigNumber& other);
    BigNumber(BigNumber&& other) noexcept;
    BigNumber& operator=(const BigNumber& other);
    BigNumber& operator=(BigNumber&& other) noexcept;

    // Decimal digits only; anything else gives nothing (and `ok` false).
    static BigNumber FromString(std::string_view decimal, bool* ok = nullptr);
    std::string ToString() const;
    // Saturates at the largest uint64 / double.
    std::uint64_t ToUint64() const;
    double ToDouble() const;
    // Number of decimal digits (1 for zero).
    int DigitCount() const;

    bool IsZero() const;
    BigNumber& operator+=(const BigNumber& o);
    BigNumber& operator-=(const BigNumber& o);  // stops at zero
    BigNumber& operator*=(const BigNumber& o);
    BigNumber& operator/=(const BigNumber& o);   // division by zero leaves the value unchanged (logged)
    BigNumber& MultiplyByDouble(double factor);  // truncates; a negative factor gives zero
    friend BigNumber operator+(BigNumber a, const BigNumber& b) { return a += b; }
    friend BigNumber operator-(BigNumber a, const BigNumber& b) { return a -= b; }
    friend BigNumber operator*(BigNumber a, const BigNumber& b) { return a *= b; }
    friend BigNumber operator/(BigNumber a, const BigNumber& b) { return a /= b; }
    BigNumber Sqrt() const;
    BigNumber Pow(unsigned exponent) const;

    std::strong_ordering operator<=>(const BigNumber& o) const;
    bool operator==(const BigNumber& o) const { return std::is_eq(*this <=> o); }

private:
    struct Storage;  // holds the mpz_t without putting GMP in this header
    alignas(8) unsigned char storage_[16];
};

}  // namespace engine
