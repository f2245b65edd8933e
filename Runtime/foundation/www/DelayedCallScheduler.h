#pragma once

// What a web request needs of the delayed-call manager to let a script
// behaviour wait for it. The object model installs the manager; until then
// nothing can be scheduled.
class Object;

using DelayedFunction = void (*)(Object* object, void* userData);
using CleanupUserData = void (*)(void* userData);
// True when the call with callUserData is to be cancelled.
using ShouldCancelCall = bool (*)(void* callUserData, void* matchData);

// Bits of a delayed call's mode: the passes it may run in.
enum DelayedCallModeBits
{
    kDelayedCallFixedStepPasses = 0x01,
    kDelayedCallAfterUpdatePasses = 0x02,
    kDelayedCallStartOfFramePass = 0x04,
    kDelayedCallNotBeforeNextFrame = 0x08,
    kDelayedCallEndOfFramePass = 0x20,
};

class DelayedCallScheduler
{
public:
    virtual ~DelayedCallScheduler() = default;
    // The cleanup runs with the user data when the call is finished or cancelled.
    virtual void CallDelayed(DelayedFunction callback, Object* object, float delay, void* userData,
                             float repeatRate, CleanupUserData cleanup, int mode) = 0;
    // Removes every pending call of the object with the callback that match
    // accepts (all of them when match is null), running their cleanups.
    virtual void CancelCallDelayed(Object* object, DelayedFunction callback, ShouldCancelCall match,
                                   void* matchData) = 0;
};

// Main thread only.
void SetDelayedCallScheduler(DelayedCallScheduler* scheduler);
DelayedCallScheduler* GetDelayedCallScheduler();
