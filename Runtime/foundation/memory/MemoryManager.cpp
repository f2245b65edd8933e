#include "Runtime/foundation/memory/MemoryManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/DynamicHeapAllocator.h"
#include "Runtime/foundation/memory/IphoneNewLabelAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/foundation/memory/TLSAllocator.h"
#include "Runtime/foundation/memory/ThreadCachedAllocator.h"
#include "Runtime/foundation/threads/Thread.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

#if NEXIL_SYSTEM_MALLOC
constexpr bool kRouteEverythingToSystemHeap = true;
#else
constexpr bool kRouteEverythingToSystemHeap = false;
#endif

namespace
{
// The header heap behind a cache of small blocks on every thread.
using DefaultAllocator = ThreadCachedAllocator;

constexpr int kDefaultAllocatorCount = 4;
constexpr int kUnknownLabelErrorLine = 0;
constexpr int kForeignTemporaryBlockErrorLine = 0;

// The manager and the allocators it creates cannot come from the allocators
// they implement: they are placed here, constructed on first use and never
// destroyed, so no static constructor or destructor of any translation unit
// runs before or after them.
struct StaticAllocatorStorage
{
    alignas(MemoryManager) unsigned char manager[sizeof(MemoryManager)];
    alignas(MemoryManager::FallbackAllocator) unsigned char fallback[sizeof(MemoryManager::FallbackAllocator)];
    alignas(MemoryManager::TemporaryAllocator) unsigned char temporary[sizeof(MemoryManager::TemporaryAllocator)];
    alignas(DefaultAllocator) unsigned char defaults[kDefaultAllocatorCount][sizeof(DefaultAllocator)];
    alignas(IphoneNewLabelAllocator) unsigned char newDelete[sizeof(IphoneNewLabelAllocator)];
};
StaticAllocatorStorage s_Storage;

// The default allocators by label, beside the manager's label table: the
// common small requests and releases take their inline paths without a
// virtual call. Written with the label table (start-up and shut-down), null
// where a label goes elsewhere.
std::atomic<ThreadCachedAllocator*> s_CachedAllocators[kMemLabelCount];

// What every request reads first. Outside the manager, so that the common
// paths read it without first making sure the manager is built, and on a
// line of its own, so that no other variable's writes move the line between
// the threads that read it. Written only at start-up and shut-down (the
// observer, while a test or tool counts).
struct alignas(64) RequestGate
{
    // True while the manager routes labels.
    std::atomic<bool> routing{false};
    // Null but while a test or tool counts allocations.
    std::atomic<AllocationObserver*> observer{nullptr};
};
constinit RequestGate s_Gate;

[[gnu::noinline]] void NotifyAllocation(AllocationObserver& observer, MemoryLabel label, size_t size)
{
    observer.OnAllocation(label, size);
}

// The out-of-memory report's text: static, so that building it needs no memory
// from a heap that has just failed. Guarded by MemoryManager::m_OutOfMemoryMutex.
char s_OutOfMemoryText[MemoryManager::kOutOfMemoryTextCapacity];
// Set while this thread builds and logs the report: a failure inside logging
// must not overwrite the text being logged.
thread_local bool t_ReportingOutOfMemory = false;

// Appends printf-style text to a fixed buffer, cutting what does not fit.
class FixedTextBuffer
{
public:
    FixedTextBuffer(char* buffer, size_t capacity) : m_Buffer(buffer), m_Capacity(capacity)
    {
        if (m_Capacity != 0)
            m_Buffer[0] = '\0';
    }

    __attribute__((format(printf, 2, 3))) void Format(const char* format, ...)
    {
        if (m_Length + 1 >= m_Capacity)
            return;
        va_list arguments;
        va_start(arguments, format);
        const int written = std::vsnprintf(m_Buffer + m_Length, m_Capacity - m_Length, format, arguments);
        va_end(arguments);
        if (written > 0)
            m_Length = std::min(m_Length + static_cast<size_t>(written), m_Capacity - 1);
    }

    size_t GetLength() const { return m_Length; }

private:
    char* m_Buffer;
    size_t m_Capacity;
    size_t m_Length = 0;
};

class StringTextSink
{
public:
    explicit StringTextSink(std::string& text) : m_Text(text) {}

