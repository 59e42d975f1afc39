/*
 * Places the default flags between the program name and the caller's own, then lets the benchmark
 * library parse the joined list and run.
 */
#include "bench/benchmarkrun.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace korventa::bench {

bool runBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter)
{
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char minTime[] = "--benchmark_min_time=0.2";
    static char timeUnit[] = "--benchmark_time_unit=ms";
    std::vector<char*> args{argv[0], repetitions, interleaving, minTime, timeUnit};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    // The closing null matches the form of argv; count is taken before it, so it is not parsed as
    // a flag.
    args.push_back(nullptr);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return true;
}

} // namespace korventa::bench
