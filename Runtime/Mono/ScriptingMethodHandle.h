#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <atomic>
#include <cstdint>

// A parameterless instance method's compiled entry point, called without the
// runtime's invoke. It answers the method's result as the machine word the
// method returned.
using ScriptingDirectEntry = MonoObject* (*)(MonoObject* self, MonoException** exception);

// A managed method as the engine keeps it: one per runtime method, owned by
// the method factory and shared by everyone who found it. Immutable once made,
// but for its direct entry, which is made at the method's first call
// (DirectEntryOf): making one costs the runtime a search or a compilation, and
// a script class's table holds every method of it and its bases, of which the
// engine calls a few.
struct ScriptingMethodHandle
{
    static constexpr uint8_t kDirectEntryNotYetMade = 0;
    static constexpr uint8_t kDirectEntryMade = 1;
    static constexpr uint8_t kNoDirectEntry = 2;

    ScriptingMethodPtr method = nullptr;
    // The signature has an implicit this.
    bool isInstance = false;
    // The direct entry answers an object reference (else the method returns nothing).
    bool directEntryReturnsObject = false;
    // Copied from the signature when the handle was made.
    int parameterCount = 0;
    // kDirectEntryNotYetMade only for instance methods without parameters that
    // return nothing or a reference, while direct calls are enabled
    // (UseDirectAotCalls) when the handle is made; any thread may make it.
    mutable std::atomic<uint8_t> directEntryState{kNoDirectEntry};
    mutable std::atomic<ScriptingDirectEntry> directEntry{nullptr};
};

// The method's direct entry, made at the first call; null when it has none
// (among them the open generic methods, which the runtime cannot enter so).
ScriptingDirectEntry DirectEntryOf(const ScriptingMethodHandle& handle);