    __attribute__((format(printf, 2, 3))) void Format(const char* format, ...)
    {
        char line[512];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(line, sizeof(line), format, arguments);
        va_end(arguments);
        m_Text += line;
    }

private:
    std::string& m_Text;
};

[[maybe_unused]] size_t NextPowerOfTwo(size_t value)
{
    size_t power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

// The plain system heap for every label (sanitizer and valgrind runs).
[[maybe_unused]] void* SystemHeapAllocate(size_t size, int alignment)
{
    if (alignment <= kDefaultMemoryAlignment)
        return std::malloc(size == 0 ? 1 : size);
    void* p = nullptr;
    return posix_memalign(&p, NextPowerOfTwo(static_cast<size_t>(alignment)), size) == 0 ? p : nullptr;
}

[[maybe_unused]] void* SystemHeapReallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return SystemHeapAllocate(size, alignment);
    if (alignment <= kDefaultMemoryAlignment)
        return std::realloc(p, size == 0 ? 1 : size);
    void* moved = SystemHeapAllocate(size, alignment);
    if (moved)
    {
        std::memcpy(moved, p, std::min(size, malloc_usable_size(p)));
        std::free(p);
    }
    return moved;
}
}

bool MemoryManager::IsInitialized()
{
    return s_Gate.routing.load(std::memory_order_acquire);
}

MemoryManager& GetMemoryManager()
{
    // The guard of a function-local static neither allocates nor registers a destructor here.
    static MemoryManager* const manager = new (s_Storage.manager) MemoryManager();
    return *manager;
}

MemoryManager::MemoryManager()
{
    static_cast<void>(IsGlobalOperatorNewReplaced());
    m_FallbackAllocator = new (s_Storage.fallback) FallbackAllocator(kFallbackPoolSize, 0, true, "ALLOC_FALLBACK");
    for (auto& entry : m_LabelAllocators)
        entry.store(m_FallbackAllocator, std::memory_order_relaxed);
}

int MemoryManager::RoundAlignment(int alignment)
{
    alignment = std::max(alignment, 1);
    return ((alignment - 1) | (kDefaultMemoryAlignment - 1)) + 1;
}

void MemoryManager::AddAllocator(BaseAllocator* allocator)
{
    const int count = m_AllocatorCount.load(std::memory_order_relaxed);
    m_Allocators[count] = allocator;
    m_AllocatorCount.store(count + 1, std::memory_order_release);
}

void MemoryManager::InitializeDefaultAllocators()
{
    if (AreDefaultAllocatorsCreated())
        return;
    m_TemporaryAllocatorObject = new (s_Storage.temporary) TemporaryAllocator("ALLOC_TEMP_THREAD");
    m_TemporaryAllocator.store(m_TemporaryAllocatorObject, std::memory_order_release);

    BaseAllocator* defaultAllocator = new (s_Storage.defaults[0]) DefaultAllocator("ALLOC_DEFAULT");
    AddAllocator(defaultAllocator);
    for (auto& entry : m_LabelAllocators)
        entry.store(defaultAllocator, std::memory_order_relaxed);
    m_LabelAllocators[kMemTempAlloc].store(m_TemporaryAllocatorObject, std::memory_order_relaxed);
    m_LabelAllocators[kMemStaticString].store(m_FallbackAllocator, std::memory_order_relaxed);

    BaseAllocator* newDelete = new (s_Storage.newDelete) IphoneNewLabelAllocator("IOS new_delete");
    AddAllocator(newDelete);
    m_LabelAllocators[kMemNewDelete].store(newDelete, std::memory_order_relaxed);
    m_NewDeleteAllocator.store(newDelete, std::memory_order_release);

    BaseAllocator* gameObject = new (s_Storage.defaults[1]) DefaultAllocator("ALLOC_GAMEOBJECT");
    BaseAllocator* gfx = new (s_Storage.defaults[2]) DefaultAllocator("ALLOC_GFX");
    BaseAllocator* profiler = new (s_Storage.defaults[3]) DefaultAllocator("ALLOC_PROFILER");
    AddAllocator(gameObject);
    AddAllocator(gfx);
    AddAllocator(profiler);

    for (MemoryLabel label : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                              kMemBatchedGeometry, kMemTexture})
        m_LabelAllocators[label].store(gfx, std::memory_order_relaxed);
    m_LabelAllocators[kMemBaseObject].store(gameObject, std::memory_order_relaxed);
    for (MemoryLabel label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        m_LabelAllocators[label].store(profiler, std::memory_order_relaxed);

    for (int label = 0; label < kMemLabelCount; ++label)
    {
        BaseAllocator* allocator = m_LabelAllocators[label].load(std::memory_order_relaxed);
        ThreadCachedAllocator* cached = nullptr;
        for (int i = 0; i < kDefaultAllocatorCount; ++i)
        {
            if (allocator == reinterpret_cast<BaseAllocator*>(s_Storage.defaults[i]))
                cached = static_cast<ThreadCachedAllocator*>(allocator);
        }
        s_CachedAllocators[label].store(cached, std::memory_order_relaxed);
    }

    m_DefaultAllocatorsCreated.store(true, std::memory_order_release);
    s_Gate.routing.store(true, std::memory_order_release);
}

