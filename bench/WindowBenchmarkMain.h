#pragma once

// The main of a window benchmark program, whose managed half builds its
// prefabs from the game's descriptions and keeps its steps in one class: a
// static SetUp(int) that answers 1 when the scene is ready, the measured
// methods (float(int count), answering how many of the count came out right)
// and Check(int), which answers 1 when what the last method left is right.

#include <benchmark/benchmark.h>

struct WindowBenchmarkProgram
{
    // The managed class whose AddPrefab internal call files the prefabs.
    const char* resourcesClass;
    const char* nameSpace;
    const char* className;
    int screenWidth;
    int screenHeight;
};

// Starts the window scene on the screen over the assembly, runs SetUp, then
// the benchmarks the command line chooses; the program's exit code.
int RunWindowBenchmarkMain(int argc, char** argv, const char* assemblyPath, const WindowBenchmarkProgram& program);

// One benchmark: the managed method of the program's class, count items per
// step, every item reported done, and Check on what the last step left.
void RunWindowSteps(benchmark::State& state, const char* method, int count);

// One call of the managed method of the program's class with a count of 1,
// untimed: its result (0 when the method is missing).
float WindowStepResult(const char* method);

// One frame of the player loop on the benchmark's own clock, moved on by the
// seconds first. The first call puts the engine's clock and time manager on
// that clock, so that every wait and repeating call the windows schedule
// comes due on it.
void RunWindowFrame(double seconds);
