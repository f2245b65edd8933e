#pragma once

#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>

// The one allocator object the memory manager sees for the label TempAlloc
// ("ALLOC_TEMP_THREAD"): it forwards each request to the calling thread's stack
// allocator, kept in a thread-local variable. The variable is a plain pointer
// (no destructor runs at thread or process exit), so threads of other runtimes
// that outlive the engine's shut-down never touch a torn-down key.
//
// The thread table records the stack allocators of up to 128 threads for the
// statistics. A thread claims a slot with compare-and-swap; a slot is cleared,
// and its allocator destroyed, only under m_TableMutex, which the statistics
// hold while they read the table.
template <class ThreadAllocator>
class TLSAllocator final : public BaseAllocator
{
public:
    static constexpr int kMaxThreadCount = 128;
    static constexpr int kSecondInstanceErrorLine = 18;

    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    // False when the calling thread has no stack allocator or it does not own p.
    bool TryDeallocate(void* p) override;
    bool OwnsPointer(const void* p) override;
    bool IsUsableOnThisThread() const override;
    bool VerifyHeap() override { return true; }

    // Sums over the stack allocators of the thread table.
    size_t GetAllocatedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetReservedBytes() const override;
    size_t GetBlockSize(const void* p) const override { return ThreadAllocator::SizeOfBlock(p); }

    void InitializeThread(BaseAllocator* threadAllocator) override;
    void CleanupThread() override;
    void FrameMaintenance(bool) override {}

    // The calling thread's stack allocator, or null.
    ThreadAllocator* GetThreadAllocator() const;
    int GetRecordedThreadCount() const;
    // Whether p lies in the block of any recorded thread's stack allocator.
    bool IsInsideAnyThreadBlock(const void* p) const;

private:
    template <class Function>
    size_t SumOverThreads(Function function) const;

    static thread_local ThreadAllocator* t_ThreadAllocator;
    static std::atomic<int> s_InstanceCount;

    std::atomic<ThreadAllocator*> m_ThreadTable[kMaxThreadCount];
    mutable Mutex m_TableMutex;
};

extern template class TLSAllocator<StackAllocator>;
