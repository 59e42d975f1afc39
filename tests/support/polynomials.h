#pragma once
// Random and structured equations as coefficient texts, highest power first:
// shared by the checker and the tests' seeded sample.

#include <cmath>
#include <complex>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace korventa::testing {

enum class Family {
    Random,    // coefficients uniform in [-10, 10], 17 significant digits
    Integer,   // integer coefficients in [-20, 20]
    Repeated,  // exact products of (10x - p)^m and (x^2 + bx + c)^m, integers
    Cluster,   // roots 1 + small offsets, as 17-digit texts
    Scaled,    // random roots times 10^s, s in [-8, 8], as 17-digit texts
    Exponents, // 17-digit coefficients in [-10, 10] times 10^e, e in [-40, 40] each
    Bands,     // 17-digit coefficients in [-10, 10] times 10^e, e in [-300, 300] each
};
// The families of the tests' seeded sample.
inline constexpr Family Families[] = {Family::Random,  Family::Integer, Family::Repeated,
                                      Family::Cluster, Family::Scaled,  Family::Exponents};
// The checker's: also roots over hundreds of decades, which take the exact
// roots' longest searches.
inline constexpr Family CheckedFamilies[] = {Family::Random,  Family::Integer, Family::Repeated,
                                             Family::Cluster, Family::Scaled,  Family::Exponents,
                                             Family::Bands};

inline std::string_view familyName(Family f)
{
    switch (f) {
    case Family::Random:
        return "random";
    case Family::Integer:
        return "integer";
    case Family::Repeated:
        return "repeated";
    case Family::Cluster:
        return "cluster";
    case Family::Scaled:
        return "scaled";
    case Family::Exponents:
        return "exponents";
    case Family::Bands:
        return "bands";
    }
    return "?";
}

inline std::string text17(double v)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

inline std::string text128(__int128 v)
{
    const bool negative = v < 0;
    unsigned __int128 u = negative ? static_cast<unsigned __int128>(-(v + 1)) + 1u
                                   : static_cast<unsigned __int128>(v);
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    } while (u != 0);
    return negative ? "-" + s : s;
}

// Coefficients of prod (x - r) over the roots, lowest power first, rounded
// to doubles at the end; conjugates are added for non-real roots.
inline std::vector<std::string> fromRoots(const std::vector<std::complex<long double>>& roots)
{
    std::vector<std::complex<long double>> c{1.0L};
    for (const auto& r : roots) {
        c.push_back(0.0L);
        for (std::size_t i = c.size() - 1; i > 0; --i)
            c[i] = c[i - 1] - r * c[i];
        c[0] = -r * c[0];
    }
    std::vector<std::string> texts;
    for (std::size_t i = c.size(); i-- > 0;)
        texts.push_back(text17(static_cast<double>(c[i].real())));
    return texts;
}

inline std::vector<std::string> randomEquation(std::mt19937_64& rng, Family family)
{
    std::uniform_int_distribution<int> degreeOf(1, 10);
    const int degree = degreeOf(rng);
    std::vector<std::string> texts;
    switch (family) {
    case Family::Random: {
        std::uniform_real_distribution<double> u(-10.0, 10.0);
        for (int k = 0; k <= degree; ++k)
            texts.push_back(text17(u(rng)));
        return texts;
    }
    case Family::Exponents:
    case Family::Bands: {
        std::uniform_real_distribution<double> u(-10.0, 10.0);
        const int reach = family == Family::Bands ? 300 : 40;
        std::uniform_int_distribution<int> e(-reach, reach);
        for (int k = 0; k <= degree; ++k)
            texts.push_back(text17(u(rng)) + "E" + std::to_string(e(rng)));
        return texts;
    }
    case Family::Integer: {
        std::uniform_int_distribution<int> u(-20, 20);
        for (int k = 0; k <= degree; ++k)
            texts.push_back(std::to_string(u(rng)));
        if (texts[0] == "0")
            texts[0] = "1";
        return texts;
    }
    case Family::Repeated: {
        // Integer factors, so the repeated roots are exact.
        std::vector<__int128> c{1};
        std::uniform_int_distribution<int> p(-20, 20), b(-4, 4), cc(1, 9), m(1, 4), kind(0, 2);
        int n = 0;
        while (n < degree) {
            const bool quadratic = kind(rng) == 0 && n + 2 <= degree;
            std::vector<__int128> f;
            if (quadratic) {
                int bb = b(rng), c0 = cc(rng);
                if (bb * bb >= 4 * c0)
                    c0 = bb * bb / 4 + 1;
                f = {c0, bb, 1};
            } else {
                f = {-p(rng), 10};
            }
            const int fd = static_cast<int>(f.size()) - 1;
            int times = std::min(m(rng), (degree - n) / fd);
            for (int t = 0; t < times; ++t) {
                std::vector<__int128> next(c.size() + f.size() - 1, 0);
                for (std::size_t i = 0; i < c.size(); ++i)
                    for (std::size_t j = 0; j < f.size(); ++j)
                        next[i + j] += c[i] * f[j];
                c = next;
                n += fd;
            }
        }
        for (std::size_t i = c.size(); i-- > 0;)
            texts.push_back(text128(c[i]));
        return texts;
    }
    case Family::Cluster:
    case Family::Scaled: {
        std::uniform_real_distribution<long double> u(-1.0L, 1.0L);
        std::uniform_int_distribution<int> spread(4, 12), scale(-8, 8), kind(0, 1);
        const long double offset = std::pow(10.0L, -static_cast<long double>(spread(rng)));
        const long double s =
            family == Family::Scaled ? std::pow(10.0L, static_cast<long double>(scale(rng))) : 1.0L;
        std::vector<std::complex<long double>> roots;
        while (static_cast<int>(roots.size()) < degree) {
            if (family == Family::Cluster) {
                roots.push_back({1.0L + offset * u(rng), 0.0L});
            } else if (kind(rng) == 0 || static_cast<int>(roots.size()) + 2 > degree) {
                roots.push_back({s * u(rng), 0.0L});
            } else {
                const std::complex<long double> r{s * u(rng), s * u(rng)};
                roots.push_back(r);
                roots.push_back(std::conj(r));
            }
        }
        return fromRoots(roots);
    }
    }
    return texts;
}

} // namespace korventa::testing
