/*
 * Produces the byte stream that BinaryReadTransfer reads back. SetupWrite binds the sink and
 * flags, a body then passes its fields to Transfer, which hands each to SerializeTraits, and
 * CompleteWriting ends the run and reports whether the sink took it all. Field names and meta
 * flags do not reach the stream, so order, counts and alignment must match the reader exactly.
 */
#pragma once

#include "Runtime/objects/Object.h"
#include "Runtime/serialize/BlockCacheWriter.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/serialize/TransferBase.h"

#include <type_traits>

// Writes the fields of a transfer body, in body order, in the machine's byte
// order (little-endian): basic values as their bytes, arrays as an SInt32
// count and the elements, alignment only where the body asks for it.
class BinaryWriteTransfer : public TransferBase
{
public:
    BinaryWriteTransfer() = default;

    void SetupWrite(CacheWriterBase& sink, int flags)
    {
        m_Flags = flags;
        m_Cache.Init(sink);
    }
    // False when the sink could not take everything.
    bool CompleteWriting() { return m_Cache.FinishWriting(); }
    BlockCacheWriter& GetCachedWriter() { return m_Cache; }

    template <class T> void Transfer(T& data, const char* /*name*/, int /*metaFlags*/ = 0)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <class T> void TransferWithTypeString(T& data, const char*, const char*, int = 0)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <class T> void TransferBasicData(T& data)
    {
        // A bool is stored as one byte, 0 or 1, which is what the reader expects whatever the size
        // of bool.
        if constexpr (std::is_same_v<T, bool>)
            m_Cache.Write(UInt8(data ? 1 : 0));
        else
            m_Cache.Write(data);
    }
    // A reference takes two SInt32 words in both cases, because the reader takes two before it
    // looks at the remapping flag. Without remapping, ID 42 is stored as 42 and 0, and the reader
    // ignores the 0.
    void TransferPPtr(SInt32& instanceID)
    {
        if (NeedsInstanceIDRemapping())
        {
            const LocalSerializedObjectIdentifier local = InstanceIDToLocalIdentifierInFile(instanceID);
            m_Cache.Write(SInt32(local.localSerializedFileIndex));
            m_Cache.Write(SInt32(local.localIdentifierInFile));
        }
        else
        {
            m_Cache.Write(instanceID);
            m_Cache.Write(SInt32(0));
        }
    }

    // Nothing may come between the elements: the reader takes arithmetic ones as a single block of
    // count * sizeof(Element) bytes. No padding follows either, so three byte elements take 4 + 3
    // = 7 bytes.
    template <class Container> void TransferSTLStyleArray(Container& data, int = 0)
    {
        using Element = typename Container::value_type;
        m_Cache.Write(SInt32(data.size()));
        if constexpr (kIsByteElement<Element>)
        {
            if (!data.empty())
                m_Cache.WriteBytes(data.data(), UInt32(data.size()));
        }
        else
        {
            for (auto& element : data)
                Transfer(element, "data");
        }
    }
    template <class Container> void TransferSTLStyleSet(Container& data, int = 0)
    {
        m_Cache.Write(SInt32(data.size()));
        // Set elements are const, but Transfer takes a non-const reference. An element's Transfer
        // must not change it here, or the set's order would break.
        for (const auto& element : data)
            Transfer(const_cast<typename Container::value_type&>(element), "data");
    }
    template <class Map> void TransferSTLStyleMap(Map& data, int = 0)
    {
        m_Cache.Write(SInt32(data.size()));
        for (auto& entry : data)
        {
            // Key before value, the order in which the reader fills its pair.
            Transfer(const_cast<typename Map::key_type&>(entry.first), "first");
            Transfer(entry.second, "second");
        }
    }
    template <class ByteContainer> void TransferByteArray(ByteContainer& data, const char* name, int metaFlags = 0)
    {
        Transfer(data, name, metaFlags);
    }

    void Align() { m_Cache.Align(); }
    // The count is stored signed and the reader rejects a negative one, so byteCount must not
    // exceed 2,147,483,647.
    void TransferTypelessDataHeader(UInt32 byteCount) { m_Cache.Write(SInt32(byteCount)); }
    void TransferTypelessData(UInt32 byteCount, const void* source)
    {
        // A count of 0 skips the alignment too, just as the reader does; aligning on one side only
        // would shift every later field.
        if (byteCount == 0)
            return;
        m_Cache.WriteBytes(source, byteCount);
        m_Cache.Align();
    }
    void SetVersion(int) {}

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return true; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

private:
    BlockCacheWriter m_Cache;
};
