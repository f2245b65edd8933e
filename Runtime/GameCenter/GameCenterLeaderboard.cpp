/*
 * Loads leaderboard scores for a managed object and hands them back to it by calling its setter
 * methods. The native state hangs off the object's first IntPtr field as a heap-allocated
 * shared_ptr, which a load creates on first need and Dispose deletes. Load gives the service a
 * completion that owns a second reference to that state, so a result arriving after Dispose still
 * finds valid memory. DeliverScores runs on whichever thread completes, under the state's mutex,
 * and the outcome is pushed to the callback queue only once that lock is released.
 */
#include "Runtime/GameCenter/GameCenterLeaderboard.h"

#include "Runtime/GameCenter/GameCenterBridge.h"
#include "Runtime/GameCenter/GameCenterCallbackQueue.h"
#include "Runtime/GameCenter/GameCenterRecords.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <atomic>

// Owned jointly by the managed object's slot and by the completion of each load in flight, and
// destroyed when the last of them lets go.
struct GameCenterLeaderboard::State
{
    // Guards managedHandle: Dispose on the main thread, the completion on any.
    Mutex mutex;
    // Zero means that no managed object is attached any more; Dispose puts it back to zero.
    uint32_t managedHandle = 0;
    // Atomic because IsLoading reads it and Load sets it without taking the mutex.
    std::atomic<bool> loading{false};
};

namespace
{
constexpr int kUsersRangeLength = 10;

// The address of the managed object's first IntPtr instance field; null without one.
void** HandleSlot(MonoObject* leaderboard)
{
    if (leaderboard == nullptr)
        return nullptr;
    // The runtime lists only the fields this class declares itself, so an IntPtr inherited from a
    // base class is not found.
    MonoClass* klass = mono_object_get_class(leaderboard);
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) != 0)
            continue;
        if (mono_type_get_type(mono_field_get_type(field)) != MONO_TYPE_I)
            continue;
        // For a reference type the runtime's field offset already counts the object header, so it
        // is added to the object's own address.
        return reinterpret_cast<void**>(reinterpret_cast<char*>(leaderboard) + mono_field_get_offset(field));
    }
    return nullptr;
}

// The state the managed object holds, made on first need.
std::shared_ptr<GameCenterLeaderboard::State>* StateOf(MonoObject* leaderboard, bool create)
{
    void** slot = HandleSlot(leaderboard);
    if (slot == nullptr)
        return nullptr;
    // The field has room for one raw pointer, so it holds the address of a shared_ptr on the heap.
    // Null means no load has been made yet, or that Dispose has run; a later load then builds a
    // fresh state.
    auto* state = static_cast<std::shared_ptr<GameCenterLeaderboard::State>*>(*slot);
    if (state == nullptr && create)
    {
        state = new std::shared_ptr<GameCenterLeaderboard::State>(std::make_shared<GameCenterLeaderboard::State>());
        (*state)->managedHandle = NewScriptingGCHandle(leaderboard);
        // A native pointer, not a reference: no write barrier is needed.
        *slot = state;
    }
    return state;
}

// Calls a method of the target by name. A missing method or a managed exception is logged and goes
// no further, so the caller carries on with its next call.
void CallInstance(MonoObject* target, const char* methodName, void** arguments)
{
    // A parameter count of -1 matches any number, so the caller must pass as many arguments as the
    // method declares.
    MonoMethod* method = mono_class_get_method_from_name(mono_object_get_class(target), methodName, -1);
    if (method == nullptr)
    {
        ErrorString(("Couldn't call method " + std::string(methodName) + " because it wasn't found.").c_str());
        return;
    }
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, target, arguments, &exception);
    if (exception != nullptr)
        LogScriptingException(exception);
}

ScriptingClassPtr ScoreClass(MonoObject* leaderboard)
{
    // The score records live beside the leaderboard class.
    MonoClass* klass = mono_object_get_class(leaderboard);
    // Looks in the same assembly image and namespace as the leaderboard's own class.
    return mono_class_from_name(mono_class_get_image(klass), mono_class_get_namespace(klass), "GcScoreData");
}

