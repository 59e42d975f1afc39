#include "verify/decimaldigits.h"

#include "verify/scopedvalue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korventa::verify {

namespace {

// num / den times 10^shift.
void scaleByPowerOfTen(fmpz_t num, fmpz_t den, long shift)
{
    FmpzValue power;
    fmpz_set_ui(power.get(), 10);
    fmpz_pow_ui(power.get(), power.get(), static_cast<ulong>(shift >= 0 ? shift : -shift));
    if (shift >= 0)
        fmpz_mul(num, num, power.get());
    else
        fmpz_mul(den, den, power.get());
}

// |x| * 10^shift as num / den.
void scaled(const arf_struct* x, long shift, fmpz_t num, fmpz_t den)
{
    FmpzValue m, e;
    arf_get_fmpz_2exp(m.get(), e.get(), x);
    fmpz_abs(num, m.get());
    fmpz_one(den);
    const slong twos = fmpz_get_si(e.get());
    if (twos >= 0)
        fmpz_mul_2exp(num, num, static_cast<ulong>(twos));
    else
        fmpz_mul_2exp(den, den, static_cast<ulong>(-twos));
    scaleByPowerOfTen(num, den, shift);
}

} // namespace

RoundedDecimal roundDecimal(const arf_struct* x, int count, DecimalRounding rounding)
{
    RoundedDecimal r;
    if (arf_is_zero(x))
        return r;
    r.negative = arf_sgn(x) < 0;
    // |x| lies in [2^(b-1), 2^b): its leading digit stands for about
    // (b - 1) log10 2, one off at most either way.
    const slong b = arf_abs_bound_lt_2exp_si(x);
    long exponent = static_cast<long>(std::floor(static_cast<double>(b - 1) * 0.30102999566398120));
    FmpzValue num, den, q, rem, low, high;
    fmpz_set_ui(low.get(), 10);
    fmpz_pow_ui(low.get(), low.get(), static_cast<ulong>(count - 1));
    fmpz_mul_ui(high.get(), low.get(), 10);
    for (;;) {
        scaled(x, count - 1 - exponent, num.get(), den.get());
        fmpz_fdiv_qr(q.get(), rem.get(), num.get(), den.get());
        if (fmpz_cmp(q.get(), high.get()) >= 0)
            ++exponent;
        else if (fmpz_cmp(q.get(), low.get()) < 0)
            --exponent;
        else
            break;
    }
    char* text = fmpz_get_str(nullptr, 10, q.get());
    r.digits = text;
    flint_free(text);
    r.exponent = exponent;
    fmpz_mul_2exp(rem.get(), rem.get(), 1);
    if (rounding == DecimalRounding::HalfAway && fmpz_cmp(rem.get(), den.get()) >= 0)
        return nextAway(std::move(r));
    return r;
}

RoundedDecimal nextAway(RoundedDecimal value)
{
    std::string& d = value.digits;
    std::size_t i = d.size();
    while (i > 0 && d[i - 1] == '9')
        d[--i] = '0';
    if (i > 0) {
        ++d[i - 1];
    } else {
        // 99..9 became 100..0: one digit more, so the last goes.
        d.insert(d.begin(), '1');
        d.pop_back();
        ++value.exponent;
    }
    return value;
}

