#pragma once

#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/MemoryLabel.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

// Allocation options: a caller that sets this bit accepts a null result, and a
// failed allocation then skips the out-of-memory report.
constexpr uint32_t kAllocateOptionReturnNullIfOutOfMemory = 1u;

// Alignments are rounded up to a multiple of this.
constexpr int kDefaultMemoryAlignment = 16;

class StackAllocator;
class LowLevelAllocator;
class IphoneNewLabelAllocator;
template <class ThreadAllocator>
class TLSAllocator;
template <class LowLevel>
class DynamicHeapAllocator;

// Maps every memory label to the allocator that serves it, and serves
// allocation, reallocation and release through them. There is one manager,
// built on first use in static storage together with its allocators (so that an
// allocation from any static initializer finds it) and never destroyed. Until
// the main thread's per-thread set-up creates the default allocators, and again
// after the shut-down, every request is served by the fallback heap
// "ALLOC_FALLBACK".
//
// Routing data (the label table and the allocator list) is written only by the
// main thread at start-up and shut-down; other threads read it through atomics.
// The manager takes no lock on the allocation paths: the allocators carry their
// own. Lock order: the allocation registry's mutex, then the out-of-memory
// report's mutex (held while the report is logged), then the logging's own
// locks, then any allocator's own lock; the temporary allocator's table lock is
// never held while another is taken.
class MemoryManager
{
public:
    using TemporaryAllocator = TLSAllocator<StackAllocator>;
    using FallbackAllocator = DynamicHeapAllocator<LowLevelAllocator>;

    static constexpr int kMaxAllocatorCount = 16;
    static constexpr size_t kFallbackPoolSize = 1048576;
    static constexpr size_t kMainThreadStackSize = 131072;
    static constexpr size_t kThreadStackSize = 65536;
    static constexpr size_t kOutOfMemoryTextCapacity = 30720;
    static constexpr int kOutOfMemoryLogLine = 909;
    static constexpr int kOutOfMemoryLogMode = 0x8011;
    static constexpr int kStackAllocatorLine = 812;

    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    void* Allocate(size_t size, int alignment, MemoryLabel label, uint32_t options = 0, const char* file = "",
                   int line = 0);
    // A failed reallocation answers null and leaves the old block as it was.
    void* Reallocate(void* p, size_t size, int alignment, MemoryLabel label, uint32_t options = 0,
                     const char* file = "", int line = 0);
    // A block released under another label than its own is still released by its owner.
    void Deallocate(void* p, MemoryLabel label);

    // The allocator of a label 0..85; null for any other label.
    BaseAllocator* GetAllocator(MemoryLabel label) const;
    // The allocator that handed out p, or null.
    BaseAllocator* FindOwningAllocator(const void* p);
    void DeallocateFromOwner(void* p);

    // Run by the main thread's first per-thread set-up.
    void InitializeDefaultAllocators();
    // Every engine thread runs the set-up when it starts and the clean-up when
    // its entry returns. A stack size of 0 picks the default for the thread.
    // The main thread's clean-up ends in the shut-down.
    void InitializeThreadMemory(int stackSize);
    void CleanupThreadMemory();
    // Called at the end of every frame with false and once at shut-down with true.
    void FrameMaintenance(bool cleanup);
    // Hooks around the unused-asset collector's walk of the managed heap.
    void EnterLivenessWalk() {}
    void LeaveLivenessWalk() {}

    // Prints the out-of-memory report to the console and logs it. A failure met
    // while another thread is reporting (or while this one is) is not reported.
    void OutOfMemoryError(size_t size, int alignment, MemoryLabel label, int line, const char* file);
    // Builds the text of that report into buffer without allocating (so it works
    // while memory is short). Answers the text's length; a text longer than
    // capacity - 1 is cut there.
    size_t FormatOutOfMemoryReport(char* buffer, size_t capacity, size_t size, int alignment, MemoryLabel label,
                                   int line, const char* file) const;
    void AppendMemoryOverview(std::string& text) const;

