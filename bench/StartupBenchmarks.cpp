// Start-up, each iteration a new process: the headless player from its start
// to the end of its first frame (it quits after that frame, "-frames 1", so
// the figure holds its shutdown too), against a process that does nothing but
// make the same OpenGL ES context (display set-up included), which the
// player's figure holds and which is the driver's, not the engine's, share.
// The aim is the player within 0.5 s of the context's process. A bare process
// start is measured as well, the floor of both.
#include "bench/BenchmarkBaseline.h"
#include "bench/GlesBenchContext.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace
{
constexpr const char* kMakeContextSwitch = "--make-gles-context-and-exit";
constexpr const char* kExitSwitch = "--exit-at-once";

std::string s_Self;

// The environment of a headless run: no display, SDL's offscreen driver.
std::vector<std::string> HeadlessEnvironment()
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text = *entry;
        if (text.rfind("DISPLAY=", 0) == 0 || text.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            text.rfind("SDL_VIDEODRIVER=", 0) == 0)
            continue;
        environment.push_back(text);
    }
    environment.push_back("SDL_VIDEODRIVER=offscreen");
    return environment;
}

// Runs the program to its end with its output discarded; false when it could
// not start or did not exit with 0.
bool RunToExit(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    static const std::vector<std::string> s_Environment = HeadlessEnvironment();
    std::vector<char*> envp;
    for (const std::string& entry : s_Environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunLaunches(benchmark::State& state, const std::vector<std::string>& arguments)
{
    for (auto _ : state)
    {
        if (!RunToExit(arguments))
        {
            state.SkipWithError(("the process failed: " + arguments[0]).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlayerStartToFirstFrame(benchmark::State& state)
{
    RunLaunches(state, {NEXIL_PLAYER_APP, "-frames", "1"});
}
BENCHMARK(BM_PlayerStartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_PlayerStartToFirstFrame, BM_ProcessStartToGlesContext);

void BM_ProcessStartToGlesContext(benchmark::State& state)
{
    RunLaunches(state, {s_Self, kMakeContextSwitch});
}
BENCHMARK(BM_ProcessStartToGlesContext)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_ProcessStartToGlesContext, BM_ProcessStart);

void BM_ProcessStart(benchmark::State& state)
{
    RunLaunches(state, {s_Self, kExitSwitch});
}
BENCHMARK(BM_ProcessStart)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The child run of BM_ProcessStartToGlesContext: the player's headless
// platform makes its context and makes it current.
int MakeContextAndExit()
{
    HeadlessDisplayPlatform platform;
    std::unique_ptr<GlesContext> context = MakeBenchGlesContext(platform);
    const bool made = context != nullptr && GlesContext::setCurrentContext(context.get());
    GlesContext::setCurrentContext(nullptr);
    return made ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kExitSwitch) == 0)
        return 0;
    if (argc == 2 && std::strcmp(argv[1], kMakeContextSwitch) == 0)
        return MakeContextAndExit();
    s_Self = argv[0][0] == '/' ? std::string(argv[0]) : std::string(realpath(argv[0], nullptr));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
