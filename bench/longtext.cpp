// The conversion on texts of 100 MB: digits that overflow the accumulation,
// leading zeros before a digit, zeros after the point, blanks before a
// digit. Prints the throughput of each and its ratio to a plain scan of the
// same bytes (std::count), which is about as fast as reading them can be;
// both come from the same run, so the ratio holds on a busy machine.
//
//   longtext_bench [MEGABYTES]

#include "command/textreal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work> double bestSeconds(Work work)
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
    const std::size_t size = megabytes * 1000 * 1000;
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"digits 7...7", std::string(size, '7')},
        {"zeros 0...05", std::string(size, '0') + "5"},
        {"fraction 0.0...01", "0." + std::string(size, '0') + "1"},
        {"blanks ...2", std::string(size, ' ') + "2"},
    };
    std::printf("textToReal on texts of %zu MB (best of 3)\n", megabytes);
    for (const Case& c : cases) {
        volatile long double sink = 0;
        const double convert = bestSeconds([&] {
            try {
                sink = korventa::command::textToReal(c.text, ".");
            } catch (const std::exception&) {
            }
        });
        volatile std::ptrdiff_t counted = 0;
        const double scan =
            bestSeconds([&] { counted = std::count(c.text.begin(), c.text.end(), '\n'); });
        const double mb = static_cast<double>(c.text.size()) / 1e6;
        std::printf("  %-18s %8.0f MB/s   conversion / scan = %.2f\n", c.name, mb / convert,
                    convert / scan);
    }
}
