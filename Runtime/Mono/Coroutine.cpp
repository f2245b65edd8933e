/*
 * Steps script enumerators over time and decides when their records die. CreateCoroutine lists a
 * record and makes the first step; RunCoroutine calls MoveNext, then ProcessCurrent and
 * HandleYield turn the yielded value into a pending continuation: a delayed call, a waited-for
 * coroutine, a download or an operation. Continuations come back through ContinueCoroutine, which
 * steps again. A pending continuation holds a reference that CleanupCoroutine drops, so a step
 * that schedules nothing lets the coroutine end. Stopping cuts these links early, and a lock
 * settles whether the last release or the finalizer frees the record.
 */
#include "Runtime/Mono/Coroutine.h"

#include "Runtime/Loading/AsyncOperation.h"
#include "Runtime/Mono/ManagedOwnedRecords.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/www/WWW.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObject.h"

#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include <cstring>

namespace
{
// The frame passes a continuation runs in.
constexpr int kNextFrameMode = kRunDynamicFrameRate | kWaitForNextFrame;
constexpr int kFixedStepMode = kRunFixedFrameRate;
constexpr int kEndOfFrameMode = kEndOfFrame;

// Guards the last release of a record against the finalizer thread: the
// count reaching 0 and the referenced-by-managed flag are read and changed
// together under it, and a record is freed by exactly one of the two sides.
Mutex& CoroutineLock()
{
    // Built on the first call, which C++ makes thread-safe for local statics, so either thread may
    // get here first.
    static Mutex lock;
    return lock;
}

void RunCoroutine(Coroutine& coroutine);

const EngineScriptingTypes* CommonClasses()
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

// The first instance field of an engine yield class (inherited ones
// included): where the engine keeps its native pointer or its value.
MonoClassField* FirstField(ScriptingClassPtr klass)
{
    return GetFirstInstanceField(klass);
}

void* ReadPointerField(MonoObject* object)
{
    // Stays null when the class has no instance field, so callers treat that case like an object
    // that carries no native pointer.
    void* value = nullptr;
    if (MonoClassField* field = FirstField(mono_object_get_class(object)))
        mono_field_get_value(object, field, &value);
    return value;
}

bool IsInstanceOf(MonoObject* object, ScriptingClassPtr klass)
{
    // Derived classes and interface implementations match too. A class that was not found is null
    // and matches nothing, which sends HandleYield on to its next case.
    return klass != nullptr && mono_object_isinst(object, klass) != nullptr;
}

void Retain(Coroutine& coroutine)
{
    ++coroutine.m_RefCount;
}

void ScheduleContinuation(Coroutine& coroutine, float delay, int mode)
{
    // This reference belongs to the delayed call and is the one CleanupCoroutine, passed along
    // below, gives back. Without it the record could be freed while the call still carries its
    // address.
    Retain(coroutine);
    GetDelayedCallManager().CallDelayed(&ContinueCoroutine, PPtr<Object>(coroutine.m_Behaviour), delay, &coroutine,
                                        0.0f, &CleanupCoroutine, mode);
}

int32_t LogContext(const Coroutine& coroutine)
{
    // A stopped coroutine has no behaviour left, so its messages carry the id 0.
    return coroutine.m_Behaviour != nullptr ? coroutine.m_Behaviour->GetInstanceID() : 0;
}

void WaitForCoroutine(Coroutine& coroutine, MonoObject* value)
{
    // Null once the managed object has been released or when it never received a record; there is
    // nothing to wait for, so the coroutine goes on in the next frame pass.
    Coroutine* other = GetCoroutineFromManaged(value);
    if (other == nullptr)
    {
        ScheduleContinuation(coroutine, 0.0f, kNextFrameMode);
        return;
    }
    // The finished record is still readable because the managed object keeps it from being freed.
    // The waiting coroutine is stepped at once, nested inside its current step, not in a later
    // frame.
    if (other->m_DoneRunning)
    {
        ContinueCoroutine(coroutine.m_Behaviour, &coroutine);
        return;
    }
    // There is room for one waiter only. The second one gets no continuation, so it is not resumed
    // and ends once its current holder lets go.
    if (other->m_WaitingCoroutine != nullptr)
    {
        LogString("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait "
                  "for another coroutine!",
                  0, __FILE__, __LINE__, kLogModeLog, LogContext(coroutine));
        return;
    }
    // The wait holds one reference on the waiter, and the two pointers are set as a pair. Whoever
    // breaks the link must clear both sides and then release that reference, unless the waiter
    // itself is already being torn down.
    Retain(coroutine);
    other->m_WaitingCoroutine = &coroutine;
    coroutine.m_WaitingFor = other;
}

void WaitForDownload(Coroutine& coroutine, MonoObject* value)
{
    auto* request = static_cast<WWW*>(ReadPointerField(value));
    if (request == nullptr)
        return;
    Retain(coroutine);
    WWW::CallWhenDone(request, &ContinueCoroutine, coroutine.m_Behaviour, &coroutine, &CleanupCoroutine);
}

// Drops the coroutine's hold on the operation it waited for; its reference on
// the coroutine stays for the operation's cleanup callback to release.
void DetachOperation(Coroutine& coroutine)
{
    if (AsyncOperation* operation = coroutine.m_AsyncOperation)
    {
        coroutine.m_AsyncOperation = nullptr;
        operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
        operation->Release();
    }
}

// The operation's continuation: the wait is over before the step, so a
// coroutine that yields again, stops or is stopped never releases the
// finished operation a second time.
void ContinueCoroutineAfterOperation(Object* behaviour, void* userData)
{
    auto* coroutine = static_cast<Coroutine*>(userData);
    if (AsyncOperation* operation = coroutine->m_AsyncOperation)
    {
        // The operation is inside its completion call: its callbacks are cleared
        // by it, and its owner still holds it.
        coroutine->m_AsyncOperation = nullptr;
        operation->Release();
    }
    ContinueCoroutine(behaviour, userData);
}

void WaitForOperation(Coroutine& coroutine, AsyncOperation& operation)
{
    if (operation.IsDone())
    {
        ScheduleContinuation(coroutine, 0.0f, kNextFrameMode);
        return;
    }
    // Two references cross here: the callback holds the coroutine, and the coroutine holds the
    // operation while m_AsyncOperation is set. An operation that already has a callback is not
    // waited for: the error is logged and the coroutine goes on in the next frame pass.
    if (!operation.HasCoroutineCallback())
    {
        Retain(coroutine);
        operation.SetCoroutineCallback(&ContinueCoroutineAfterOperation, coroutine.m_Behaviour, &coroutine,
                                       &CleanupCoroutine);
        coroutine.m_AsyncOperation = &operation;
        operation.Retain();
        return;
    }
    ErrorString("This asynchronous operation is already being yielded from another coroutine. An asynchronous "
                "operation can only be yielded once.");
    ScheduleContinuation(coroutine, 0.0f, kNextFrameMode);
}

void HandleYield(Coroutine& coroutine, MonoObject* value)
{
    const EngineScriptingTypes* types = CommonClasses();
    if (types == nullptr)
    {
        ScheduleContinuation(coroutine, 0.0f, kNextFrameMode);
        return;
    }
    if (IsInstanceOf(value, types->waitForSeconds))
    {
        // The class's first field is the wait in seconds: a stored 0.5 becomes a delay of 0.5. If
        // the field is not found the delay stays 0.
        float seconds = 0.0f;
        if (MonoClassField* field = FirstField(mono_object_get_class(value)))
            mono_field_get_value(value, field, &seconds);
        ScheduleContinuation(coroutine, seconds, kNextFrameMode);
    }
    else if (IsInstanceOf(value, types->waitForFixedUpdate))
        ScheduleContinuation(coroutine, 0.0f, kFixedStepMode);
    else if (IsInstanceOf(value, types->waitForEndOfFrame))
        ScheduleContinuation(coroutine, 0.0f, kEndOfFrameMode);
    else if (IsInstanceOf(value, types->coroutine))
        WaitForCoroutine(coroutine, value);
    else if (IsInstanceOf(value, types->www))
        WaitForDownload(coroutine, value);
    else if (IsInstanceOf(value, types->asyncOperation) && ReadPointerField(value) != nullptr)
        WaitForOperation(coroutine, *static_cast<AsyncOperation*>(ReadPointerField(value)));
    else
        ScheduleContinuation(coroutine, 0.0f, kNextFrameMode);
}

void ProcessCurrent(Coroutine& coroutine)
{
    // Needs a reference held by the caller's caller, since RunCoroutine has already dropped its
    // own. If reading the current value raises, nothing is scheduled and the coroutine ends when
    // that reference goes.
    ScriptingInvocationNoArgs current(coroutine.m_Current);
    current.object = coroutine.m_Enumerator;
    current.logContext = LogContext(coroutine);
    MonoObject* value = current.InvokeNoException();
    if (current.exception != nullptr)
        return;
    if (value == nullptr)
        ScheduleContinuation(coroutine, 0.0f, kNextFrameMode);
    else
        HandleYield(coroutine, value);
}

void RunCoroutine(Coroutine& coroutine)
{
    // Script code may stop this coroutine during its own step, which can release the other
    // references; this one keeps the record alive until MoveNext returns.
    Retain(coroutine);
    ScriptingInvocationNoArgs moveNext(coroutine.m_MoveNext);
    moveNext.object = coroutine.m_Enumerator;
    moveNext.logContext = LogContext(coroutine);
    const bool keepGoing = moveNext.InvokeReturnBool();
    const bool raised = moveNext.exception != nullptr;

    // The count is read before the release because the record may be gone after it. A normal step
    // sees 2, the holder's reference and this step's, and leaves 1. A count of 1 means the holder
    // let go during the step, so the release was the last one and the record must not be touched
    // again.
    const int32_t countBefore = coroutine.m_RefCount;
    CleanupCoroutine(&coroutine);
    if (countBefore == 1)
        return;
    // After an exception the waiter is not stepped; CleanupCoroutine unlinks and releases it when
    // the last reference goes.
    if (raised)
        return;
    if (keepGoing)
    {
        // Null when the script stopped this coroutine from inside MoveNext; the yielded value is
        // then ignored and no continuation is made.
        if (coroutine.m_Behaviour != nullptr)
            ProcessCurrent(coroutine);
        return;
    }
    if (Coroutine* waiter = coroutine.m_WaitingCoroutine)
    {
        // Both sides are unlinked before the waiter steps, so that it can wait for something else
        // and the later cleanup of this record does not release it a second time. The release
        // after the step returns the reference taken in WaitForCoroutine.
        waiter->m_WaitingFor = nullptr;
        coroutine.m_WaitingCoroutine = nullptr;
        if (waiter->m_Behaviour != nullptr)
            RunCoroutine(*waiter);
        CleanupCoroutine(waiter);
    }
}

void StopOne(Coroutine& coroutine)
{
    // The order matters: the cleanup calls below may free the record, so the list and the
    // behaviour pointer are dealt with first. With the behaviour cleared, a continuation that
    // still arrives fails the comparison in ContinueCoroutine and does not step. Pending delayed
    // calls are not handled here; the callers cancel them beforehand.
    coroutine.RemoveFromList();
    coroutine.m_Behaviour = nullptr;
    if (Coroutine* other = coroutine.m_WaitingFor)
    {
        other->m_WaitingCoroutine = nullptr;
        coroutine.m_WaitingFor = nullptr;
        CleanupCoroutine(&coroutine);
    }
    else if (coroutine.m_AsyncOperation != nullptr)
    {
        // The operation will not call back any more: its reference is released here.
        DetachOperation(coroutine);
        CleanupCoroutine(&coroutine);
    }
}

bool HasMethodNamed(void* callUserData, void* name)
{
    const auto* coroutine = static_cast<const Coroutine*>(callUserData);
    // The null test matters for an empty name: GetMethodName answers "" for a coroutine started
    // from an enumerator, which would otherwise match it.
    return coroutine->m_Method != nullptr &&
           std::strcmp(coroutine->GetMethodName(), static_cast<const char*>(name)) == 0;
}

MonoObject* WrapForScript(Coroutine* coroutine)
{
    const EngineScriptingTypes* types = CommonClasses();
    // A null record is the normal result of a coroutine that finished in its first step, so the
    // script receives null then as well. When the wrapper cannot be made, the flag stays false and
    // the coroutine runs on, freed by its last release.
    if (coroutine == nullptr || types == nullptr || types->coroutine == nullptr)
        return nullptr;
    MonoObject* managed = NewScriptingObject(types->coroutine);
    MonoClassField* field = FirstField(types->coroutine);
    if (managed == nullptr || field == nullptr)
        return nullptr;
    // From here on the last release leaves the record allocated, and the finalizer frees it.
    coroutine->m_IsReferencedByManaged = true;
    AdoptManagedOwnedRecord(coroutine);
    void* address = coroutine;
    mono_field_set_value(managed, field, &address);
    return managed;
}

bool IsGameObjectActive(MonoBehaviour& behaviour)
{
    GameObject* gameObject = behaviour.GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

const char* GameObjectName(MonoBehaviour& behaviour)
{
    GameObject* gameObject = behaviour.GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : "";
}

} // namespace

const char* Coroutine::GetMethodName() const
{
    if (m_Method == nullptr || m_Method->method == nullptr)
        return "";
    const char* name = GetScriptingMethodName(m_Method->method);
    return name != nullptr ? name : "";
}

void Coroutine::ReleaseFromScript(MonoObject* managedCoroutine)
{
    ReleaseCoroutineFromManaged(managedCoroutine);
}

Coroutine* GetCoroutineFromManaged(MonoObject* managedCoroutine)
{
    return managedCoroutine != nullptr ? static_cast<Coroutine*>(ReadPointerField(managedCoroutine)) : nullptr;
}

Coroutine* CreateCoroutine(MonoBehaviour& behaviour, MonoObject* enumerator, ScriptingMethodHandle* method)
{
    const EngineScriptingTypes* types = CommonClasses();
    ScriptingMethodHandle* moveNext = nullptr;
    ScriptingMethodHandle* current = nullptr;
    // The runtime asserts when asked for an interface method the object does not implement.
    if (types != nullptr && enumerator != nullptr && IsInstanceOf(enumerator, types->iEnumerator) &&
        types->iEnumerator_MoveNext != nullptr && types->iEnumerator_get_Current != nullptr)
    {
        ScriptingMethodCache& cache = GetMonoManager().GetScriptingMethodCache();
        // The interface methods are resolved once to the enumerator's own implementations and kept
        // in the record, so later steps need no lookup.
        moveNext = GetScriptingVirtualMethod(enumerator, types->iEnumerator_MoveNext->method, cache);
        current = GetScriptingVirtualMethod(enumerator, types->iEnumerator_get_Current->method, cache);
    }
    if (moveNext == nullptr || current == nullptr)
    {
        const std::string message =
            method != nullptr && method->method != nullptr
                ? FormatString("Coroutine '%s' couldn't be started!", GetScriptingMethodName(method->method))
                : std::string("Coroutine couldn't be started!");
        LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeLog, behaviour.GetInstanceID());
        return nullptr;
    }

