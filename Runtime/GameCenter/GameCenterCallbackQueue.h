#pragma once

#include "Runtime/foundation/threads/Mutex.h"

#include <cstdint>
#include <deque>

// Callbacks to GameCenterPlatform that completion threads leave for the main
// thread: the player loop delivers the oldest one per frame.
class GameCenterCallbackQueue
{
public:
    // The value that calls the method without an argument.
    static constexpr int32_t kNoArgument = -1000;

    // Any thread. The name must be a constant text.
    void Push(const char* methodName, int32_t value);
    // Main thread: calls the oldest entry's method and removes it; false when
    // the queue was empty. The lock is held during the call, so a callback
    // must never wait for a completion thread.
    bool DeliverOne();
    size_t GetCount();
    // Drops every entry undelivered (process end, tests).
    void Clear();

    using Caller = void (*)(const char* methodName, int32_t value);
    // Default: the static method of GameCenterPlatform.
    void SetCaller(Caller caller) { m_Caller = caller; }

private:
    struct Entry
    {
        const char* methodName;
        int32_t value;
    };

    // Guards m_Entries.
    Mutex m_Mutex;
    std::deque<Entry> m_Entries;
    Caller m_Caller = nullptr;
};

GameCenterCallbackQueue& GetGameCenterCallbackQueue();
// The player loop's per-frame step.
void DeliverGameCenterCallback();
