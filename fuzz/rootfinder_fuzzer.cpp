// The root finder against itself with every Horner scheme run over all
// eleven coefficients (solver::detail::findRootsOverAllCoefficients): on any
// coefficients both list the same lines, report the same cycles (steps,
// start point, settling, and the root to the bit, where a zero part may
// differ in its sign only), throw the same fault and leave the same
// quotient behind, again up to the signs of zeros.
//
// Input: per coefficient, constant term first, one byte picks its kind and
// the bytes after it give its value:
//   0  a zero, its sign from the next byte      3  a subnormal: 52 random bits
//   1  any finite double: 8 bytes of its bits   4  a huge value near the double range
//   2  a small integer times a power of two     5  one
// A non-finite bit pattern becomes the largest double of its sign, since no
// text converts to an infinity or NaN. Zeros above the degree, the case the
// schemes treat differently, come from kind 0 and from missing bytes.

#include "solver/faults.h"
#include "solver/rootfinder.h"
#include "text/roottext.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace {

using korventa::solver::CoeffArray;
using korventa::solver::CycleReport;

struct Result {
    std::vector<std::string> lines;
    std::vector<CycleReport> cycles;
    const std::type_info* fault = nullptr;
    CoeffArray left{};
};

class Recorder : public korventa::solver::RootSink {
public:
    explicit Recorder(Result& result) : m_result(result) {}
    void cycleEnded(const CycleReport& cycle) override
    {
        korventa::text::forEachRootLine(
            cycle.x, cycle.y, cycle.pair,
            [this](std::string_view line) { m_result.lines.emplace_back(line); });
        m_result.cycles.push_back(cycle);
    }

private:
    Result& m_result;
};

template <typename Find> Result run(CoeffArray Coeffs, Find find)
{
    Result result;
    Recorder sink(result);
    try {
        find(Coeffs, sink);
    } catch (const korventa::EMathError& fault) {
        result.fault = &typeid(fault);
    }
    result.left = Coeffs;
    return result;
}

// The same bits, or zeros of any sign.
bool sameValue(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (a == 0.0 && b == 0.0);
}

bool sameCycle(const CycleReport& a, const CycleReport& b)
{
    return sameValue(a.x, b.x) && sameValue(a.y, b.y) && a.steps == b.steps && a.pair == b.pair &&
           a.settled == b.settled && a.start == b.start && a.startIndex == b.startIndex;
}

double finite(double v)
{
    return std::isfinite(v) ? v : std::copysign(std::numeric_limits<double>::max(), v);
}

double coefficient(FuzzedDataProvider& data)
{
    switch (data.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        return data.ConsumeBool() ? -0.0 : 0.0;
    case 1:
        return finite(std::bit_cast<double>(data.ConsumeIntegral<std::uint64_t>()));
    case 2:
        return std::ldexp(static_cast<double>(data.ConsumeIntegralInRange<int>(-1000, 1000)),
                          data.ConsumeIntegralInRange<int>(-60, 60));
    case 3: {
        const auto bits = data.ConsumeIntegral<std::uint64_t>() & ((std::uint64_t{1} << 52) - 1);
        return (data.ConsumeBool() ? -1.0 : 1.0) * std::bit_cast<double>(bits);
    }
    case 4:
        return (data.ConsumeBool() ? -1.0 : 1.0) *
               std::ldexp(data.ConsumeFloatingPointInRange<double>(0.5, 1.0),
                          data.ConsumeIntegralInRange<int>(900, 1024));
    default:
        return 1.0;
    }
}

[[noreturn]] void differ(const char* what, const CoeffArray& c)
{
    std::fprintf(stderr, "the two Horner loops differ in %s for", what);
    for (int j = korventa::solver::MaxDegree; j >= 0; --j)
        std::fprintf(stderr, " %a", c[static_cast<std::size_t>(j)]);
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    CoeffArray Coeffs{};
    for (double& c : Coeffs)
        c = data.remaining_bytes() > 0 ? coefficient(data) : 0.0;

    const Result fromDegree = run(Coeffs, korventa::solver::FindRoots);
    const Result overAll = run(Coeffs, korventa::solver::detail::findRootsOverAllCoefficients);

    if (fromDegree.lines != overAll.lines)
        differ("the lines", Coeffs);
    if (fromDegree.cycles.size() != overAll.cycles.size())
        differ("the number of cycles", Coeffs);
    for (std::size_t k = 0; k < fromDegree.cycles.size(); ++k)
        if (!sameCycle(fromDegree.cycles[k], overAll.cycles[k]))
            differ("a cycle's root, steps or start", Coeffs);
    if (fromDegree.fault != overAll.fault &&
        (fromDegree.fault == nullptr || overAll.fault == nullptr ||
         *fromDegree.fault != *overAll.fault))
        differ("the fault", Coeffs);
    for (std::size_t j = 0; j < Coeffs.size(); ++j)
        if (!sameValue(fromDegree.left[j], overAll.left[j]))
            differ("the quotient left behind", Coeffs);
    return 0;
}