    auto* coroutine = new Coroutine();
    coroutine->m_Enumerator = enumerator;
    coroutine->m_EnumeratorHandle = NewScriptingGCHandle(enumerator);
    coroutine->m_Method = method;
    coroutine->m_MoveNext = moveNext;
    coroutine->m_Current = current;
    coroutine->m_Behaviour = &behaviour;
    // This is the starter's reference, held across the first step. The record joins the list
    // before that step so that script code running in it can already stop the coroutine by name or
    // with all others.
    coroutine->m_RefCount = 1;
    behaviour.GetActiveCoroutines().push_back(*coroutine);

    RunCoroutine(*coroutine);

    // Read before the release, which may free the record. One pending continuation makes 2
    // (starter plus continuation) and the record is answered; a coroutine that finished or was
    // stopped leaves 1, the release frees it, and null is answered.
    const int32_t count = coroutine->m_RefCount;
    CleanupCoroutine(coroutine);
    return count >= 2 ? coroutine : nullptr;
}

MonoObject* StartCoroutineManaged(MonoBehaviour& behaviour, MonoObject* enumerator)
{
    if (!IsGameObjectActive(behaviour))
    {
        ErrorStringObject(FormatString("Coroutine couldn't be started because the the game object '%s' is inactive!",
                                       GameObjectName(behaviour))
                              .c_str(),
                          behaviour.GetInstanceID());
        return nullptr;
    }
    return WrapForScript(CreateCoroutine(behaviour, enumerator, nullptr));
}

