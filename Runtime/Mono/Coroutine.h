#pragma once

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/objects/IntrusiveList.h"

#include <atomic>
#include <cstdint>

class AsyncOperation;
class MonoBehaviour;
class Object;
struct ScriptingMethodHandle;

// A script method's enumerator stepped by the engine, owned by the behaviour
// whose list it is in. The count holds everything that will step or release
// it: the starter during the first step, each step in progress, one pending
// continuation (a delayed call, a waited-for coroutine, a download or an
// operation). The managed Coroutine object does not count: it only keeps the
// finished record from being freed until it is finalized.
//
// Main thread only, except the finalizer's release; the count and the
// referenced-by-managed flag change at zero only under the coroutine lock.
class Coroutine : public IntrusiveListNode<Coroutine>
{
public:
    Coroutine() : IntrusiveListNode<Coroutine>(this) {}
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    // The method's name, or "" when started from an enumerator.
    const char* GetMethodName() const;
    bool IsInList() const { return IntrusiveListNode<Coroutine>::IsInList(); }

    MonoObject* m_Enumerator = nullptr;
    // Pinned, so m_Enumerator stays where it is.
    uint32_t m_EnumeratorHandle = 0;
    ScriptingMethodHandle* m_Method = nullptr;
    ScriptingMethodHandle* m_MoveNext = nullptr;
    ScriptingMethodHandle* m_Current = nullptr;
    // Cleared when stopped.
    MonoBehaviour* m_Behaviour = nullptr;
    // Atomic because the finalizer thread reads it; changed on the main thread.
    std::atomic<int32_t> m_RefCount{0};
    bool m_IsReferencedByManaged = false;
    bool m_DoneRunning = false;
    // The one coroutine that waits for this one.
    Coroutine* m_WaitingCoroutine = nullptr;
    // The coroutine this one waits for.
    Coroutine* m_WaitingFor = nullptr;
    // Retained while set.
    AsyncOperation* m_AsyncOperation = nullptr;

    // The finalizer of the managed object (NexilEngine.Coroutine::ReleaseCoroutine).
    static void ReleaseFromScript(MonoObject* managedCoroutine);
};

// Starts a coroutine of the behaviour; answers the record while it still runs
// after its first step, null otherwise. method may be null.
Coroutine* CreateCoroutine(MonoBehaviour& behaviour, MonoObject* enumerator, ScriptingMethodHandle* method);
// StartCoroutine_Auto: answers a managed Coroutine or null.
MonoObject* StartCoroutineManaged(MonoBehaviour& behaviour, MonoObject* enumerator);
// StartCoroutine with a method name and an optional argument.
MonoObject* StartCoroutineByName(MonoBehaviour& behaviour, const char* name, MonoObject* argument);
void StopCoroutine(MonoBehaviour& behaviour, const char* name);
void StopAllCoroutines(MonoBehaviour& behaviour);

// The continuation given to delayed calls, downloads and operations, and its cleanup.
void ContinueCoroutine(Object* behaviour, void* coroutine);
void CleanupCoroutine(void* coroutine);
// Called when the managed Coroutine object is finalized, on any thread.
void ReleaseCoroutineFromManaged(MonoObject* managedCoroutine);

// The record a managed Coroutine object carries; null for none.
Coroutine* GetCoroutineFromManaged(MonoObject* managedCoroutine);

// The names other subsystems use.
inline MonoObject* StartCoroutineFromEnumerator(MonoBehaviour& behaviour, MonoObject* enumerator)
{
    return StartCoroutineManaged(behaviour, enumerator);
}
inline void StopCoroutineByName(MonoBehaviour& behaviour, const char* name)
{
    StopCoroutine(behaviour, name);
}
inline void StopAllCoroutineSteps(MonoBehaviour& behaviour)
{
    StopAllCoroutines(behaviour);
}

// Registers the Coroutine finalizer's internal call; main thread, after the
// runtime started.
void InstallCoroutineSupport();
