#pragma once

#include "Runtime/serialize/CacheReaderBase.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <cstddef>
#include <cstring>
#include <string>

class ResourceImage;

// The resource images of a serialized file, beside it on disk.
enum ActiveResourceImage : int
{
    kResourceImageGPU = 0,       // "resG"
    kResourceImage = 1,          // "res"
    kStreamingResourceImage = 2, // "resS"
    kResourceImageCount = 3,
};

// Where data that is read later from its own file lies.
struct StreamingInfo
{
    UInt32 offset = 0;
    UInt32 size = 0;
    std::string path;
};

// The cursor over a source's blocks through which binary transfers read one
// object: the readable range is [position, position + size) of the source.
// A read outside the source or the range logs the corrupted-file error once and
// puts the reader in its out-of-data state for good: from then on every read
// yields zeros. All range arithmetic is 64-bit, so no count wraps.
class BlockCacheReader
{
public:
    BlockCacheReader() = default;
    ~BlockCacheReader() = default;
    BlockCacheReader(const BlockCacheReader&) = delete;
    BlockCacheReader& operator=(const BlockCacheReader&) = delete;

    void Init(CacheReaderBase& source, UInt32 position, UInt32 size);
    // Not owned; any may be null.
    void SetResourceImages(ResourceImage* gpu, ResourceImage* image, ResourceImage* streaming);
    // A class body activates one image before the one field that reads from it.
    void ActivateResourceImage(ActiveResourceImage which);
    void DeactivateResourceImage() { m_ActiveResourceImage = nullptr; }
    bool HasActiveResourceImage() const { return m_ActiveResourceImage != nullptr; }

    // The fast path of every basic value.
    template <class T> void Read(T& data)
    {
        if (m_End - m_Cursor >= ptrdiff_t(sizeof(T)))
        {
            std::memcpy(&data, m_Cursor, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
        {
            Read(&data, UInt32(sizeof(T)));
        }
    }
    // The slow path: a value of at most one block that may cross a block end.
    void Read(void* buffer, UInt32 size);
    // A run of bytes of any length; whole blocks bypass the cache.
    void ReadBytes(void* buffer, UInt32 size);
    void Skip(UInt32 size);
    // Moves the position up to the next multiple of 4.
    void Align();
    void SetPosition(UInt32 position);
    // False, with the corrupted-file error and the out-of-data state, when
    // [position, position + size) leaves the source or the readable range.
    bool CheckRange(UInt64 position, UInt64 size);
    // Checks the end position, releases the block and returns the position.
    UInt32 End();

    UInt32 GetPosition() const;
    UInt32 GetRangeEnd() const { return UInt32(m_RangeEnd); }
    // Bytes between the position and the range end (0 in the out-of-data state).
    UInt64 GetBytesLeft() const;
    bool IsOutOfData() const { return m_OutOfData; }
    std::string GetSourceName() const { return m_Source != nullptr ? m_Source->GetSourceName() : std::string(); }

    // The active image's bytes [offset, offset + size); null, with an error,
    // without an active image or for a range outside it.
    const UInt8* GetResourceImageData(UInt32 offset, UInt64 size);
    void GetStreamingInfo(UInt32 offset, UInt32 size, StreamingInfo& out) const;

private:
    void LogOutOfBounds(UInt64 end, const char* sign, UInt64 bound);
    void EnterOutOfData();
    void AcquireBlockAt(UInt32 block);
    void ReleaseCurrentBlock();

    UInt8* m_Cursor = nullptr;
    UInt8* m_Begin = nullptr;
    UInt8* m_End = nullptr;
    CacheReaderBase* m_Source = nullptr;
    SInt64 m_Block = -1;
    UInt32 m_BlockSize = 0;
    UInt64 m_RangeStart = 0;
    UInt64 m_RangeEnd = 0;
    bool m_OutOfData = false;
    ResourceImage* m_ActiveResourceImage = nullptr;
    ResourceImage* m_ResourceImages[kResourceImageCount] = {nullptr, nullptr, nullptr};
};