    // True while the manager routes labels (false before it is built, too).
    static bool IsInitialized();
    bool AreDefaultAllocatorsCreated() const { return m_DefaultAllocatorsCreated.load(std::memory_order_acquire); }
    // The allocator list: the default allocators in the order they were added.
    int GetAllocatorCount() const { return m_AllocatorCount.load(std::memory_order_acquire); }
    BaseAllocator* GetAllocatorAt(int index) const { return m_Allocators[index]; }
    FallbackAllocator* GetFallbackAllocator() const { return m_FallbackAllocator; }
    // The temporary allocator while the manager routes labels; null otherwise.
    TemporaryAllocator* GetTemporaryAllocator() const { return m_TemporaryAllocator.load(std::memory_order_acquire); }

    // ((alignment - 1) | 15) + 1, for an alignment of at least 1.
    static int RoundAlignment(int alignment);

private:
    friend MemoryManager& GetMemoryManager();
    MemoryManager();
    ~MemoryManager() = delete;

    MemoryLabel ValidateLabel(MemoryLabel label);
    MemoryLabel ReportUnknownLabel(MemoryLabel label);
    void* AllocateFromFallback(size_t size, int alignment);
    void* AllocateFailed(size_t size, int alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void* AllocateRouted(size_t size, int alignment, MemoryLabel label, uint32_t options, const char* file,
                         int line, MemoryLabel reportedLabel);
    void* MoveBetweenAllocators(void* p, size_t size, int alignment, MemoryLabel label, uint32_t options,
                                const char* file, int line);
    void AddAllocator(BaseAllocator* allocator);
    void Shutdown();
    template <class Sink>
    void WriteMemoryOverview(Sink& sink) const;

    std::atomic<int> m_AllocatorCount{0};
    BaseAllocator* m_Allocators[kMaxAllocatorCount] = {};
    std::atomic<bool> m_DefaultAllocatorsCreated{false};
    // Null until the default allocators exist and again after the shut-down.
    std::atomic<TemporaryAllocator*> m_TemporaryAllocator{nullptr};
    // The temporary allocator object itself, kept after the shut-down detaches it
    // so that threads still running can clean up their stack allocators.
    TemporaryAllocator* m_TemporaryAllocatorObject = nullptr;
    FallbackAllocator* m_FallbackAllocator = nullptr;
    // "IOS new_delete" answers ownership last (see FindOwningAllocator).
    std::atomic<BaseAllocator*> m_NewDeleteAllocator{nullptr};
    std::atomic<BaseAllocator*> m_LabelAllocators[kMemLabelCount];
    std::atomic<bool> m_ReportedUnknownLabel{false};
    // Guards the out-of-memory report's text buffer; taken with TryLock only.
    Mutex m_OutOfMemoryMutex;
};

// The manager, built on first call.
MemoryManager& GetMemoryManager();

// The allocation calls. File and line name the call site; they only appear in
// the out-of-memory report, and most call sites pass an empty file name.
void* MemAlloc(size_t size, MemoryLabel label, int alignment = kDefaultMemoryAlignment, const char* file = "", int line = 0);
void* MemAllocEx(size_t size, int alignment, MemoryLabel label, uint32_t options, const char* file = "", int line = 0);
void* MemRealloc(void* p, size_t size, int alignment, MemoryLabel label, uint32_t options = 0, const char* file = "",
                 int line = 0);
void MemFree(void* p, MemoryLabel label);

// Told of every allocation and reallocation request the manager serves, on the
// thread that makes it and before it is served: tests and tools count through
// it what a piece of code allocates, under which label. It must not allocate
// through the manager itself. One observer at a time.
class AllocationObserver
{
public:
    virtual void OnAllocation(MemoryLabel label, size_t size) = 0;

protected:
    ~AllocationObserver() = default;
};
// Installs the observer (null removes it) and answers the one it replaces.
AllocationObserver* SetAllocationObserver(AllocationObserver* observer);

// Per-thread memory: every engine thread runs the set-up when it starts and the
// clean-up when its entry returns. The first set-up on the main thread creates
// the default allocators; the clean-up on the main thread shuts the manager down.
// A stack size of 0 picks the default for the thread.
void InitializeThreadMemory(int stackSize = 0);
void CleanupThreadMemory();

// True: the global operator new and delete are the manager's. The manager
// calls it, which keeps the replacements linked into every program that uses
// it, also where a sanitizer runtime offers operators of its own.
bool IsGlobalOperatorNewReplaced();

// The registry of memory the manager's allocators do not hand out (graphics
// buffers and textures). A null owner records the key as its own owner.
void RegisterAllocation(const void* key, size_t size, const void* owner, const char* file, int line);
void UnregisterAllocation(const void* key);
