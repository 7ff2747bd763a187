// The benches' own main: a bench that cannot reach the state it measures
// reports an error (state.SkipWithError), and any such error fails the whole
// run, so that a broken bench fails CI instead of printing a line and passing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Prints like the console reporter and remembers the benches that stopped.
class FailingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred)
                failed.push_back(run.benchmark_name() + ": " + run.error_message);
        ConsoleReporter::ReportRuns(runs);
    }
    std::vector<std::string> failed;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FailingReporter reporter;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (ran == 0) {
        std::fprintf(stderr, "no bench matched the filter\n");
        return 1;
    }
    for (const std::string& line : reporter.failed)
        std::fprintf(stderr, "bench failed: %s\n", line.c_str());
    return reporter.failed.empty() ? 0 : 1;
}