void MemoryManager::Shutdown()
{
    // Routing goes back to the fallback before any allocator is torn down.
    s_Gate.routing.store(false, std::memory_order_release);
    m_TemporaryAllocator.store(nullptr, std::memory_order_release);
    for (auto& entry : m_LabelAllocators)
        entry.store(m_FallbackAllocator, std::memory_order_relaxed);
    for (auto& entry : s_CachedAllocators)
        entry.store(nullptr, std::memory_order_relaxed);
    m_NewDeleteAllocator.store(nullptr, std::memory_order_release);
    const int count = m_AllocatorCount.exchange(0, std::memory_order_acq_rel);
    for (int i = count - 1; i >= 0; --i)
    {
        m_Allocators[i]->~BaseAllocator();
        m_Allocators[i] = nullptr;
    }
}

MemoryLabel MemoryManager::ValidateLabel(MemoryLabel label)
{
    if (static_cast<unsigned>(label) < static_cast<unsigned>(kMemLabelCount)) [[likely]]
        return label;
    return ReportUnknownLabel(label);
}

// The rare paths stay out of line, so that the common ones keep a small frame.
[[gnu::noinline]] MemoryLabel MemoryManager::ReportUnknownLabel(MemoryLabel label)
{
    if (!m_ReportedUnknownLabel.exchange(true, std::memory_order_relaxed))
    {
        char message[128];
        std::snprintf(message, sizeof(message), "Memory label %d is not a known memory label; it is served as Default",
                      static_cast<int>(label));
        LogString(message, 0, "", kUnknownLabelErrorLine, kLogModeError);
    }
    return kMemDefault;
}

BaseAllocator* MemoryManager::GetAllocator(MemoryLabel label) const
{
    if (static_cast<unsigned>(label) >= static_cast<unsigned>(kMemLabelCount))
        return nullptr;
    return m_LabelAllocators[label].load(std::memory_order_relaxed);
}

