#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>

// Which managed objects are still reached from the static fields of the loaded
// classes and from given root objects. The unused-asset collection asks it
// which engine objects scripts still hold.
//
// The runtime's collector moves objects and offers no walk of its own, so
// liveness_begin forces a nursery collection and, while the world is still
// stopped at its end, copies the heap's object graph (every object, its class
// and its references) through the runtime's profiler interface, and what the
// static fields of the loaded classes hold. The copy also holds the older
// objects that died since the last full collection: no live object reaches
// them, so no step finds them; the collection of that garbage is the caller's.
// The steps then walk that copy. Addresses in the copy are
// the objects' addresses until the next collection; liveness_is_stale tells
// when one ran after the copy was taken (another thread allocated), after
// which the steps report nothing more and the caller must be conservative.
//
// begin -> any number of from-statics / from-root steps (each reports only the
// objects newly found in that step) -> end. Main thread; no managed code may
// run between begin and end.
struct LivenessState;

// Receives reported objects: each entry is an object's address, with bit 0 set
// for an instance of a marked class. At most kLivenessBatchSize per call.
using LivenessCallback = void (*)(void** objects, int count, void* userData);

constexpr int kLivenessBatchSize = 64;
// Arrays are walked in runs of this many elements, the pending objects being
// followed after each run, so the pending stack stays small for large arrays.
constexpr int kLivenessArrayDrainInterval = 64;
constexpr uintptr_t kLivenessMarkedClassBit = 1;

// The filter: reported objects are of this class or derive from it (none: all).
// expectedCount sizes the walk's lists (at least 1000).
LivenessState* liveness_begin(ScriptingClassPtr filter, int expectedCount, LivenessCallback callback,
                              void* userData);
// From the static fields of every loaded class outside the core library.
void liveness_from_statics(LivenessState* state);
// Looks, for at most about the time given, for the static storage of the
// loaded classes that the next from-statics step would otherwise look for all
// at once (the first step after the scripts load looks at every class of every
// assembly, loading each: tens of milliseconds); true once nothing is left.
// What it found is the same as that step would find. Main thread.
bool liveness_prepare_statics(double seconds);
// From one object: the root itself is neither reported nor remembered.
void liveness_from_root(MonoObject* root, LivenessState* state);
void liveness_end(LivenessState* state);
// Instances of the class (exactly it, not its subclasses) are always reported,
// with bit 0 set. Main thread.
void liveness_mark_class(ScriptingClassPtr klass);
bool liveness_is_stale(const LivenessState* state);

