#pragma once

#include "Runtime/objects/Object.h"
#include "Runtime/serialize/BlockCacheReader.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/serialize/TransferBase.h"

#include <cstring>
#include <type_traits>
#include <utility>

// Reads the fields of a transfer body in the order BinaryWriteTransfer wrote
// them. The bytes come from outside (files, downloads): every count is checked
// against what is left of the object's range before anything is allocated, and
// a count that cannot fit puts the reader in its out-of-data state (corrupted-file
// error, empty container, zeros from then on).
class BinaryReadTransfer : public TransferBase
{
public:
    BinaryReadTransfer() = default;

    void SetupRead(CacheReaderBase& source, UInt32 position, UInt32 size, int flags)
    {
        m_Flags = flags;
        m_Cache.Init(source, position, size);
    }
    // Releases the block; the position reached.
    UInt32 EndRead() { return m_Cache.End(); }
    BlockCacheReader& GetCachedReader() { return m_Cache; }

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
        // Any byte other than 0 is true: a bool never holds another value.
        if constexpr (std::is_same_v<T, bool>)
        {
            UInt8 byte = 0;
            m_Cache.Read(byte);
            data = byte != 0;
        }
        else
        {
            m_Cache.Read(data);
        }
    }
    void TransferPPtr(SInt32& instanceID)
    {
        SInt32 fileID = 0;
        SInt32 pathID = 0;
        m_Cache.Read(fileID);
        m_Cache.Read(pathID);
        if (NeedsInstanceIDRemapping())
        {
            LocalSerializedObjectIdentifier local;
            local.localSerializedFileIndex = fileID;
            local.localIdentifierInFile = pathID;
            instanceID = LocalIdentifierInFileToInstanceID(local);
        }
        else
        {
            instanceID = fileID;
        }
    }

    template <class Container> void TransferSTLStyleArray(Container& data, int = 0)
    {
        using Element = typename Container::value_type;
        if (m_Cache.HasActiveResourceImage())
        {
            ReadArrayFromResourceImage(data);
            return;
        }
        SInt32 count = 0;
        m_Cache.Read(count);
        if (!CheckCount(count, MinimumBytesPerElement<Element>()))
        {
            data.clear();
            return;
        }
        ResizeSerializedContainer(data, size_t(count));
        // The array could not grow: nothing is read into it.
        if (data.size() != size_t(count))
        {
            data.clear();
            return;
        }
        if constexpr (kIsByteElement<Element> || std::is_arithmetic_v<Element>)
        {
            if constexpr (std::is_same_v<Element, bool>)
            {
                for (auto& element : data)
                    Transfer(element, "data");
            }
            else if (count > 0)
            {
                m_Cache.ReadBytes(&data[0], UInt32(size_t(count) * sizeof(Element)));
            }
        }
        else
        {
            for (auto& element : data)
                Transfer(element, "data");
        }
    }
    template <class Container> void TransferSTLStyleSet(Container& data, int = 0)
    {
        using Element = typename Container::value_type;
        SInt32 count = 0;
        m_Cache.Read(count);
        data.clear();
        if (!CheckCount(count, MinimumBytesPerElement<Element>()))
            return;
        for (SInt32 i = 0; i < count; ++i)
        {
            Element element{};
            Transfer(element, "data");
            data.insert(std::move(element));
        }
    }
    template <class Map> void TransferSTLStyleMap(Map& data, int = 0)
    {
        using Key = typename Map::key_type;
        using Value = typename Map::mapped_type;
        SInt32 count = 0;
        m_Cache.Read(count);
        data.clear();
        if (!CheckCount(count, MinimumBytesPerElement<Key>() + MinimumBytesPerElement<Value>()))
            return;
        for (SInt32 i = 0; i < count; ++i)
        {
            std::pair<Key, Value> entry{};
            Transfer(entry.first, "first");
            Transfer(entry.second, "second");
            data.insert(std::move(entry));
        }
    }
    template <class ByteContainer> void TransferByteArray(ByteContainer& data, const char* name, int metaFlags = 0)
    {
        Transfer(data, name, metaFlags);
    }

    void Align() { m_Cache.Align(); }
    void ReadDirect(void* destination, UInt32 byteCount) { m_Cache.ReadBytes(destination, byteCount); }
    // The count of the typeless bytes that follow; 0 (and the out-of-data
    // state) for a count that does not fit in what is left.
    void TransferTypelessDataHeader(UInt32& byteCount)
    {
        SInt32 count = 0;
        m_Cache.Read(count);
        byteCount = CheckCount(count, 1) ? UInt32(count) : 0;
    }
    // Reads (or, with a null destination, skips) the bytes and aligns; a count of 0 does nothing.
    void TransferTypelessData(UInt32 byteCount, void* destination)
    {
        if (byteCount == 0)
            return;
        if (destination != nullptr)
            m_Cache.ReadBytes(destination, byteCount);
        else
            m_Cache.Skip(byteCount);
        m_Cache.Align();
    }
    void SetVersion(int) {}

    static constexpr bool IsReading() { return true; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

private:
    // The least number of stored bytes one element takes: its size for basic
    // kinds, the fixed size of value types, at least 1 for anything else.
    template <class T> static constexpr UInt64 MinimumBytesPerElement()
    {
        using Traits = SerializeTraits<std::remove_const_t<T>>;
        if constexpr (Traits::kIsBasicType)
            return sizeof(T);
        else if constexpr (requires { Traits::kFixedSerializedSize; })
            return Traits::kFixedSerializedSize;
        else
            return 1;
    }

    // A negative count, or one whose elements cannot fit in the rest of the
    // range, is corrupted data.
    bool CheckCount(SInt32 count, UInt64 bytesPerElement)
    {
        if (m_Cache.IsOutOfData())
            return false;
        const UInt64 wanted = count < 0 ? UInt64(UINT32_MAX) + 1 : UInt64(count) * bytesPerElement;
        return m_Cache.CheckRange(m_Cache.GetPosition(), wanted);
    }

    // The array's bytes lie in the active resource image: the stream holds the
    // count and the offset. The image is used for this one field only.
    template <class Container> void ReadArrayFromResourceImage(Container& data)
    {
        using Element = typename Container::value_type;
        UInt32 count = 0;
        UInt32 offset = 0;
        m_Cache.Read(count);
        m_Cache.Read(offset);
        const UInt64 byteCount = UInt64(count) * sizeof(Element);
        const UInt8* bytes = m_Cache.GetResourceImageData(offset, byteCount);
        m_Cache.DeactivateResourceImage();
        data.clear();
        if constexpr (std::is_trivially_copyable_v<Element> && !std::is_same_v<Element, bool> &&
                      !std::is_pointer_v<Element>)
        {
            if (bytes != nullptr && count > 0)
            {
                ResizeSerializedContainer(data, count);
                if (data.size() == count)
                    std::memcpy(&data[0], bytes, size_t(byteCount));
            }
        }
    }

    BlockCacheReader m_Cache;
};