MonoObject* StartCoroutineByName(MonoBehaviour& behaviour, const char* name, MonoObject* argument)
{
    const char* shownName = name != nullptr ? name : "";
    if (!IsGameObjectActive(behaviour))
    {
        ErrorStringObject(
            FormatString("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!", shownName,
                         GameObjectName(behaviour))
                .c_str(),
            behaviour.GetInstanceID());
        return nullptr;
    }
    // A null name takes the same path as an unknown method: an error is logged and null answered.
    ScriptingMethodHandle* method = name != nullptr ? behaviour.FindScriptMethod(name) : nullptr;
    if (method == nullptr)
    {
        ErrorStringObject(FormatString("Coroutine '%s' couldn't be started!", shownName).c_str(),
                          behaviour.GetInstanceID());
        return nullptr;
    }
    return WrapForScript(behaviour.CallMethodOrCoroutine(method, argument));
}

void StopCoroutine(MonoBehaviour& behaviour, const char* name)
{
    if (name == nullptr)
        return;
    // Delayed calls are cancelled before the list is searched, because StopOne releases only waits
    // on coroutines and operations.
    GetDelayedCallManager().CancelCallDelayed(PPtr<Object>(&behaviour), &ContinueCoroutine, &HasMethodNamed,
                                              const_cast<char*>(name));
    IntrusiveList<Coroutine>& list = behaviour.GetActiveCoroutines();
    for (IntrusiveListNode<Coroutine>* node = list.first(); node != nullptr; node = list.next(node))
    {
        Coroutine& coroutine = *node->GetOwner();
        if (coroutine.m_Method != nullptr && std::strcmp(coroutine.GetMethodName(), name) == 0)
        {
            StopOne(coroutine);
            // StopOne has taken the node out of the list and may have freed it, so the walk cannot
            // go on from here.
            return;
        }
    }
}

