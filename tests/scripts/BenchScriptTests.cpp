// scripts/bench.sh on fake benchmark executables (shell scripts that print
// and write what a Google Benchmark program would): the smoke run's verdict
// per executable, and the summary table's pairing of each benchmark with its
// baseline.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

// What one run of the script left behind. The default status of -1 stays when no pipe could be
// opened and is set again when the script did not exit by itself, so it cannot pass for the 0 or 1
// the tests expect.
struct ScriptResult
{
    int status = -1;
    // Standard output and standard error together, in the order they reached the pipe.
    std::string output;
};

// Runs the script to its end and collects what it printed. The arguments go into a shell command
// line as they are, so a caller puts its own quotes around a path, as the tests do with '...'.
ScriptResult RunBenchScript(const std::string& arguments)
{
    // popen hands over standard output alone; 2>&1 sends the error stream the same way, so
    // messages written to either can be searched.
    const std::string command = std::string("bash '") + NEXIL_BENCH_SCRIPT + "' " + arguments + " 2>&1";
    ScriptResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t read = 0;
    // Reads until the end of the stream before pclose, so that the script is not cut off while it
    // still has text to write. fread adds no terminating zero, hence the append by length.
    while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        result.output.append(buffer, read);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: an exit with 1 arrives encoded and
    // WEXITSTATUS takes the 1 out of it. That is only defined after a normal exit; death by a
    // signal becomes -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A build folder whose bench/ holds the fake executables a test writes.
class FakeBuild
{
public:
    FakeBuild()
    {
        // mkdtemp overwrites the six X's in place with a unique suffix, so the pattern has to be a
        // writable string, and it holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "nexil-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
        {
            // Set only once the folder exists: an empty root is the sign of failure that made()
            // and the destructor go by.
            m_Root = pattern;
            fs::create_directories(m_Root / "bench");
        }
    }
    ~FakeBuild()
    {
        // The overload with an error code does not report a failed removal by throwing, which
        // inside a destructor would end the test program.
        std::error_code ignored;
        if (!m_Root.empty())
            fs::remove_all(m_Root, ignored);
    }
    // A copy would share the folder, and the first of the two to be destroyed would delete it
    // under the other.
    FakeBuild(const FakeBuild&) = delete;
    FakeBuild& operator=(const FakeBuild&) = delete;

    // To be asserted before anything is added: a constructor cannot use ASSERT_TRUE itself, as
    // that macro returns from the function around it.
    bool made() const { return !m_Root.empty(); }
    const fs::path& root() const { return m_Root; }

    // A fake benchmark executable: it writes json to the --benchmark_out
    // file, then runs body (shell).
    void AddBenchmark(const std::string& name, const std::string& body,
                      const std::string& json = kOneBenchmarkJson) const
    {
        const fs::path file = m_Root / "bench" / name;
        // The loop keeps the value of the --benchmark_out argument. The quoted 'JSON' marker stops
        // the shell from expanding anything in the text, which must not hold a line of just JSON.
        // The body comes last, so its exit status becomes the executable's: with "exit 3" the
        // results are already written and the status is 3. The temporary stream closes at the end
        // of this statement, before the file is run.
        std::ofstream(file) << "#!/bin/sh\n"
                               "for a; do case \"$a\" in --benchmark_out=*) out=${a#--benchmark_out=};; esac; done\n"
                               "cat > \"$out\" <<'JSON'\n"
                            << json << "\nJSON\n"
                            << body << "\n";
        // A stream creates a plain file without execute permission; the owner needs it for the
        // fake to be run.
        fs::permissions(file, fs::perms::owner_all);
    }

    // Writes a file that is not executable, at a path relative to the root. The parent folders are
    // made first, since a stream does not create them.
    void AddFile(const std::string& path, const std::string& text) const
    {
        fs::create_directories((m_Root / path).parent_path());
        std::ofstream(m_Root / path) << text;
    }

    // One iteration entry with a time and no error: the results of a healthy benchmark, used
    // wherever a test is about something else. AddBenchmark can name it as a default argument
    // above its declaration because default arguments are looked up in the complete class.
    static constexpr const char* kOneBenchmarkJson =
        R"({"context": {}, "benchmarks": [{"name": "BM_Work", "run_name": "BM_Work", "run_type": "iteration",)"
        R"( "repetitions": 1, "real_time": 12.0, "cpu_time": 12.0, "time_unit": "ns"}]})";

private:
    fs::path m_Root;
};

// One fake executable and the verdict expected for it; body and json go to AddBenchmark unchanged.
struct SmokeCase
{
    // Names the case in a failure message.
    const char* what;
    const char* body;
    const char* json;
    // Empty when the run passes; otherwise what the FAIL line says.
    const char* failure;
};

// The failures of the managed runtime that a benchmark survives while still
// printing figures, and the benchmark library's own error report.
const SmokeCase kSmokeCases[] = {
    {"clean run", "echo 'BM_Work 12 ns 12 ns 1'", FakeBuild::kOneBenchmarkJson, ""},
    {"unregistered internal call",
     "echo 'cant resolve internal call to \"NexilEngine.MonoBehaviour::.ctor\" (tested without signature also)'",
     FakeBuild::kOneBenchmarkJson, "managed-runtime failure: cant resolve internal call"},
    {"missing method", "echo 'System.MissingMethodException: Method not found' >&2", FakeBuild::kOneBenchmarkJson,
     "managed-runtime failure: System.MissingMethodException"},
    {"unhandled managed exception", "echo '[ERROR] FATAL UNHANDLED EXCEPTION: System.NullReferenceException'",
     FakeBuild::kOneBenchmarkJson, "managed-runtime failure: [ERROR] FATAL UNHANDLED EXCEPTION"},
    {"runtime assertion", "echo '* Assertion at class.c:5, condition <klass> not met' >&2",
     FakeBuild::kOneBenchmarkJson, "managed-runtime failure: * Assertion at class.c:5"},
    {"runtime out of sync", "echo 'The runtime and the engine assembly are out of sync'", FakeBuild::kOneBenchmarkJson,
     "managed-runtime failure"},
    {"SkipWithError", "echo \"BM_Work   ERROR OCCURRED: 'the scripts ran 0 Updates'\"",
     R"({"context": {}, "benchmarks": [{"name": "BM_Work", "run_name": "BM_Work", "run_type": "iteration",)"
     R"( "error_occurred": true, "error_message": "the scripts ran 0 Updates"}]})",
     "benchmark error: BM_Work   ERROR OCCURRED"},
    {"error only in the JSON", "echo 'BM_Work'",
     R"({"context": {}, "benchmarks": [{"name": "BM_Work", "run_name": "BM_Work", "run_type": "iteration",)"
     R"( "error_occurred": true}]})",
     "benchmark error: error_occurred in its JSON"},
    {"non-zero exit", "exit 3", FakeBuild::kOneBenchmarkJson, "exit status 3"},
    {"no benchmark ran", "true", R"({"context": {}, "benchmarks": []})", "no benchmark ran"},
    // A timed call that did nothing: an encoder never installed reports 0 bytes.
    {"zero bytes", "echo 'BM_Encode 3 ns 3 ns 1'",
     R"({"context": {}, "benchmarks": [{"name": "BM_Encode", "run_name": "BM_Encode", "run_type": "iteration",)"
     R"( "real_time": 3.0, "bytes": 0, "bytes_per_second": 0}]})",
     "reported no work: BM_Encode"},
    {"zero items in one of two runs", "echo 'BM_Work/1'",
     R"({"context": {}, "benchmarks": [{"name": "BM_Work/0", "run_name": "BM_Work/0", "run_type": "iteration",)"
     R"( "items_per_second": 5.0e6}, {"name": "BM_Work/1", "run_name": "BM_Work/1", "run_type": "iteration",)"
     R"( "items_per_second": 0}]})",
     "reported no work: BM_Work/1"},
    // Counters that may be zero by design, and a zero spread of repetitions, are no work figure.
    {"zero of other counters", "echo 'BM_Work'",
     R"({"context": {}, "benchmarks": [{"name": "BM_Work", "run_name": "BM_Work", "run_type": "iteration",)"
     R"( "misses": 0, "allocations": 0}, {"name": "BM_Work_stddev", "run_name": "BM_Work",)"
     R"( "run_type": "aggregate", "aggregate_name": "stddev", "bytes_per_second": 0},)"
     R"( {"name": "BM_Work_median", "run_name": "BM_Work", "run_type": "aggregate", "aggregate_name": "median",)"
     R"( "bytes_per_second": 1.0e9}]})",
     ""},
};

TEST(BenchSmokeRunTest, JudgesEachFakeBenchmarkByItsExitOutputAndJson)
{
    // A new folder for each case, so that the script finds a single executable and the overall
    // status is that executable's verdict.
    for (const SmokeCase& smoke : kSmokeCases)
    {
        SCOPED_TRACE(smoke.what);
        FakeBuild build;
        ASSERT_TRUE(build.made());
        build.AddBenchmark("fake_bench", smoke.body, smoke.json);
        const ScriptResult result = RunBenchScript("--smoke '" + build.root().string() + "'");
        if (*smoke.failure == '\0')
        {
            EXPECT_EQ(result.status, 0) << result.output;
            EXPECT_NE(result.output.find("ok    fake_bench"), std::string::npos) << result.output;
            // Counts benchmarks, not JSON entries: the case with zero counters has three entries,
            // one iteration and two aggregates, all of the run BM_Work, and still must give 1.
            EXPECT_NE(result.output.find("1 benchmarks"), std::string::npos) << result.output;
        }
        else
        {
            // The script's own status, not the executable's: the fake that exits with 3 still
            // makes the script exit with 1, and the 3 shows up in the FAIL text.
            EXPECT_EQ(result.status, 1) << result.output;
            EXPECT_NE(result.output.find("FAIL  fake_bench"), std::string::npos) << result.output;
            EXPECT_NE(result.output.find(smoke.failure), std::string::npos) << result.output;
        }
    }
}

TEST(BenchSmokeRunTest, RunsEveryExecutableOfTheFolderOnceWithTheShortestTimeOneLineEach)
{
    FakeBuild build;
    ASSERT_TRUE(build.made());
    // Each fake logs the arguments it was given; the smoke run must pass a zero minimum time.
    const std::string log = (build.root() / "arguments.log").string();
    // $0 and $* are expanded when the fake runs, not here. Appending lets the three fakes share
    // one log, which lies beside bench/ and not in it.
    build.AddBenchmark("a_bench", "echo \"$0 $*\" >> '" + log + "'");
    // Exits with 0, so its output alone makes it fail. It stands between two good ones to show
    // that the run goes on after a failure.
    build.AddBenchmark("b_bench", "echo \"$0 $*\" >> '" + log + "'; echo 'cant resolve internal call to X'");
    build.AddBenchmark("c_bench", "echo \"$0 $*\" >> '" + log + "'");
    // Neither this file nor the object file in the subfolder may be taken for a benchmark; the
    // count of 3 below would change if one were.
    build.AddFile("bench/cmake_install.cmake", "# not an executable\n");
    build.AddFile("bench/CMakeFiles/d_bench.dir/x.o", "");

    const ScriptResult result = RunBenchScript("--smoke '" + build.root().string() + "'");
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("ok    a_bench"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("FAIL  b_bench"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("ok    c_bench"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("cmake_install"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("d_bench"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("1 of 3 executables failed"), std::string::npos) << result.output;

    std::ifstream arguments(log);
    int runs = 0;
    // The space after the 0 makes the match exact: a minimum time of 0.01 would not pass. The loop
    // header counts the lines, one per start of a fake.
    for (std::string line; std::getline(arguments, line); ++runs)
        EXPECT_NE(line.find("--benchmark_min_time=0 "), std::string::npos) << line;
    // Also catches a log that was never written, for which the loop above checks nothing.
    EXPECT_EQ(runs, 3);
}

// The smoke run tells each executable that it is one, so that a benchmark
// whose fixture is costly to make (the 50 MB web archive) makes a small one;
// the full run does not.
TEST(BenchSmokeRunTest, TellsEachExecutableThroughItsEnvironmentThatTheRunIsASmokeRun)
{
    FakeBuild build;
    ASSERT_TRUE(build.made());
    // When the variable is 1 the test succeeds and the script ends with 0; otherwise the braces
    // print the reason and leave with 4, which the smoke run has to report as a failure.
    build.AddBenchmark("a_bench", "[ \"$NEXIL_BENCH_SMOKE\" = 1 ] || { echo 'not told'; exit 4; }");
    const ScriptResult result = RunBenchScript("--smoke '" + build.root().string() + "'");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("ok    a_bench"), std::string::npos) << result.output;
}

TEST(BenchSmokeRunTest, AFolderWithoutBenchmarksFails)
{
    // The constructor has already made bench/, so the folder exists and is merely empty.
    FakeBuild build;
    ASSERT_TRUE(build.made());
    const ScriptResult result = RunBenchScript("--smoke '" + build.root().string() + "'");
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("no benchmark executable"), std::string::npos) << result.output;
}

// One line of the table: the benchmark's row, found by its name.
std::string RowOf(const std::string& table, const std::string& benchmark)
{
    // The space after the name keeps BM_Scripts/10 from finding the row of BM_Scripts/100.
    const size_t at = table.find("  " + benchmark + " ");
    if (at == std::string::npos)
        return "";
    // On the first line rfind finds no line break and returns npos; adding 1 wraps it to 0, the
    // start of the table.
    const size_t start = table.rfind('\n', at) + 1;
    // Without a closing line break the length is huge, and substr cuts it at the end of the text.
    return table.substr(start, table.find('\n', at) - start);
}

TEST(BenchSummaryTest, PairsEachMedianWithItsBaselineOfTheSameArgumentsAndGivesTheRatio)
{
    FakeBuild build;
    ASSERT_TRUE(build.made());
    // Medians with repetitions: BM_Scripts/100 against BM_Native/100, BM_Scripts/10 against
    // BM_Native/10, BM_Group/10/4/real_time (an extra trailing argument and a run option)
    // against BM_Native/10 too,
    // BM_Lookup (no arguments) against the one BM_Plain, BM_Alone unpaired.
    build.AddFile("results/x_bench.json", R"({
  "context": {"baseline:BM_Scripts": "BM_Native", "baseline:BM_Group": "BM_Native", "baseline:BM_Lookup": "BM_Plain"},
  "benchmarks": [
    {"name": "BM_Scripts/100_mean", "run_name": "BM_Scripts/100", "run_type": "aggregate", "aggregate_name": "mean", "real_time": 999, "time_unit": "us"},
    {"name": "BM_Scripts/100_median", "run_name": "BM_Scripts/100", "run_type": "aggregate", "aggregate_name": "median", "real_time": 300, "time_unit": "us"},
    {"name": "BM_Native/100_median", "run_name": "BM_Native/100", "run_type": "aggregate", "aggregate_name": "median", "real_time": 0.1, "time_unit": "ms"},
    {"name": "BM_Scripts/10_median", "run_name": "BM_Scripts/10", "run_type": "aggregate", "aggregate_name": "median", "real_time": 40, "time_unit": "us"},
    {"name": "BM_Native/10_median", "run_name": "BM_Native/10", "run_type": "aggregate", "aggregate_name": "median", "real_time": 10, "time_unit": "us"},
    {"name": "BM_Group/10/4/real_time_median", "run_name": "BM_Group/10/4/real_time", "run_type": "aggregate", "aggregate_name": "median", "real_time": 5, "time_unit": "us"},
    {"name": "BM_Group/100/4/real_time_median", "run_name": "BM_Group/100/4/real_time", "run_type": "aggregate", "aggregate_name": "median", "real_time": 25, "time_unit": "us"},
    {"name": "BM_Lookup_median", "run_name": "BM_Lookup", "run_type": "aggregate", "aggregate_name": "median", "real_time": 50, "time_unit": "ns"},
    {"name": "BM_Plain_median", "run_name": "BM_Plain", "run_type": "aggregate", "aggregate_name": "median", "real_time": 20, "time_unit": "ns"},
    {"name": "BM_Alone_median", "run_name": "BM_Alone", "run_type": "aggregate", "aggregate_name": "median", "real_time": 2, "time_unit": "s"}
  ]
})");
    // A program none of whose benchmarks a filter chose leaves its file empty.
    build.AddFile("results/a_bench.json", "");
    const ScriptResult result = RunBenchScript("--summarize '" + (build.root() / "results").string() + "'");
    ASSERT_EQ(result.status, 0) << result.output;

    // The expected cells of one row, from left to right.
    struct Row
    {
        const char* benchmark;
        const char* median;
        const char* baseline;
        const char* baselineMedian;
        const char* ratio;
    };
    // The ratio is the median over the baseline's, in one unit: BM_Native/100 is stored as 0.1 ms
    // but shown as 100 us beside the 300 us of BM_Scripts/100, which gives 3.00. For
    // BM_Group/10/4/real_time it is 5 / 10 = 0.50. A benchmark without a baseline has dashes.
    const Row rows[] = {
        {"BM_Scripts/100", "300 us", "BM_Native/100", "100 us", "3.00"},
        {"BM_Scripts/10", "40 us", "BM_Native/10", "10 us", "4.00"},
        {"BM_Group/10/4/real_time", "5 us", "BM_Native/10", "10 us", "0.50"},
        {"BM_Group/100/4/real_time", "25 us", "BM_Native/100", "100 us", "0.25"},
        {"BM_Lookup", "50 ns", "BM_Plain", "20 ns", "2.50"},
        {"BM_Alone", "2 s", "-", "-", "-"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.benchmark);
        const std::string line = RowOf(result.output, row.benchmark);
        ASSERT_FALSE(line.empty()) << result.output;
        // Searching backwards from position 0 can only match at the very start, so the row has to
        // begin with the name of its results file, without the extension.
        EXPECT_EQ(line.rfind("x_bench", 0), 0u) << line;
        // Each search starts where the one before matched, so no cell may be found left of its
        // predecessor. A miss carries on: a search from npos finds nothing either, and the checks
        // below then fail from the first missing cell onwards.
        const size_t median = line.find(row.median);
        // The spaces on both sides demand the whole name, so BM_Native/100 does not pass for
        // BM_Native/10.
        const size_t baseline = line.find(std::string(" ") + row.baseline + " ", median);
        const size_t baselineMedian = line.find(row.baselineMedian, baseline);
        const size_t ratio = line.find(row.ratio, baselineMedian);
        EXPECT_NE(median, std::string::npos) << line;
        EXPECT_NE(baseline, std::string::npos) << line;
        EXPECT_NE(baselineMedian, std::string::npos) << line;
        EXPECT_NE(ratio, std::string::npos) << line;
    }
    // The mean is no median.
    EXPECT_EQ(result.output.find("999"), std::string::npos) << result.output;
}
} // namespace
