#include "Runtime/Mono/ScriptingThreadAttach.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <mono/metadata/threads.h>

#include <pthread.h>

const char* const kThreadNotAttachedMessage = "Thread is not attached to scripting runtime";

namespace
{
struct AttachSlot
{
    ScriptingThreadToken threadID = 0;
    MonoThread* thread = nullptr;
    int useCount = 0;
};

// Guards s_Slots; taken for each attach and detach, never while calling managed code.
Mutex& AttachMutex()
{
    static Mutex mutex;
    return mutex;
}
AttachSlot s_Slots[kScriptingThreadAttachSlots];

ScriptingThreadToken CurrentThreadToken()
{
    return static_cast<ScriptingThreadToken>(pthread_self());
}
} // namespace

std::optional<ScriptingThreadToken> AttachCurrentThreadToScripting(ScriptingDomainPtr domain)
{
    const ScriptingThreadToken self = CurrentThreadToken();
    MutexLock lock(AttachMutex());
    for (AttachSlot& slot : s_Slots)
    {
        if (slot.useCount > 0 && slot.threadID == self)
        {
            ++slot.useCount;
            return self;
        }
    }
    for (AttachSlot& slot : s_Slots)
    {
        if (slot.useCount == 0)
        {
            slot.threadID = self;
            slot.thread = mono_thread_attach(domain);
            slot.useCount = 1;
            return self;
        }
    }
    return std::nullopt;
}

bool DetachCurrentThreadFromScripting()
{
    const ScriptingThreadToken self = CurrentThreadToken();
    MutexLock lock(AttachMutex());
    for (AttachSlot& slot : s_Slots)
    {
        if (slot.useCount > 0 && slot.threadID == self)
        {
            if (--slot.useCount == 0)
            {
                mono_thread_detach(slot.thread);
                slot = AttachSlot();
            }
            return true;
        }
    }
    return false;
}

bool IsCurrentThreadAttachedToScripting()
{
    // An unattached thread has no current domain.
    return mono_domain_get() != nullptr;
}

void LogThreadNotAttached()
{
    LogString(kThreadNotAttachedMessage, 0, __FILE__, __LINE__, kLogModeScriptingThreadNotAttached);
}

ScriptingThreadAttachScope::ScriptingThreadAttachScope()
{
    // The main thread, the runtime's own threads (a script's worker) and
    // threads attached further out stay as they are: detaching a thread the
    // runtime started itself would end it under the runtime's feet.
    if (IsMainScriptingThread() || IsCurrentThreadAttachedToScripting())
    {
        m_AlreadyAttached = true;
        return;
    }
    m_Token = AttachCurrentThreadToScripting(mono_get_root_domain());
}

ScriptingThreadAttachScope::~ScriptingThreadAttachScope()
{
    if (m_Token.has_value())
        DetachCurrentThreadFromScripting();
}