void StopAllCoroutines(MonoBehaviour& behaviour)
{
    IntrusiveList<Coroutine>& list = behaviour.GetActiveCoroutines();
    if (list.empty())
        return;
    // A download's own polling cannot be named from here: a stopped coroutine
    // waiting for one is released when the download ends, after it logged the
    // continue failure.
    if (Object* manager = GetManagerPtrFromSlot(ManagerContext::kDelayedCallManager))
        static_cast<DelayedCallManager*>(manager)->CancelCallDelayed(PPtr<Object>(&behaviour), &ContinueCoroutine,
                                                                     nullptr, nullptr);
    // StopOne takes the record out of the list first, so the loop ends; asking for the first node
    // again avoids stepping from one that may be freed.
    while (IntrusiveListNode<Coroutine>* node = list.first())
        StopOne(*node->GetOwner());
}

void ContinueCoroutine(Object* behaviour, void* userData)
{
    auto* coroutine = static_cast<Coroutine*>(userData);
    // The behaviour must still be the one that owns the coroutine; a stopped record has null there
    // and fails. No reference is dropped on failure: that is left to the cleanup callback
    // registered with the continuation.
    if (behaviour != nullptr && behaviour == coroutine->m_Behaviour)
        RunCoroutine(*coroutine);
    else
        ErrorString("Coroutine continue failure");
}