// The boxed value for a parameter of type object, its address for a value parameter.
void* UInt32Argument(MonoObject* target, const char* methodName, uint32_t* value)
{
    // The declared parameter type decides the form, because mono_runtime_invoke takes an object
    // reference for a reference parameter but the address of the raw value for a value type. If
    // the method is missing the boxed form is returned, and CallInstance then logs the missing
    // name.
    MonoMethod* method = mono_class_get_method_from_name(mono_object_get_class(target), methodName, 1);
    MonoObject* boxed = mono_value_box(mono_domain_get(), mono_get_uint32_class(), value);
    if (method == nullptr)
        return boxed;
    void* iterator = nullptr;
    MonoType* parameter = mono_signature_get_params(mono_method_signature(method), &iterator);
    return parameter != nullptr && mono_type_get_type(parameter) == MONO_TYPE_OBJECT ? static_cast<void*>(boxed)
                                                                                     : mono_object_unbox(boxed);
}

// Hands the result to the managed leaderboard; the callback's value, or -1 for none.
int DeliverScores(GameCenterLeaderboard::State& state, const GameCenterScoreResult* result,
                  const GameCenterError* error)
{
    // Declared before the lock so that it is destroyed after it: the thread stays attached until
    // the mutex has been released.
    ScriptingThreadAttachScope attach;
    MutexLock lock(state.mutex);
    // Cleared ahead of the checks below, so a failed load or a disposed leaderboard does not stay
    // marked as loading.
    state.loading.store(false);
    MonoObject* target = GetScriptingGCHandleTarget(state.managedHandle);
    if (!attach.IsAttached() || target == nullptr)
        return -1;
    // A null result counts as a failure even without an error; the log line then carries an empty
    // description. The 0 returned is passed on to the callback.
    if (error != nullptr || result == nullptr)
    {
        PrintConsoleLog("Failed to load scores %s\n", error != nullptr ? error->description.c_str() : "");
        return 0;
    }
    const ScriptingClassPtr scoreClass = ScoreClass(target);
    for (size_t i = 0; i < result->scores.size(); ++i)
    {
        const GameCenterScore& s = result->scores[i];
        PrintConsoleLog("Nr %d: %s - %s - %s\n", int(i), s.playerID.c_str(), s.formattedValue.c_str(),
                        s.category.c_str());
    }
    // The setters run before the outcome is queued, so the object already holds its scores, range
    // and title when the callback is delivered.
    void* scoresArgument[] = {MakeScoreArray(scoreClass, result->scores)};
    CallInstance(target, "SetScores", scoresArgument);
    if (result->hasLocalPlayerScore)
    {
        const ManagedRecord local = MakeScoreRecord(scoreClass, result->localPlayerScore);
        void* localArgument[] = {local.AsArgument()};
        CallInstance(target, "SetLocalScore", localArgument);
    }
    else
    {
        PrintConsole("No local player score found\n");
    }
    // A local copy, because boxing takes a non-const address and the result is const.
    uint32_t maxRange = result->maxRange;
    void* rangeArgument[] = {UInt32Argument(target, "SetMaxRange", &maxRange)};
    CallInstance(target, "SetMaxRange", rangeArgument);
    void* titleArgument[] = {CreateScriptingStringFromStdString(result->title)};
    CallInstance(target, "SetTitle", titleArgument);
    return 1;
}

// Starts one load. Without an IntPtr field on the object it does nothing and queues no callback;
// without a service it queues the failure value 0 and never marks the object as loading.
void Load(MonoObject* leaderboard, const GameCenterScoreQuery& query)
{
    GameCenterService* service = GetGameCenterServiceForBridge();
    std::shared_ptr<GameCenterLeaderboard::State>* slot = StateOf(leaderboard, true);
    if (slot == nullptr)
        return;
    if (service == nullptr)
    {
        GetGameCenterCallbackQueue().Push("LeaderboardCallbackWrapper", 0);
        return;
    }
    // The completion captures this copy rather than the slot, since Dispose may delete the slot's
    // shared_ptr while the request is still running.
    std::shared_ptr<GameCenterLeaderboard::State> state = *slot;
    // Set before the request starts: the completion may run on another thread before LoadScores
    // returns, and setting the flag afterwards would overwrite its false and leave the object
    // loading for good.
    state->loading.store(true);
    service->LoadScores(query,
                        [state](const GameCenterScoreResult* result, const GameCenterError* error)
                        {
                            // The queue is filled after the state's lock is let go: the
                            // main thread may be delivering a callback that disposes.
                            const int outcome = DeliverScores(*state, result, error);
                            // The value -1 means the object is gone or the thread could not
                            // attach, and then no callback is queued at all.
                            if (outcome >= 0)
                                GetGameCenterCallbackQueue().Push("LeaderboardCallbackWrapper", outcome);
                        });
}

