#pragma once

#include "Runtime/Mono/NativeEntryPoints.h"

#include <cstddef>
#include <cstdint>

// Process-wide switches written first by RegisterAotModulesAndPlugins.
// The motion sensors start the gyroscope only when this is non-zero.
extern uint8_t UseGyroscope;
// When set, parameterless instance methods get a direct entry (their compiled
// code) that invocations call instead of the runtime's invoke. Ahead-of-time
// builds leave it 0: the runtime cannot give such entries there.
extern int UseDirectAotCalls;

// Called once by main, before any engine or runtime start-up: the switches,
// the ahead-of-time modules of the build (in builds made with them) and the
// 27 native entry points from the caller's table.
void RegisterAotModulesAndPlugins(const NativeEntryPoint* entryPoints, size_t entryPointCount);
// True in builds whose assemblies are compiled ahead of time and linked in.
bool IsFullAotBuild();
