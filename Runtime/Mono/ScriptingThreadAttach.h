#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>
#include <optional>

// Native threads (audio callbacks, platform completion handlers) attach to the
// managed runtime for the length of their calls into managed code. The main
// thread is attached by the runtime start and never uses the table.
using ScriptingThreadToken = uint64_t;

constexpr int kScriptingThreadAttachSlots = 4;

// The thread's token when it is attached afterwards; none when all slots are taken.
std::optional<ScriptingThreadToken> AttachCurrentThreadToScripting(ScriptingDomainPtr domain);
// True when the calling thread had a slot; the last detach of a thread detaches it from the runtime.
bool DetachCurrentThreadFromScripting();
// True when the calling thread may call managed code.
bool IsCurrentThreadAttachedToScripting();
// True on the thread that started the runtime.
bool IsMainScriptingThread();
// Logs "Thread is not attached to scripting runtime" (error, 0x40001).
void LogThreadNotAttached();

// Attaches the calling thread for its lifetime when it is not attached yet
// (neither the main thread nor a thread of the runtime), and detaches at the
// end when the attach gave a token.
class ScriptingThreadAttachScope
{
public:
    ScriptingThreadAttachScope();
    ~ScriptingThreadAttachScope();
    ScriptingThreadAttachScope(const ScriptingThreadAttachScope&) = delete;
    ScriptingThreadAttachScope& operator=(const ScriptingThreadAttachScope&) = delete;

    bool IsAttached() const { return m_Token.has_value() || m_AlreadyAttached; }

private:
    std::optional<ScriptingThreadToken> m_Token;
    bool m_AlreadyAttached = false;
};
