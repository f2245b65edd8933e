#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <string>
#include <vector>

// Starts the embedded managed runtime: one per process, on the main thread,
// which becomes the runtime's main thread. The start-up code passes the
// "Managed" folder of the data folder as the one search path and as the
// config path. False when no root domain could be made.
bool StartManagedRuntime(const std::vector<std::string>& searchPaths, const std::string& configPath);
// As StartManagedRuntime; on failure prints "   mono intialization failed\n"
// to the console and ends the process with code 1.
void StartManagedRuntimeOrExit(const std::vector<std::string>& searchPaths, const std::string& configPath);
// Ends the runtime for good: it cannot be started again in this process.
void StopManagedRuntime();
bool IsManagedRuntimeStarted();
ScriptingDomainPtr GetScriptingRootDomain();

// Makes the root domain (name, runtime version); null on failure. The default
// is the runtime's JIT initialisation; tests replace it to see the failure path.
using RootDomainFactory = ScriptingDomainPtr (*)(const char* name, const char* runtimeVersion);
RootDomainFactory SetRootDomainFactory(RootDomainFactory factory);

// The runtime's question for each assembly image it opens: true when the
// image's folder is one of the search paths given to StartManagedRuntime.
bool IsPlatformAssembly(const char* imageFileName);
// Installs the hooks the runtime needs before assemblies are loaded.
void InstallRuntimeHooksBeforeLoading();