void* MemoryManager::Allocate(size_t size, int alignment, MemoryLabel label, uint32_t options, const char* file,
                              int line)
{
    if (AllocationObserver* observer = s_Gate.observer.load(std::memory_order_relaxed)) [[unlikely]]
        NotifyAllocation(*observer, label, size);
    alignment = RoundAlignment(alignment);
    if constexpr (kRouteEverythingToSystemHeap)
    {
        void* p = SystemHeapAllocate(size, alignment);
        if (!p && (options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
            OutOfMemoryError(size, alignment, label, line, file);
        return p;
    }
    if (!IsInitialized()) [[unlikely]]
        return AllocateFromFallback(size, alignment);
    // The common case, a known label other than the temporary one, keeps no
    // more than it needs across the allocator's call.
    if (static_cast<unsigned>(label) < static_cast<unsigned>(kMemLabelCount) && label != kMemTempAlloc) [[likely]]
    {
        if (ThreadCachedAllocator::ThreadCache* cache = thread_cached_heap::t_LabelCaches[label]) [[likely]]
        {
            if (alignment <= thread_cached_heap::kSmallAlignment)
            {
                if (void* p = ThreadCachedAllocator::AllocateFromThreadCache(*cache, size)) [[likely]]
                    return p;
            }
        }
        else if (ThreadCachedAllocator* cached = s_CachedAllocators[label].load(std::memory_order_relaxed))
        {
            thread_cached_heap::t_LabelCaches[label] = cached->GetThreadCache();
            if (void* p = cached->AllocateCached(size, alignment))
                return p;
        }
        if (void* p = m_LabelAllocators[label].load(std::memory_order_relaxed)->Allocate(size, alignment)) [[likely]]
            return p;
        return AllocateFailed(size, alignment, label, options, file, line);
    }
    return AllocateRouted(size, alignment, ValidateLabel(label), options, file, line, label);
}

[[gnu::noinline]] void* MemoryManager::AllocateFailed(size_t size, int alignment, MemoryLabel label, uint32_t options,
                                                      const char* file, int line)
{
    if ((options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
        OutOfMemoryError(size, alignment, label, line, file);
    return nullptr;
}

[[gnu::noinline]] void* MemoryManager::AllocateFromFallback(size_t size, int alignment)
{
    return m_FallbackAllocator->Allocate(size, alignment);
}

// The label is valid and the alignment rounded.
void* MemoryManager::AllocateRouted(size_t size, int alignment, MemoryLabel label, uint32_t options,
                                    const char* file, int line, MemoryLabel reportedLabel)
{
    if (label == kMemTempAlloc)
    {
        if (TemporaryAllocator* temporary = GetTemporaryAllocator())
        {
            if (void* p = temporary->Allocate(size, alignment))
                return p;
        }
        label = kMemDefault;
    }
    void* p = m_LabelAllocators[label].load(std::memory_order_relaxed)->Allocate(size, alignment);
    if (p || (options & kAllocateOptionReturnNullIfOutOfMemory) != 0) [[likely]]
        return p;
    OutOfMemoryError(size, alignment, reportedLabel, line, file);
    return nullptr;
}

void MemoryManager::Deallocate(void* p, MemoryLabel label)
{
    if (!p)
        return;
    if constexpr (kRouteEverythingToSystemHeap)
    {
        std::free(p);
        return;
    }
    if (!IsInitialized())
    {
        DeallocateFromOwner(p);
        return;
    }
    label = ValidateLabel(label);
    if (ThreadCachedAllocator::ThreadCache* cache = thread_cached_heap::t_LabelCaches[label]) [[likely]]
    {
        if (ThreadCachedAllocator::FreeToThreadCache(*cache, p)) [[likely]]
            return;
    }
    else if (ThreadCachedAllocator* cached = s_CachedAllocators[label].load(std::memory_order_relaxed))
    {
        if (cached->FreeCached(p))
            return;
    }
    BaseAllocator* allocator =
        label == kMemTempAlloc ? GetTemporaryAllocator() : m_LabelAllocators[label].load(std::memory_order_relaxed);
    if (allocator && allocator->TryDeallocate(p))
        return;
    DeallocateFromOwner(p);
}

BaseAllocator* MemoryManager::FindOwningAllocator(const void* p)
{
    if (!p)
        return nullptr;
    if (TemporaryAllocator* temporary = GetTemporaryAllocator(); temporary && temporary->OwnsPointer(p))
        return temporary;
    // The system-heap allocator may only claim what no other heap owns, so it is asked last.
    BaseAllocator* newDelete = m_NewDeleteAllocator.load(std::memory_order_acquire);
    const int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        if (allocator == newDelete || !allocator->IsUsableOnThisThread())
            continue;
        if (allocator->OwnsPointer(p))
            return allocator;
    }
    if (m_FallbackAllocator->OwnsPointer(p))
        return m_FallbackAllocator;
    if (newDelete && newDelete->OwnsPointer(p))
        return newDelete;
    return nullptr;
}

[[gnu::noinline]] void MemoryManager::DeallocateFromOwner(void* p)
{
    if (!p)
        return;
    if (BaseAllocator* owner = FindOwningAllocator(p))
    {
        owner->Deallocate(p);
        return;
    }
    // Before the default allocators exist and after the shut-down an unknown
    // block is left alone; while routing, it belongs to the system heap.
    if (!IsInitialized())
        return;
    // A block inside another thread's stack allocator is not a system-heap block:
    // handing it to free would corrupt the heap, and that thread alone may release it.
    if (m_TemporaryAllocatorObject && m_TemporaryAllocatorObject->IsInsideAnyThreadBlock(p))
    {
        LogString("Temporary memory can only be released by the thread that allocated it", 0, "",
                  kForeignTemporaryBlockErrorLine, kLogModeError);
        return;
    }
    std::free(p);
}

void* MemoryManager::Reallocate(void* p, size_t size, int alignment, MemoryLabel label, uint32_t options,
                                const char* file, int line)
{
    if (!p)
        return Allocate(size, alignment, label, options, file, line);
    if (AllocationObserver* observer = s_Gate.observer.load(std::memory_order_relaxed)) [[unlikely]]
        NotifyAllocation(*observer, label, size);
    alignment = RoundAlignment(alignment);
    if constexpr (kRouteEverythingToSystemHeap)
    {
        void* moved = SystemHeapReallocate(p, size, alignment);
        if (!moved && (options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
            OutOfMemoryError(size, alignment, label, line, file);
        return moved;
    }
    if (!IsInitialized())
        return m_FallbackAllocator->Reallocate(p, size, alignment);

    const MemoryLabel reportedLabel = label;
    label = ValidateLabel(label);
    if (label == kMemTempAlloc)
    {
        if (TemporaryAllocator* temporary = GetTemporaryAllocator())
        {
            if (void* moved = temporary->Reallocate(p, size, alignment))
                return moved;
        }
        label = kMemDefault;
    }
    BaseAllocator* allocator = m_LabelAllocators[label].load(std::memory_order_relaxed);
    if (allocator->OwnsPointer(p))
    {
        void* moved = allocator->Reallocate(p, size, alignment);
        if (!moved && (options & kAllocateOptionReturnNullIfOutOfMemory) == 0)
            OutOfMemoryError(size, alignment, reportedLabel, line, file);
        return moved;
    }
    return MoveBetweenAllocators(p, size, alignment, label, options, file, line);
}

// The block belongs to another allocator than the label's: a new block under the
// label receives the kept bytes and the old one goes back to its owner.
void* MemoryManager::MoveBetweenAllocators(void* p, size_t size, int alignment, MemoryLabel label, uint32_t options,
                                           const char* file, int line)
{
    BaseAllocator* owner = FindOwningAllocator(p);
    size_t oldSize;
    if (owner)
        oldSize = owner->GetBlockSize(p);
    else if (m_TemporaryAllocatorObject && m_TemporaryAllocatorObject->IsInsideAnyThreadBlock(p))
        return nullptr;
    else
        oldSize = malloc_usable_size(p); // no heap of ours owns it: a system-heap block
    void* moved = AllocateRouted(size, alignment, label, options, file, line, label);
    if (!moved)
        return nullptr;
    std::memcpy(moved, p, std::min(oldSize, size));
    if (owner)
        owner->Deallocate(p);
    else
        std::free(p);
    return moved;
}

void MemoryManager::InitializeThreadMemory(int stackSize)
{
    size_t blockSize = kThreadStackSize;
    if (Thread::CurrentThreadIsMainThread() && !AreDefaultAllocatorsCreated())
    {
        InitializeDefaultAllocators();
        blockSize = kMainThreadStackSize;
    }
    if (stackSize > 0)
        blockSize = static_cast<size_t>(stackSize);
    // Before the main thread's set-up there is no temporary allocator to join:
    // such a thread's temporary requests go to the label Default.
    TemporaryAllocator* temporary = m_TemporaryAllocatorObject;
    if (!temporary)
        return;
    void* memory = Allocate(sizeof(StackAllocator), kDefaultMemoryAlignment, kMemManager, 0, "", kStackAllocatorLine);
    if (!memory)
        return;
    temporary->InitializeThread(new (memory) StackAllocator(blockSize, "ALLOC_TEMP_THREAD"));
}

void MemoryManager::CleanupThreadMemory()
{
    const int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
        m_Allocators[i]->CleanupThread();
    if (m_TemporaryAllocatorObject)
        m_TemporaryAllocatorObject->CleanupThread();
    if (Thread::CurrentThreadIsMainThread())
        Shutdown();
}

void MemoryManager::FrameMaintenance(bool cleanup)
{
    if (TemporaryAllocator* temporary = GetTemporaryAllocator())
        temporary->FrameMaintenance(cleanup);
    const int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
        m_Allocators[i]->FrameMaintenance(cleanup);
}

template <class Sink>
void MemoryManager::WriteMemoryOverview(Sink& sink) const
{
    sink.Format("Memory overview\n\n");
    const int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
    {
        const BaseAllocator* allocator = m_Allocators[i];
        sink.Format("\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                    allocator->GetAllocatedBytes(), allocator->GetPeakAllocatedBytes(), allocator->GetReservedBytes());
    }
}

void MemoryManager::AppendMemoryOverview(std::string& text) const
{
    StringTextSink sink(text);
    WriteMemoryOverview(sink);
}

size_t MemoryManager::FormatOutOfMemoryReport(char* buffer, size_t capacity, size_t size, int alignment,
                                              MemoryLabel label, int line, const char* file) const
{
    FixedTextBuffer text(buffer, capacity);
    text.Format("Could not allocate memory: System out of memory!\n");
    text.Format("Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size, RoundAlignment(alignment),
                GetMemoryLabelName(label));
    text.Format("Allocation happend at: Line:%d in %s\n", line, file ? file : "");
    WriteMemoryOverview(text);
    return text.GetLength();
}

[[gnu::noinline]] void MemoryManager::OutOfMemoryError(size_t size, int alignment, MemoryLabel label, int line,
                                                        const char* file)
{
    if (t_ReportingOutOfMemory)
        return;
    // While another thread reports, this failure is not reported again: waiting
    // here could deadlock with a logging lock held by that thread.
    if (!m_OutOfMemoryMutex.TryLock())
        return;
    t_ReportingOutOfMemory = true;
    FormatOutOfMemoryReport(s_OutOfMemoryText, sizeof(s_OutOfMemoryText), size, alignment, label, line, file);
    PrintConsole("%s", s_OutOfMemoryText);
    LogString(s_OutOfMemoryText, 0, "", kOutOfMemoryLogLine, kOutOfMemoryLogMode, 0);
    t_ReportingOutOfMemory = false;
    m_OutOfMemoryMutex.Unlock();
}

namespace
{
// The common request, a small block under a label whose heap this thread
// already has a cache of, straight from that cache; null sends the request
// the whole way. It reads nothing of the manager itself (which may not be
// built yet), so the entries below keep no registers on this path.
[[gnu::always_inline]] inline void* AllocateFromLabelCache(size_t size, int alignment, MemoryLabel label)
{
    if constexpr (kRouteEverythingToSystemHeap)
        return nullptr;
    // An observed request takes the whole way, where the observer is told of it.
    if (alignment > thread_cached_heap::kSmallAlignment ||
        static_cast<unsigned>(label) >= static_cast<unsigned>(kMemLabelCount) || !MemoryManager::IsInitialized() ||
        s_Gate.observer.load(std::memory_order_relaxed) != nullptr)
        return nullptr;
    ThreadCachedAllocator::ThreadCache* cache = thread_cached_heap::t_LabelCaches[label];
    return cache ? ThreadCachedAllocator::AllocateFromThreadCache(*cache, size) : nullptr;
}

[[gnu::always_inline]] inline bool FreeToLabelCache(void* p, MemoryLabel label)
{
    if constexpr (kRouteEverythingToSystemHeap)
        return false;
    if (static_cast<unsigned>(label) >= static_cast<unsigned>(kMemLabelCount) || !MemoryManager::IsInitialized())
        return false;
    ThreadCachedAllocator::ThreadCache* cache = thread_cached_heap::t_LabelCaches[label];
    return cache && ThreadCachedAllocator::FreeToThreadCache(*cache, p);
}

// The whole way, out of line with the entries' own arguments, so that they
// reach it by a jump.
[[gnu::noinline]] void* AllocateWholeWay(size_t size, MemoryLabel label, int alignment, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, 0, file, line);
}

[[gnu::noinline]] void* ReallocateWholeWay(void* p, size_t size, int alignment, MemoryLabel label, uint32_t options,
                                          const char* file, int line)
{
    return GetMemoryManager().Reallocate(p, size, alignment, label, options, file, line);
}

[[gnu::noinline]] void DeallocateWholeWay(void* p, MemoryLabel label)
{
    GetMemoryManager().Deallocate(p, label);
}
} // namespace

void* MemAlloc(size_t size, MemoryLabel label, int alignment, const char* file, int line)
{
    if (void* p = AllocateFromLabelCache(size, alignment, label)) [[likely]]
        return p;
    return AllocateWholeWay(size, label, alignment, file, line);
}

void* MemAllocEx(size_t size, int alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    return GetMemoryManager().Allocate(size, alignment, label, options, file, line);
}

void* MemRealloc(void* p, size_t size, int alignment, MemoryLabel label, uint32_t options, const char* file, int line)
{
    // No block yet (an empty array's first growth) is an allocation, served
    // as MemAlloc serves it.
    if (p == nullptr)
    {
        if (void* fresh = AllocateFromLabelCache(size, alignment, label)) [[likely]]
            return fresh;
    }
    return ReallocateWholeWay(p, size, alignment, label, options, file, line);
}

AllocationObserver* SetAllocationObserver(AllocationObserver* observer)
{
    return s_Gate.observer.exchange(observer, std::memory_order_acq_rel);
}

void MemFree(void* p, MemoryLabel label)
{
    if (FreeToLabelCache(p, label)) [[likely]]
        return;
    DeallocateWholeWay(p, label);
}

void InitializeThreadMemory(int stackSize)
{
    GetMemoryManager().InitializeThreadMemory(stackSize);
}

void CleanupThreadMemory()
{
    GetMemoryManager().CleanupThreadMemory();
}
