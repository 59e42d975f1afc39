#pragma once
// Powers of ten in the 80-bit extended format, shared by the number
// conversions in both directions and the exact decimal reader, and the
// powers of ten that machine words hold, for exact integer arithmetic. The
// compiler rounds long double literals correctly, so each entry is the
// extended value nearest to its power.

#include <array>
#include <cstddef>
#include <cstdint>

namespace korventa::text {

// 10^0 .. 10^31, exact up to 10^27.
inline constexpr long double SmallPowersOfTen[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};

// The largest power of ten that the extended format holds exactly.
inline constexpr int LargestExactPowerOfTen = 27;

// 10^(32j) for j = 0..9: with SmallPowersOfTen, every 10^k below 10^320.
inline constexpr long double LargePowersOfTen[10] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L,
                                                     1e160L, 1e192L, 1e224L, 1e256L, 1e288L};

// 10^(32 * 2^j) for j = 0..7: 10^32 .. 10^4096, for powers up to the
// extended range by binary decomposition.
inline constexpr long double BinaryPowersOfTen[8] = {1e32L,  1e64L,   1e128L,  1e256L,
                                                     1e512L, 1e1024L, 1e2048L, 1e4096L};

// 10^0 .. 10^19, every power of ten that an unsigned 64-bit word holds.
inline constexpr std::array<std::uint64_t, 20> WordPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t n = 1; n < powers.size(); ++n)
        powers[n] = powers[n - 1] * 10;
    return powers;
}();

// 10^0 .. 10^18, every power of ten that a signed 64-bit word holds.
inline constexpr std::array<std::int64_t, 19> SignedWordPowersOfTen = [] {
    std::array<std::int64_t, 19> powers{};
    for (std::size_t n = 0; n < powers.size(); ++n)
        powers[n] = static_cast<std::int64_t>(WordPowersOfTen[n]);
    return powers;
}();

} // namespace korventa::text
