// The time of one call of the library on one polynomial, for the Python
// module's benchmark (bench/module_vs_numpy.py), which times korventa.solve
// on the same polynomials in the same run:
//
//   apicall_bench FILE ROUNDS EXACT_FORMS
//
// FILE holds one polynomial a line, highest power first, as doubles written
// as their shortest texts. Each round solves every line once, through one
// Solver kept from call to call and through the free function solve(); the
// medians of the rounds are printed in nanoseconds per call:
// "solver NS" and "solve NS".

#include <korventa/korventa.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE ROUNDS EXACT_FORMS\n", argv[0]);
        return 2;
    }
    std::vector<std::vector<double>> polynomials;
    std::ifstream in(argv[1]);
    for (std::string line; std::getline(in, line);) {
        std::istringstream texts(line);
        std::vector<double> coefficients;
        for (double c; texts >> c;)
            coefficients.push_back(c);
        polynomials.push_back(std::move(coefficients));
    }
    const int rounds = std::atoi(argv[2]);
    korventa::Options options;
    options.exactForms = std::atoi(argv[3]) != 0;

    using Clock = std::chrono::steady_clock;
    const auto perCall = [&](Clock::time_point start) {
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
               static_cast<double>(polynomials.size());
    };
    std::vector<double> solverTimes;
    std::vector<double> solveTimes;
    korventa::Solver solver(options);
    std::size_t lines = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        for (const auto& coefficients : polynomials)
            lines += solver.solveNumbers(coefficients).lines.size();
        solverTimes.push_back(perCall(start));
        start = Clock::now();
        for (const auto& coefficients : polynomials)
            lines += korventa::solve(coefficients, options).lines.size();
        solveTimes.push_back(perCall(start));
    }
    std::printf("solver %.1f\nsolve %.1f\nlines %zu\n", median(solverTimes), median(solveTimes),
                lines);
    return 0;
}
