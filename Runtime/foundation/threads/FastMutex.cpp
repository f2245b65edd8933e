#include "Runtime/foundation/threads/FastMutex.h"

void FastMutex::Lock()
{
    if (m_LockCount.fetch_add(1, std::memory_order_seq_cst) + 1 == 1)
        return;
    // The unlocker that sees a waiter hands the lock over with one Signal.
    m_Semaphore.WaitForSignal();
}

void FastMutex::Unlock()
{
    if (m_LockCount.fetch_sub(1, std::memory_order_seq_cst) - 1 != 0)
        m_Semaphore.Signal();
}
