/*
 * Does arithmetic on non-negative integers of any length by handing each operation to GMP, whose
 * number header sits in the object's own buffer. The constructors initialise that header before
 * anything else touches it and the destructor clears it, so in between it is a valid mpz_t. Values
 * stay at zero or above because inputs are unsigned or digits only, subtraction clamps, and a
 * factor of zero or less gives zero. The compound operators work in place, and the binary ones in
 * the header are built on them.
 */
#include "engine/big_number.h"

#include <gmp.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <new>

#include "engine/log.h"

namespace engine {

// The header keeps the mpz_t in a fixed buffer so that amounts stay plain values without a heap node of their own.
struct BigNumber::Storage {
    // Only this small header lives in the buffer. GMP keeps the digits on the heap behind a
    // pointer in it, so copying the raw bytes would leave two numbers owning one allocation.
    __mpz_struct value;

    static mpz_ptr Z(BigNumber& number) { return &std::launder(reinterpret_cast<Storage*>(number.storage_))->value; }
    static mpz_srcptr Z(const BigNumber& number) {
        return &std::launder(reinterpret_cast<const Storage*>(number.storage_))->value;
    }
};
static_assert(sizeof(__mpz_struct) <= 16, "the mpz_t must fit the buffer in big_number.h");
static_assert(alignof(__mpz_struct) <= 8, "the mpz_t must fit the buffer's alignment");
// The uint64 constructor, ToUint64 and the 53-bit mantissa in MultiplyByDouble pass through GMP's
// unsigned long calls; a 32-bit long would cut them.
static_assert(sizeof(unsigned long) == sizeof(std::uint64_t), "GMP's unsigned long must hold a uint64");

namespace {

constexpr const char* kNegativeMessage = "WTF??? CAN'T HAVE NEGATIVE BIGD!!!";
constexpr int kDoubleMantissaBits = DBL_MANT_DIG;
constexpr int kLargestDoubleBits = DBL_MAX_EXP;

// mpz_set_str itself accepts a leading minus and white space, so this stricter test is what keeps
// a negative number from entering through text.
bool IsDecimal(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

int DecimalDigits(std::uint64_t value) {
    // Starts at 1 so that zero has one digit; 1234 is divided three times and gives 4.
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace

BigNumber::BigNumber() { mpz_init(Storage::Z(*this)); }

BigNumber::BigNumber(std::uint64_t value) { mpz_init_set_ui(Storage::Z(*this), value); }

BigNumber::~BigNumber() { mpz_clear(Storage::Z(*this)); }

BigNumber::BigNumber(const BigNumber& other) { mpz_init_set(Storage::Z(*this), Storage::Z(other)); }

// An empty mpz_t owns no limbs (GMP 6.2 and later), so moving costs no allocation.
BigNumber::BigNumber(BigNumber&& other) noexcept {
    // Starting from zero before the swap leaves `other` a valid zero, which its destructor can
    // still clear.
    mpz_init(Storage::Z(*this));
    mpz_swap(Storage::Z(*this), Storage::Z(other));
}

BigNumber& BigNumber::operator=(const BigNumber& other) {
    if (this != &other) mpz_set(Storage::Z(*this), Storage::Z(other));
    return *this;
}

BigNumber& BigNumber::operator=(BigNumber&& other) noexcept {
    // The old value passes to `other` and is freed with it; a self-move changes nothing.
    mpz_swap(Storage::Z(*this), Storage::Z(other));
    return *this;
}

BigNumber BigNumber::FromString(std::string_view decimal, bool* ok) {
    BigNumber result;
    // Refused text and "0" both return zero, so only `ok` tells them apart.
    const bool valid = IsDecimal(decimal);
    if (valid) {
        const std::string text(decimal);  // GMP wants a terminated string
        mpz_set_str(Storage::Z(result), text.c_str(), 10);
    }
    if (ok) *ok = valid;
    return result;
}

std::string BigNumber::ToString() const {
    // The size may be one digit too large in base 10, and the extra byte holds the terminator; the
    // resize below trims whatever was not written. No room is kept for a sign.
    std::string text(mpz_sizeinbase(Storage::Z(*this), 10) + 1, '\0');
    mpz_get_str(text.data(), 10, Storage::Z(*this));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

std::uint64_t BigNumber::ToUint64() const {
    return mpz_fits_ulong_p(Storage::Z(*this)) ? mpz_get_ui(Storage::Z(*this)) : UINT64_MAX;
}

double BigNumber::ToDouble() const {
    // mpz_get_d truncates, so anything up to DBL_MAX_EXP bits is finite.
    if (mpz_sizeinbase(Storage::Z(*this), 2) > static_cast<std::size_t>(kLargestDoubleBits)) return DBL_MAX;
    return mpz_get_d(Storage::Z(*this));
}

int BigNumber::DigitCount() const {
    if (mpz_fits_ulong_p(Storage::Z(*this))) return DecimalDigits(mpz_get_ui(Storage::Z(*this)));
    // mpz_sizeinbase may count one digit too many; the power of ten settles it.
    const std::size_t estimate = mpz_sizeinbase(Storage::Z(*this), 10);
    mpz_t power;
    mpz_init(power);
    // With an estimate of 25 the value is compared with 10^24: at or above it there are 25 digits,
    // below it 24.
    mpz_ui_pow_ui(power, 10, estimate - 1);
    const bool exact = mpz_cmp(Storage::Z(*this), power) >= 0;
    mpz_clear(power);
    return static_cast<int>(exact ? estimate : estimate - 1);
}

bool BigNumber::IsZero() const { return mpz_sgn(Storage::Z(*this)) == 0; }

BigNumber& BigNumber::operator+=(const BigNumber& o) {
    mpz_add(Storage::Z(*this), Storage::Z(*this), Storage::Z(o));
    return *this;
}

BigNumber& BigNumber::operator-=(const BigNumber& o) {
    // Compared first because mpz_sub would go below zero: 5 - 7 logs and gives 0.
    if (mpz_cmp(Storage::Z(*this), Storage::Z(o)) < 0) {
        Log("%s", kNegativeMessage);
        mpz_set_ui(Storage::Z(*this), 0);
    } else {
        mpz_sub(Storage::Z(*this), Storage::Z(*this), Storage::Z(o));
    }
    return *this;
}

BigNumber& BigNumber::operator*=(const BigNumber& o) {
    mpz_mul(Storage::Z(*this), Storage::Z(*this), Storage::Z(o));
    return *this;
}

BigNumber& BigNumber::operator/=(const BigNumber& o) {
    if (o.IsZero()) {
        Log("BigNumber: division by zero, %s left unchanged", ToString().c_str());
        return *this;
    }
    mpz_tdiv_q(Storage::Z(*this), Storage::Z(*this), Storage::Z(o));
    return *this;
}

BigNumber& BigNumber::MultiplyByDouble(double factor) {
    // NaN fails every comparison, so it needs its own test; minus infinity is caught here too and
    // gives zero.
    if (std::isnan(factor) || factor <= 0.0) {
        mpz_set_ui(Storage::Z(*this), 0);
        return *this;
    }
    if (std::isinf(factor)) {
        Log("BigNumber: multiplied by infinity, %s left unchanged", ToString().c_str());
        return *this;
    }
    // factor = mantissa * 2^exponent exactly, so the product is exact before the final truncation.
    int exponent = 0;
    // The fraction lies in [0.5, 1), so scaling it by 2^53 gives a whole number. For 1.5 it is
    // 0.75 with exponent 1, which becomes 0.75 * 2^53 with exponent -52; 5 times that, shifted
    // right by 52, is 7.5 and truncates to 7.
    const double fraction = std::frexp(factor, &exponent);
    const auto mantissa = static_cast<unsigned long>(std::ldexp(fraction, kDoubleMantissaBits));
    exponent -= kDoubleMantissaBits;
    // The multiplication comes before the shift, as shifting first would drop low bits that belong
    // in the product.
    mpz_mul_ui(Storage::Z(*this), Storage::Z(*this), mantissa);
    if (exponent >= 0)
        mpz_mul_2exp(Storage::Z(*this), Storage::Z(*this), static_cast<mp_bitcnt_t>(exponent));
    else
        mpz_tdiv_q_2exp(Storage::Z(*this), Storage::Z(*this), static_cast<mp_bitcnt_t>(-exponent));
    return *this;
}

BigNumber BigNumber::Sqrt() const {
    BigNumber root;
    // Rounds down: the root of 10 is 3.
    mpz_sqrt(Storage::Z(root), Storage::Z(*this));
    return root;
}

BigNumber BigNumber::Pow(unsigned exponent) const {
    BigNumber power;
    // An exponent of 0 gives 1, for zero as well.
    mpz_pow_ui(Storage::Z(power), Storage::Z(*this), exponent);
    return power;
}

std::strong_ordering BigNumber::operator<=>(const BigNumber& o) const {
    // mpz_cmp promises only the sign of its result, not -1 or 1.
    const int order = mpz_cmp(Storage::Z(*this), Storage::Z(o));
    if (order < 0) return std::strong_ordering::less;
    if (order > 0) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

}  // namespace engine
