/*
 * Each request goes to the stack allocator that InitializeThread stored for the calling thread; a
 * thread without one gets null, false or no action. InitializeThread also publishes that allocator
 * in the shared table without a lock, and the statistics walk the table through SumOverThreads.
 * CleanupThread undoes both and then destroys the allocator. A thread must therefore run
 * InitializeThread before its first request and CleanupThread as its last step.
 */
#include "Runtime/foundation/memory/TLSAllocator.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

template <class ThreadAllocator>
thread_local ThreadAllocator* TLSAllocator<ThreadAllocator>::t_ThreadAllocator = nullptr;

template <class ThreadAllocator>
std::atomic<int> TLSAllocator<ThreadAllocator>::s_InstanceCount{0};

template <class ThreadAllocator>
TLSAllocator<ThreadAllocator>::TLSAllocator(const char* name) : BaseAllocator(name)
{
    // fetch_add returns the count before the addition, so the first instance sees 0 and a second
    // sees 1. The error is only logged and construction goes on, with both instances sharing the
    // same static thread pointer.
    if (s_InstanceCount.fetch_add(1, std::memory_order_relaxed) != 0)
        LogString("Only one instance of the TLS allocator is allowed because of TLS implementation", 0, "",
                  kSecondInstanceErrorLine, kLogModeError);
    for (auto& slot : m_ThreadTable)
        slot.store(nullptr, std::memory_order_relaxed);
}

template <class ThreadAllocator>
TLSAllocator<ThreadAllocator>::~TLSAllocator()
{
    s_InstanceCount.fetch_sub(1, std::memory_order_relaxed);
}

template <class ThreadAllocator>
bool TLSAllocator<ThreadAllocator>::IsUsableOnThisThread() const
{
    return t_ThreadAllocator != nullptr;
}

template <class ThreadAllocator>
ThreadAllocator* TLSAllocator<ThreadAllocator>::GetThreadAllocator() const
{
    return t_ThreadAllocator;
}

template <class ThreadAllocator>
void* TLSAllocator<ThreadAllocator>::Allocate(size_t size, int alignment)
{
    ThreadAllocator* allocator = t_ThreadAllocator;
    return allocator ? allocator->Allocate(size, alignment) : nullptr;
}

template <class ThreadAllocator>
void* TLSAllocator<ThreadAllocator>::Reallocate(void* p, size_t size, int alignment)
{
    ThreadAllocator* allocator = t_ThreadAllocator;
    // A block from another thread's stack is refused with null and left as it was.
    if (!allocator || !allocator->OwnsPointer(p))
        return nullptr;
    return allocator->Reallocate(p, size, alignment);
}

template <class ThreadAllocator>
void TLSAllocator<ThreadAllocator>::Deallocate(void* p)
{
    // Ownership is not checked here, unlike in TryDeallocate: p must come from the calling
    // thread's allocator.
    if (ThreadAllocator* allocator = t_ThreadAllocator)
        allocator->Deallocate(p);
}

template <class ThreadAllocator>
bool TLSAllocator<ThreadAllocator>::TryDeallocate(void* p)
{
    ThreadAllocator* allocator = t_ThreadAllocator;
    if (!allocator || !allocator->OwnsPointer(p))
        return false;
    allocator->Deallocate(p);
    return true;
}

template <class ThreadAllocator>
bool TLSAllocator<ThreadAllocator>::OwnsPointer(const void* p)
{
    ThreadAllocator* allocator = t_ThreadAllocator;
    return allocator && allocator->OwnsPointer(p);
}

template <class ThreadAllocator>
template <class Function>
size_t TLSAllocator<ThreadAllocator>::SumOverThreads(Function function) const
{
    MutexLock lock(m_TableMutex);
    size_t sum = 0;
    for (const auto& slot : m_ThreadTable)
    {
        // The acquire load pairs with the compare-and-swap in InitializeThread, which does not
        // take the mutex: a pointer seen here leads to a fully built allocator.
        if (const ThreadAllocator* allocator = slot.load(std::memory_order_acquire))
            sum += function(*allocator);
    }
    return sum;
}

template <class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetAllocatedBytes() const
{
    return SumOverThreads([](const ThreadAllocator& allocator) { return allocator.GetAllocatedBytes(); });
}

template <class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetUsedBytesWithOverhead() const
{
    return SumOverThreads([](const ThreadAllocator& allocator) { return allocator.GetUsedBytesWithOverhead(); });
}

template <class ThreadAllocator>
size_t TLSAllocator<ThreadAllocator>::GetReservedBytes() const
{
    return SumOverThreads([](const ThreadAllocator& allocator) { return allocator.GetReservedBytes(); });
}

template <class ThreadAllocator>
int TLSAllocator<ThreadAllocator>::GetRecordedThreadCount() const
{
    return static_cast<int>(SumOverThreads([](const ThreadAllocator&) { return size_t(1); }));
}

template <class ThreadAllocator>
bool TLSAllocator<ThreadAllocator>::IsInsideAnyThreadBlock(const void* p) const
{
    // Each block test counts as 0 or 1, so a nonzero sum means at least one block holds p.
    return SumOverThreads([p](const ThreadAllocator& allocator) { return size_t(allocator.IsInsideBlock(p)); }) != 0;
}

// A thread beyond the 128 recorded ones keeps a working stack allocator; it is
// only missing from the statistics.
template <class ThreadAllocator>
void TLSAllocator<ThreadAllocator>::InitializeThread(BaseAllocator* threadAllocator)
{
    ThreadAllocator* allocator = static_cast<ThreadAllocator*>(threadAllocator);
    // Set before a slot is sought, so the thread can allocate even when the table is full.
    t_ThreadAllocator = allocator;
    for (auto& slot : m_ThreadTable)
    {
        // Reset for every slot, because a failed exchange overwrites it with the pointer found
        // there.
        ThreadAllocator* expected = nullptr;
        if (slot.compare_exchange_strong(expected, allocator, std::memory_order_acq_rel, std::memory_order_relaxed))
            return;
    }
}

template <class ThreadAllocator>
void TLSAllocator<ThreadAllocator>::CleanupThread()
{
    ThreadAllocator* allocator = t_ThreadAllocator;
    if (!allocator)
        return;
    t_ThreadAllocator = nullptr;
    {
        // Once the slot is cleared under this lock, no statistics call can still hold the pointer,
        // so the destruction below can run after the lock is released.
        MutexLock lock(m_TableMutex);
        for (auto& slot : m_ThreadTable)
        {
            if (slot.load(std::memory_order_relaxed) == allocator)
            {
                slot.store(nullptr, std::memory_order_release);
                break;
            }
        }
    }
    allocator->~ThreadAllocator();
    MemFree(allocator, kMemManager);
}

// The member definitions are visible only here, so another allocator type needs its own
// instantiation line.
template class TLSAllocator<StackAllocator>;