void Internal_LoadScores(MonoObject* self, MonoString* category, int from, int count, int playerScope, int timeScope)
{
    GameCenterLeaderboard::LoadScores(self, ScriptingStringToStdString(category), from, count, playerScope, timeScope);
}

void Internal_LoadScoresWithUsers(MonoObject* self, MonoString* category, int timeScope, MonoArray* userIDs)
{
    // The ids are copied into native strings here, so the request keeps no reference to the
    // managed array.
    std::vector<std::string> ids;
    for (int i = 0; i < GetScriptingArrayLength(userIDs); ++i)
        ids.push_back(ScriptingStringToStdString(reinterpret_cast<MonoString*>(GetScriptingArrayObject(userIDs, i))));
    GameCenterLeaderboard::LoadScoresWithUsers(self, ScriptingStringToStdString(category), timeScope, ids);
}

MonoBoolean Loading(MonoObject* self)
{
    return GameCenterLeaderboard::IsLoading(self) ? 1 : 0;
}

void Dispose(MonoObject* self)
{
    GameCenterLeaderboard::Dispose(self);
}
} // namespace

// Leaves the query's playerIDs empty, which is what makes it a request by scope and range.
void GameCenterLeaderboard::LoadScores(MonoObject* leaderboard, const std::string& category, int rangeStart,
                                       int rangeLength, int playerScope, int timeScope)
{
    GameCenterScoreQuery query;
    query.category = category;
    query.rangeStart = rangeStart;
    query.rangeLength = rangeLength;
    query.playerScope = playerScope;
    query.timeScope = timeScope;
    Load(leaderboard, query);
}

void GameCenterLeaderboard::LoadScoresWithUsers(MonoObject* leaderboard, const std::string& category, int timeScope,
                                                const std::vector<std::string>& userIDs)
{
    GameCenterScoreQuery query;
    query.category = category;
    query.playerIDs = userIDs;
    query.timeScope = timeScope;
    query.playerScope = 0;
    query.rangeStart = 1;
    // The length stays 10 however many ids are given, so a request for 12 users still asks for a
    // range of 10.
    query.rangeLength = kUsersRangeLength;
    Load(leaderboard, query);
}

bool GameCenterLeaderboard::IsLoading(MonoObject* leaderboard)
{
    // Passing false keeps a mere question from creating state. An object that has never loaded, or
    // has been disposed, reads as not loading.
    std::shared_ptr<State>* state = StateOf(leaderboard, false);
    return state != nullptr && (*state)->loading.load();
}

void GameCenterLeaderboard::Dispose(MonoObject* leaderboard)
{
    void** slot = HandleSlot(leaderboard);
    // A second Dispose, or one before any load, ends here.
    if (slot == nullptr || *slot == nullptr)
        return;
    auto* state = static_cast<std::shared_ptr<State>*>(*slot);
    {
        // Waits for a delivery in progress, so the handle is not freed while DeliverScores is
        // using its target. The inner block ends the lock before the delete below, which may
        // destroy the state and this mutex with it.
        MutexLock lock((*state)->mutex);
        FreeScriptingGCHandle((*state)->managedHandle);
        (*state)->managedHandle = 0;
    }
    // Drops only the slot's reference; a pending completion keeps the state alive and finds the
    // handle at zero.
    delete state;
    *slot = nullptr;
}

void RegisterGameCenterLeaderboardInternalCalls()
{
    // The runtime finds these by namespace, class and method name, so the text must match the
    // managed declarations exactly. The casts drop the type check, so each function's parameters
    // must be kept in step with them by hand.
    AddInternalCall("NexilEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores",
                    reinterpret_cast<const void*>(&Internal_LoadScores));
    AddInternalCall("NexilEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers",
                    reinterpret_cast<const void*>(&Internal_LoadScoresWithUsers));
    AddInternalCall("NexilEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading",
                    reinterpret_cast<const void*>(&Loading));
    AddInternalCall("NexilEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose",
                    reinterpret_cast<const void*>(&Dispose));
}
