#pragma once

#include <cstddef>

// A native function that scripts reach through a platform-invoke declaration
// naming the library "__Internal".
struct NativeEntryPoint
{
    const char* name;
    const void* function;
};

// The names of this build's 27 entry points, in registration order.
constexpr int kNativeEntryPointCount = 27;
extern const char* const kNativeEntryPointNames[kNativeEntryPointCount];

// The library name the managed declarations use.
constexpr const char* kInternalLibraryName = "__Internal";

// Binds each of the 27 names to the function of the same name in the caller's
// table (a name missing from the table stays unbound, with an error) and routes
// "__Internal" to them; names outside the 27 are not found, and the runtime
// raises its entry-point-not-found exception. Before the runtime starts.
void RegisterNativeEntryPoints(const NativeEntryPoint* table, size_t count);
// Routes "__Internal" to the bound functions; the runtime start calls it once
// the root domain exists.
void InstallNativeEntryPointResolver();
// The bound function of the name, null when none (the runtime's symbol lookup).
const void* FindNativeEntryPoint(const char* name);
