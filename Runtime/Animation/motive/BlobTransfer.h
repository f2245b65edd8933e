#pragma once

#include "Runtime/Animation/motive/Math.h"
#include "Runtime/Animation/motive/Memory.h"
#include "Runtime/Animation/motive/OffsetPtr.h"
#include "Runtime/serialize/SerializeTraits.h"

#include <algorithm>
#include <new>

// How the runtime's relocatable records are stored. Arrays are a count and
// their elements; a single nested record is an "OffsetPtr" node whose "data"
// child is the record; a fixed-capacity array is a "staticvector" whose
// stored count is its capacity. While reading, arrays and nested records are
// allocated from the motive allocator that the transfer carries as its user
// data; a reader without one reads the values and keeps nothing.

template <> struct SerializeTraits<motive::float4>
{
    static const char* GetTypeString(const motive::float4*) { return "float4"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr unsigned kFixedSerializedSize = 16;

    template <class TransferFunction> static void Transfer(motive::float4& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};

template <> struct SerializeTraits<motive::xform>
{
    static const char* GetTypeString(const motive::xform*) { return "xform"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr unsigned kFixedSerializedSize = 48;

    template <class TransferFunction> static void Transfer(motive::xform& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.t, "t");
        transfer.Transfer(data.q, "q");
        transfer.Transfer(data.s, "s");
    }
};

namespace motive
{
template <class TransferFunction> memory::Allocator* GetBlobAllocator(TransferFunction& transfer)
{
    return static_cast<memory::Allocator*>(transfer.GetUserData());
}

// Logs that two stored arrays sharing one count in memory disagree, and
// answers the count both keep: the smaller, so that no reader walks past
// either array.
uint32_t ReconcileSharedCount(uint32_t first, uint32_t second, const char* record, const char* firstName,
                              const char* secondName);
} // namespace motive

// A nested record: a null one is replaced by a default record from the blob
// allocator first, on writing as on reading, so the stored form always holds
// one; a set one is read in place.
template <class T> struct SerializeTraits<motive::OffsetPtr<T>>
{
    static const char* GetTypeString(const motive::OffsetPtr<T>*) { return "OffsetPtr"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;

    template <class TransferFunction> static void Transfer(motive::OffsetPtr<T>& pointer, TransferFunction& transfer)
    {
        T local{};
        T* target = pointer.Get();
        if (target == nullptr && !TransferFunction::IsTypeTreeTransfer())
        {
            if (motive::memory::Allocator* allocator = motive::GetBlobAllocator(transfer))
            {
                if (void* memory = allocator->Allocate(sizeof(T), alignof(T)))
                {
                    target = new (memory) T{};
                    pointer.Set(target);
                }
            }
        }
        transfer.Transfer(target != nullptr ? *target : local, "data");
    }
};

namespace motive
{
// The least number of stored bytes an element can take: lets a reader refuse a
// count that cannot fit in what is left of the stream before allocating.
template <class T> constexpr UInt64 MinimumStoredSize()
{
    using Traits = SerializeTraits<T>;
    if constexpr (Traits::kIsBasicType)
        return sizeof(T);
    else if constexpr (requires { Traits::kFixedSerializedSize; })
        return Traits::kFixedSerializedSize;
    else
        return 4;
}

// Reads a count and checks that count elements can still be in the stream;
// a negative or impossible count is corrupted data (the reader's out-of-data
// state, count 0).
template <class T, class TransferFunction> UInt32 ReadCheckedCount(TransferFunction& transfer)
{
    SInt32 count = 0;
    transfer.TransferBasicData(count);
    auto& reader = transfer.GetCachedReader();
    if (reader.IsOutOfData())
        return 0;
    const UInt64 wanted = count < 0 ? UInt64(UINT32_MAX) + 1 : UInt64(count) * MinimumStoredSize<T>();
    if (!reader.CheckRange(reader.GetPosition(), wanted))
        return 0;
    return UInt32(count);
}

template <class T, class TransferFunction> void TransferArrayTypeTree(T& prototype, TransferFunction& transfer)
{
    SInt32 size = 0;
    transfer.BeginArrayTransfer("Array", "Array", size, 0);
    transfer.Transfer(prototype, "data");
    transfer.EndArrayTransfer();
}

// The elements behind one offset pointer, stored as an array: count elements
// are written; reading allocates storage for the count it reads, with default
// elements read in place, and answers that count (0 when nothing could be
// kept). alignAfterArray puts an align point after the elements, inside the
// field. Arrays whose count lives elsewhere (two arrays sharing one) use this.
template <class T, class TransferFunction>
UInt32 TransferBlobElements(UInt32 count, OffsetPtr<T>& data, const char* name, TransferFunction& transfer,
                            bool alignAfterArray = false)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, "vector", &data, 0);
        T prototype{};
        TransferArrayTypeTree(prototype, transfer);
        if (alignAfterArray)
            transfer.Align();
        transfer.EndTransfer();
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        SInt32 stored = SInt32(count);
        transfer.TransferBasicData(stored);
        T* elements = data.Get();
        for (UInt32 i = 0; i < count; ++i)
            transfer.Transfer(elements[i], "data");
        if (alignAfterArray)
            transfer.Align();
    }
    else if constexpr (TransferFunction::IsReading())
    {
        const UInt32 stored = ReadCheckedCount<T>(transfer);
        memory::Allocator* allocator = GetBlobAllocator(transfer);
        T* elements = nullptr;
        if (stored > 0 && allocator != nullptr)
            elements = static_cast<T*>(allocator->Allocate(size_t(stored) * sizeof(T), std::max<size_t>(alignof(T), 4)));
        for (UInt32 i = 0; i < stored; ++i)
        {
            if (elements != nullptr)
            {
                new (&elements[i]) T{};
                transfer.Transfer(elements[i], "data");
            }
            else
            {
                T skipped{};
                transfer.Transfer(skipped, "data");
            }
        }
        if (alignAfterArray)
            transfer.Align();
        data.Set(elements);
        return elements != nullptr ? stored : 0;
    }
    return count;
}

template <class T, class TransferFunction>
void TransferBlobArray(OffsetArray<T>& array, const char* name, TransferFunction& transfer,
                       bool alignAfterArray = false)
{
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        array.count = TransferBlobElements(array.count, array.data, name, transfer, alignAfterArray);
}

template <class T, size_t N, class TransferFunction>
void TransferStaticArray(StaticArray<T, N>& array, const char* name, TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, "staticvector", &array, 0);
        TransferArrayTypeTree(array[0], transfer);
        transfer.EndTransfer();
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        SInt32 count = SInt32(N);
        transfer.TransferBasicData(count);
        for (T& element : array)
            transfer.Transfer(element, "data");
    }
    else if constexpr (TransferFunction::IsReading())
    {
        // The writer always stores the capacity; more elements than that are
        // read past and dropped, fewer leave the rest as they were.
        const UInt32 count = ReadCheckedCount<T>(transfer);
        for (UInt32 i = 0; i < count && !transfer.GetCachedReader().IsOutOfData(); ++i)
        {
            if (i < N)
            {
                transfer.Transfer(array[i], "data");
            }
            else
            {
                T skipped{};
                transfer.Transfer(skipped, "data");
            }
        }
    }
}

// A nested record behind an offset pointer (see SerializeTraits<OffsetPtr>).
template <class T, class TransferFunction>
void TransferBlobPointer(OffsetPtr<T>& pointer, const char* name, TransferFunction& transfer)
{
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
        transfer.Transfer(pointer, name);
}
} // namespace motive
