#pragma once

#include <string>

// The managed runtime of a test or benchmark program: one per process, started
// on the main thread from a data folder whose Managed folder holds the engine
// assembly and the program's script assemblies; the class libraries come from
// the system's runtime.

// Hands the scripting bridge the internal calls a program needs, before the
// runtime starts: InstallCoreBindings for the engine's bindings, or a
// function entering a program's own registrar (AddInternalCallRegistrar).
using RegisterNativesFunction = void (*)();

// Makes dataFolder the current directory, connects the shell's hooks as the
// player does (InstallShellHooks, and the natives' link to the shell for the
// life of the process), calls registerNatives (when given) and starts the
// runtime. Later calls start nothing and answer whether the
// first start succeeded; a different data folder is refused.
bool StartEngineRuntime(const std::string& dataFolder, RegisterNativesFunction registerNatives = nullptr);

// The same on the data folder whose Managed folder holds the assembly (a
// benchmark's own assembly, built into the build's Managed folder).
bool StartEngineRuntimeBeside(const std::string& assemblyPath, RegisterNativesFunction registerNatives = nullptr);
