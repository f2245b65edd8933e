/*
 * Covers growth, ownership and element lifetime of the dynamic array. The tests watch capacity,
 * data pointer and owns_data to tell when storage is replaced, kept or merely borrowed from the
 * caller. Strings stand for elements that need construction, while ints exercise the slots handed
 * out without a value.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/TLSAllocator.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "tests/Runtime/foundation/memory/MemoryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DynamicArray, PushBack_DoublesTheCapacityFromOne)
{
    dynamic_array<int> array;
    std::vector<size_t> capacities;
    for (int i = 0; i < 9; ++i)
    {
        array.push_back(i);
        capacities.push_back(array.capacity());
    }
    // Growth happens only when the array is full: the pushes that bring the size to 1, 2, 3, 5 and
    // 9 raise the capacity to 1, 2, 4, 8 and 16.
    EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    ASSERT_EQ(array.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(array[static_cast<size_t>(i)], i);
    EXPECT_TRUE(array.owns_data());
}

TEST(DynamicArray, Storage_ComesFromTheArraysLabel)
{
    SKIP_IF_SYSTEM_MALLOC();
    dynamic_array<float> vertices(kMemVertexData);
    vertices.push_back(1.0f);
    EXPECT_EQ(GetMemoryManager().FindOwningAllocator(vertices.data()), GetMemoryManager().GetAllocator(kMemVertexData));
    dynamic_array<float> temporary(kMemTempAlloc);
    // Reserving is enough to obtain storage, so the owner can be checked without adding elements.
    temporary.reserve(10);
    EXPECT_EQ(GetMemoryManager().FindOwningAllocator(temporary.data()), GetMemoryManager().GetTemporaryAllocator());
    EXPECT_EQ(vertices.get_label(), kMemVertexData);
}

TEST(DynamicArray, BorrowedStorage_IsCopiedWhenTheArrayGrowsAndNeverFreed)
{
    int borrowed[3] = {7, 8, 9};
    {
        dynamic_array<int> array(borrowed, 3, kMemDynamicArray);
        EXPECT_FALSE(array.owns_data());
        EXPECT_EQ(array.capacity(), 3u);
        EXPECT_EQ(array.data(), borrowed);
        // The borrowed block is full at 3, so this push allocates a block of twice that capacity,
        // copies the three elements and takes ownership of the new block.
        array.push_back(10);
        EXPECT_TRUE(array.owns_data());
        EXPECT_NE(array.data(), borrowed);
        EXPECT_EQ(array.capacity(), 6u);
        ASSERT_EQ(array.size(), 4u);
        EXPECT_EQ(array[0], 7);
        EXPECT_EQ(array[2], 9);
        EXPECT_EQ(array[3], 10);
        // Writes to the array's own block now; the caller's memory is checked after the destructor
        // has run.
        array[0] = 70;
    }
    EXPECT_EQ(borrowed[0], 7) << "the borrowed storage is untouched";
    EXPECT_EQ(borrowed[2], 9);

    {
        // Freed without growing: the borrowed storage is only let go of.
        dynamic_array<int> array(borrowed, 3);
        array.free_memory();
        EXPECT_EQ(array.data(), nullptr);
        EXPECT_EQ(array.capacity(), 0u);
        // An array without storage counts as owning, so later growth starts from the ordinary
        // empty state.
        EXPECT_TRUE(array.owns_data());
    }
    EXPECT_EQ(borrowed[1], 8);
}

TEST(DynamicArray, Reserve_OnlyGrowsAndKeepsTheElements)
{
    dynamic_array<int> array;
    // An explicit reserve gives exactly the capacity asked for, without rounding up to a power of
    // two.
    EXPECT_TRUE(array.reserve(10));
    EXPECT_EQ(array.capacity(), 10u);
    const int* storage = array.data();
    // A smaller request succeeds but changes nothing, so pointers into the array stay valid. The
    // ten pushes below fit the capacity and keep them valid too.
    EXPECT_TRUE(array.reserve(5));
    EXPECT_EQ(array.data(), storage);
    for (int i = 0; i < 10; ++i)
        array.push_back(i);
    EXPECT_EQ(array.data(), storage);
    EXPECT_TRUE(array.reserve(100));
    EXPECT_EQ(array.capacity(), 100u);
    EXPECT_EQ(array[9], 9);
    array.shrink_to_fit();
    EXPECT_EQ(array.capacity(), 10u);
    EXPECT_EQ(array[9], 9);
}

TEST(DynamicArray, ElementsThatNeedConstruction_AreMovedAndDestroyed)
{
    dynamic_array<std::string> names;
    // Strings of 40 characters exceed the usual inline buffer, so each one owns heap memory that
    // has to be moved or freed properly.
    for (int i = 0; i < 20; ++i)
        names.push_back(std::string(40, static_cast<char>('a' + i)));
    names.emplace_back(names[0]); // an element of the array itself, while it grows
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(names[20], std::string(40, 'a'));
    EXPECT_EQ(names[19], std::string(40, 't'));
    // The insertion shifts the later elements up by one, which puts the "b" string at index 2.
    // Erasing the first element then brings the size back to 21.
    names.insert(names.begin() + 1, "inserted");
    EXPECT_EQ(names[1], "inserted");
    EXPECT_EQ(names[2], std::string(40, 'b'));
    names.erase(names.begin());
    EXPECT_EQ(names[0], "inserted");
    dynamic_array<std::string> copy(names);
    // Clearing the source shows that the copy holds strings of its own.
    names.clear();
    EXPECT_TRUE(names.empty());
    ASSERT_EQ(copy.size(), 21u);
    EXPECT_EQ(copy[20], std::string(40, 'a'));
    dynamic_array<std::string> moved(std::move(copy));
    EXPECT_EQ(copy.size(), 0u);
    EXPECT_EQ(moved.size(), 21u);
    // Shrinking drops elements and does not use the fill value; growing to 5 afterwards fills
    // slots 3 and 4 with it.
    moved.resize_initialized(3, "x");
    EXPECT_EQ(moved.size(), 3u);
    moved.resize_initialized(5, "x");
    EXPECT_EQ(moved[4], "x");
}

TEST(DynamicArray, UninitialisedSlots_AreHandedOut)
{
    dynamic_array<int> array;
    // The array already counts this slot, so the caller has to write it before reading it.
    int* slot = array.push_back_uninitialized();
    ASSERT_NE(slot, nullptr);
    *slot = 5;
    // Element 0 survives the resize, and the added slots get no value.
    array.resize_uninitialized(4);
    EXPECT_EQ(array.size(), 4u);
    EXPECT_EQ(array[0], 5);
    array.pop_back();
    EXPECT_EQ(array.size(), 3u);
    EXPECT_EQ(array.back(), array[2]);
}
