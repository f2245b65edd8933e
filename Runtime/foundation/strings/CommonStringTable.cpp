/*
 * Keeps one process-wide array of heap copies of a few fixed texts and hands out pointers into it.
 * Every lookup goes through one accessor that builds the array on first use, so static objects may
 * ask before the start-up record has run. That record merely forces the build early, and its
 * cleanup detaches the array from the global pointer before freeing it. A lookup after the cleanup
 * would build a new array.
 */
#include "Runtime/foundation/strings/CommonStringTable.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"

#include <atomic>
#include <cstring>
#include <new>

namespace
{
// Entry 0 must stay the empty text: ConstantString's default value.
constexpr const char* kCommonStrings[] = {"", "TextMesh"};

using CommonStringArray = dynamic_array<const char*>;

// Published once built; readers on any thread see a complete table. Replaced
// only by start-up and clean-up on the main thread.
std::atomic<CommonStringArray*> g_CommonStrings{nullptr};

CommonStringArray* CreateCommonStringArray()
{
    void* memory = MemAlloc(sizeof(CommonStringArray), kMemString);
    CommonStringArray* table = new (memory) CommonStringArray(kMemDynamicArray);
    table->reserve(std::size(kCommonStrings));
    for (const char* text : kCommonStrings)
    {
        const size_t size = std::strlen(text) + 1;
        // The address must have bit 0 clear: ConstantString stores it unchanged as its word and
        // reads that bit as the mark of an owned copy.
        char* copy = static_cast<char*>(MemAlloc(size, kMemStaticString));
        std::memcpy(copy, text, size);
        table->push_back(copy);
    }
    return table;
}

void DestroyCommonStringArray(CommonStringArray* table)
{
    // The texts are freed first, while the array still lists them. The array was made with
    // placement new, so its destructor is called by hand before its block is freed.
    for (const char* text : *table)
        MemFree(const_cast<char*>(text), kMemStaticString);
    table->~CommonStringArray();
    MemFree(table, kMemString);
}

const CommonStringArray& GetCommonStringArray()
{
    CommonStringArray* table = g_CommonStrings.load(std::memory_order_acquire);
    if (table != nullptr)
        return *table;

    // Two first users racing both build; the loser frees its copy.
    CommonStringArray* built = CreateCommonStringArray();
    // When another thread has published first, the failed exchange writes that thread's pointer
    // into table, which is what the last line returns.
    if (g_CommonStrings.compare_exchange_strong(table, built, std::memory_order_acq_rel, std::memory_order_acquire))
        return *built;
    DestroyCommonStringArray(built);
    return *table;
}

void InitializeCommonStringTable()
{
    GetCommonStringArray();
}

void CleanupCommonStringTable()
{
    CommonStringArray* table = g_CommonStrings.exchange(nullptr, std::memory_order_acq_rel);
    if (table != nullptr)
        DestroyCommonStringArray(table);
}

RegisterRuntimeInitializeAndCleanup s_CommonStringTableRecord(InitializeCommonStringTable, CleanupCommonStringTable,
                                                              kCommonStringTableInitializeOrder);
} // namespace

const char* FindCommonString(const char* text)
{
    for (const char* entry : GetCommonStringArray())
    {
        if (std::strcmp(entry, text) == 0)
            return entry;
    }
    return nullptr;
}

const char* GetCommonEmptyString()
{
    return GetCommonStringArray()[0];
}