namespace {

// 10^k, kept per thread for the exponents that the digits of roots of
// ordinary size meet again and again.
const fmpz* powerOfTen(long k, FmpzValue& scratch)
{
    constexpr long Kept = 1200;
    if (k < 0 || k >= Kept) {
        fmpz_ui_pow_ui(scratch.get(), 10, static_cast<ulong>(k < 0 ? -k : k));
        return scratch.get();
    }
    thread_local std::vector<std::unique_ptr<FmpzValue>> kept(Kept);
    auto& power = kept[static_cast<std::size_t>(k)];
    if (!power) {
        power = std::make_unique<FmpzValue>();
        fmpz_ui_pow_ui(power->get(), 10, static_cast<ulong>(k));
    }
    return power->get();
}

// The decimal digits of q > 0. Below 10^38, as most digits asked for are,
// in two halves of at most 19 digits each, which is several times quicker
// than the general conversion.
std::string decimalDigits(const fmpz_t q)
{
    constexpr std::uint64_t Half = 10'000'000'000'000'000'000u; // 10^19
    unsigned __int128 value = 0;
    if (fmpz_sizeinbase(q, 2) <= 128) {
        mp_limb_t high = 0, low = 0;
        fmpz_get_uiui(&high, &low, q);
        value = (static_cast<unsigned __int128>(high) << 64) | low;
    }
    if (value == 0 || value / Half >= Half) {
        char* text = fmpz_get_str(nullptr, 10, q);
        std::string digits(text);
        flint_free(text);
        return digits;
    }
    std::array<char, 20> upper{}, lower{};
    const auto written = [](std::array<char, 20>& to, std::uint64_t v) {
        return static_cast<std::size_t>(std::to_chars(to.data(), to.data() + to.size(), v).ptr -
                                        to.data());
    };
    const std::size_t lowerSize = written(lower, static_cast<std::uint64_t>(value % Half));
    if (value < Half)
        return std::string(lower.data(), lowerSize);
    const std::size_t upperSize = written(upper, static_cast<std::uint64_t>(value / Half));
    // The lower half with the zeros that lead it.
    std::string digits(upper.data(), upperSize);
    digits.append(19 - lowerSize, '0');
    digits.append(lower.data(), lowerSize);
    return digits;
}

// Whether the whole of `part` (a ball that excludes 0) lies inside one
// rounding cell, the open interval of half a unit either side of a
// `count`-digit number: then every point rounds to that number. One product
// with a power of ten and one comparison, where rounding both ends exactly
// costs two divisions of large integers. The cell of 10^(count-1) is
// narrower below (the numbers under it have one digit more after the
// point), so that one is left to the exact ends, as is a ball that reaches
// out of its cell.
bool decidedInOneCell(const arb_struct* part, int count, RoundedDecimal& out)
{
    const arf_struct* mid = arb_midref(part);
    const slong b = arf_abs_bound_lt_2exp_si(mid);
    long exponent = static_cast<long>(std::floor(static_cast<double>(b - 1) * 0.30102999566398120));
    // Far more bits than the digits hold, so the product's own rounding
    // cannot be what leaves the cell.
    const slong precision = static_cast<slong>(count * 3.3219280948873623) + 64;
    ArbValue scaledPart, offset;
    FmpzValue scratch, lowScratch, highScratch, q;
    const fmpz* low = powerOfTen(count - 1, lowScratch);
    const fmpz* high = powerOfTen(count, highScratch);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const long shift = count - 1 - exponent;
        const fmpz* power = powerOfTen(shift >= 0 ? shift : -shift, scratch);
        if (shift >= 0)
            arb_mul_fmpz(scaledPart.get(), part, power, precision);
        else
            arb_div_fmpz(scaledPart.get(), part, power, precision);
        arb_abs(scaledPart.get(), scaledPart.get());
        arf_get_fmpz(q.get(), arb_midref(scaledPart.get()), ARF_RND_NEAR);
        if (fmpz_cmp(q.get(), high) >= 0) {
            ++exponent;
            continue;
        }
        if (fmpz_cmp(q.get(), low) < 0) {
            --exponent;
            continue;
        }
        if (fmpz_equal(q.get(), low))
            return false;
        arb_sub_fmpz(offset.get(), scaledPart.get(), q.get(), precision);
        ArfValue reach;
        arb_get_abs_ubound_arf(reach.get(), offset.get(), MAG_BITS);
        if (arf_cmpabs_2exp_si(reach.get(), -1) >= 0)
            return false;
        out.negative = arf_sgn(mid) < 0;
        out.digits = decimalDigits(q.get());
        out.exponent = exponent;
        return true;
    }
    return false;
}

} // namespace

bool decidedDecimal(const arb_struct* part, int count, RoundedDecimal& out)
{
    if (arb_is_zero(part)) {
        out = RoundedDecimal{};
        return true;
    }
    if (arb_contains_zero(part))
        return false;
    if (decidedInOneCell(part, count, out))
        return true;
    ArfValue lo, hi;
    arb_get_lbound_arf(lo.get(), part, ARF_PREC_EXACT);
    arb_get_ubound_arf(hi.get(), part, ARF_PREC_EXACT);
    out = roundDecimal(lo.get(), count);
    return roundDecimal(hi.get(), count) == out;
}

void halfwayAbove(const RoundedDecimal& lower, fmpz_t num, fmpz_t den)
{
    // (2M + 1) / 2 * 10^(exponent - count + 1), with the sign.
    fmpz_set_str(num, lower.digits.c_str(), 10);
    fmpz_mul_2exp(num, num, 1);
    fmpz_add_ui(num, num, 1);
    if (lower.negative)
        fmpz_neg(num, num);
    fmpz_set_ui(den, 2);
    scaleByPowerOfTen(num, den, lower.exponent - static_cast<long>(lower.digits.size()) + 1);
}

std::string decimalText(const RoundedDecimal& value)
{
    if (value.digits.empty())
        return "0";
    const long count = static_cast<long>(value.digits.size());
    std::string text = value.negative ? "-" : "";
    const long e = value.exponent;
    if (e >= -5 && e < count) {
        if (e < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-e - 1), '0');
            text += value.digits;
        } else {
            text.append(value.digits, 0, static_cast<std::size_t>(e + 1));
            if (e + 1 < count)
                text.append(".").append(value.digits, static_cast<std::size_t>(e + 1));
        }
        return text;
    }
    text += value.digits[0];
    if (count > 1)
        text.append(".").append(value.digits, 1);
    text += e < 0 ? "E-" : "E+";
    text += std::to_string(e < 0 ? -e : e);
    return text;
}

} // namespace korventa::verify
