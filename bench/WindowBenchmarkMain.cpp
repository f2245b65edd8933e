/*
 * Runs a benchmark program whose steps live in one managed class. RunWindowBenchmarkMain keeps the
 * program and assembly path in statics, then gives the shared main two callbacks: one registers
 * the natives, the other starts the scene, fills s_Image and calls SetUp. The step functions look
 * their methods up in s_Image, so they need the scene built first.
 */
#include "bench/WindowBenchmarkMain.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Classes/App/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/WindowPrefabAssets.h"
#include "bindings/CoreBindings.h"

#include <mono/metadata/class.h>

#include <string>

namespace
{
// One program per process: set by the main before anything runs.
WindowBenchmarkProgram s_Program;
const char* s_Assembly = nullptr;
MonoImage* s_Image = nullptr;
double s_Clock = 0.0;

double ReadClock()
{
    return s_Clock;
}

// The flag makes this run once per process, so later frames neither swap the clock nor reset the
// time manager.
void TakeClock()
{
    static bool s_Taken = false;
    if (s_Taken)
        return;
    s_Taken = true;
    SetMonotonicClock(&ReadClock);
    TimeManager& time = GetTimeManager();
    time.SetTimeScale(1.0f);
    time.ResetTime();
    time.Update();
    time.Update();
}

void RegisterCalls()
{
    static const std::string name = std::string(s_Program.resourcesClass) + "::AddPrefab";
    AddInternalCall(name.c_str(), reinterpret_cast<const void*>(&WindowPrefabAssets::AddPrefab));
}

void InstallNatives()
{
    InstallCoreBindings();
    AddInternalCallRegistrar(&RegisterCalls);
}

MonoMethod* Method(const char* name)
{
    MonoClass* klass = s_Image != nullptr ? mono_class_from_name(s_Image, s_Program.nameSpace, s_Program.className)
                                          : nullptr;
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

bool BuildScene()
{
    // Fills s_Image, without which Method finds nothing, so it must come before the SetUp lookup.
    if (!WindowPrefabAssets::StartWindowScene(s_Assembly, s_Program.screenWidth, s_Program.screenHeight, s_Image))
        return false;
    MonoMethod* setUp = Method("SetUp");
    return setUp != nullptr && InvokeManagedSteps(setUp, 0) == 1.0f;
}
} // namespace

int RunWindowBenchmarkMain(int argc, char** argv, const char* assemblyPath, const WindowBenchmarkProgram& program)
{
    s_Program = program;
    s_Assembly = assemblyPath;
    return RunManagedSceneBenchmarkMain(argc, argv, assemblyPath, &InstallNatives, &BuildScene);
}

void RunWindowSteps(benchmark::State& state, const char* method, int count)
{
    RunCountedManagedSteps(state, Method(method), Method("Check"), count);
}

float WindowStepResult(const char* method)
{
    MonoMethod* found = Method(method);
    return found != nullptr ? InvokeManagedSteps(found, 1) : 0.0f;
}

void RunWindowFrame(double seconds)
{
    TakeClock();
    // The clock moves after TakeClock and before the frame: a first call with 0.5 primes the time
    // manager at 0, then runs the loop at 0.5.
    s_Clock += seconds;
    PlayerLoop();
}