void CleanupCoroutine(void* userData)
{
    auto* coroutine = static_cast<Coroutine*>(userData);
    MutexLock lock(CoroutineLock());
    if (--coroutine->m_RefCount > 0)
        return;

    // Set for a record that outlives its run through its managed object: a coroutine that yields
    // it later sees the flag and continues at once.
    coroutine->m_DoneRunning = true;
    // A waiter still linked here was not resumed by RunCoroutine, as after an exception or a stop.
    // It only loses the wait's reference and is not stepped. The nested call takes the coroutine
    // lock again on this thread, so the mutex has to allow that.
    if (Coroutine* waiter = coroutine->m_WaitingCoroutine)
    {
        coroutine->m_WaitingCoroutine = nullptr;
        waiter->m_WaitingFor = nullptr;
        CleanupCoroutine(waiter);
    }
    if (Coroutine* other = coroutine->m_WaitingFor)
    {
        other->m_WaitingCoroutine = nullptr;
        coroutine->m_WaitingFor = nullptr;
    }
    coroutine->RemoveFromList();
    DetachOperation(*coroutine);
    // The handle is what keeps the enumerator alive and in place, so the raw pointer is cleared
    // together with it.
    FreeScriptingGCHandle(coroutine->m_EnumeratorHandle);
    coroutine->m_EnumeratorHandle = 0;
    coroutine->m_Enumerator = nullptr;

    // With a managed object still referring to it, the emptied record stays allocated until
    // ReleaseCoroutineFromManaged deletes it.
    if (!coroutine->m_IsReferencedByManaged)
        delete coroutine;
}

void ReleaseCoroutineFromManaged(MonoObject* managedCoroutine)
{
    Coroutine* coroutine = GetCoroutineFromManaged(managedCoroutine);
    if (coroutine == nullptr)
        return;
    // The object no longer carries the record, so a second release is harmless.
    if (MonoClassField* field = FirstField(mono_object_get_class(managedCoroutine)))
    {
        void* none = nullptr;
        mono_field_set_value(managedCoroutine, field, &none);
    }
    MutexLock lock(CoroutineLock());
    if (!coroutine->m_IsReferencedByManaged)
        return;
    ReleaseManagedOwnedRecord(coroutine);
    // The coroutine is still running: clearing the flag hands the freeing to CleanupCoroutine's
    // last release. At 0 that release has already happened and left the record, so it is deleted
    // here.
    if (coroutine->m_RefCount > 0)
    {
        coroutine->m_IsReferencedByManaged = false;
        return;
    }
    if (coroutine->IsInList())
    {
        ErrorString("coroutine->IsInList()");
        coroutine->RemoveFromList();
    }
    delete coroutine;
}

void InstallCoroutineSupport()
{
    // Mono binds the function by this string, so the namespace, class and method must match the
    // managed declaration exactly.
    mono_add_internal_call("NexilEngine.Coroutine::ReleaseCoroutine",
                           reinterpret_cast<const void*>(&Coroutine::ReleaseFromScript));
}
