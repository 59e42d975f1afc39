#pragma once
// How every benchmark program of Korventa runs its registered benchmarks.

namespace benchmark {
class BenchmarkReporter;
}

namespace korventa::bench {

// Runs the registered benchmarks into `reporter` with the defaults for a
// small, busy machine: several short repetitions, shuffled among the
// benchmarks, times in milliseconds. Flags given on the command line come
// later and win. Returns false, having said why, on an unknown flag.
bool runBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter);

} // namespace korventa::bench
