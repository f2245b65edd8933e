#pragma once

#include "Runtime/serialize/BlockCacheReader.h"
#include "Runtime/serialize/CacheReaderBase.h"
#include "Runtime/serialize/SerializationTypes.h"

#include "Runtime/serialize/ResourceImage.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class Object;
class ResourceImage;
class TypeTree;

// The 16 identifier bytes of an external file, as four words in the file's byte order.
struct FileGUID
{
    UInt32 data[4] = {0, 0, 0, 0};
};

// One entry of a file's externals list: the file it references.
struct FileIdentifier
{
    std::string pathName;
    SInt32 type = 0;
    FileGUID guid;
};

// One entry of the object table. byteStart already includes the data offset.
struct ObjectInfo
{
    SInt32 pathID = 0;
    UInt32 byteStart = 0;
    UInt32 byteSize = 0;
    SInt32 typeID = 0;
    SInt16 classID = 0;
    UInt16 isDestroyed = 0;
};

// The in-memory view of one open serialized file: its object table, its
// externals and the reader its bytes come from. Only reads; no lock of its own
// (the persistent manager's main lock covers every call).
class SerializedFile
{
public:
    static constexpr UInt32 kHeaderSize = 20;
    static constexpr UInt32 kCurrentVersion = 9;
    static constexpr UInt32 kMemoryFileBlockSize = 102400;
    static constexpr SInt32 kExpectedTargetPlatform = 9;
    static constexpr const char* kExpectedEngineVersion = "2.7.4f3";

    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // Takes ownership of the images; any may be null.
    bool InitializeRead(const std::string& path, ResourceImage* images[kResourceImageCount], UInt32 cacheBlockSize,
                        UInt32 cacheBlockCount, UInt32 options, UInt32 readOffset);
    // The blocks are not owned and must outlive the file.
    bool InitializeReadFromMemory(const std::string& path, UInt8** blocks, UInt32 size, UInt32 readOffset,
                                  UInt32 options);

    // Creation mode 0 produces on the main thread (registered), 1 on a loading
    // thread (registered at integration). With a non-null object the data fills it.
    void ReadObject(SInt32 pathID, SInt32 instanceID, int creationMode, bool persistent, TypeTree* typeTree,
                    bool* typeTreeChanged, Object** object);

    bool IsAvailable(SInt32 pathID) const;
    // Callers ask IsAvailable first; -1 for an absent path ID.
    int GetClassIDOfObject(SInt32 pathID) const;
    // Path IDs of entries that are not destroyed and whose class can be produced.
    void GetAllObjectIDs(std::vector<SInt32>& out) const;
    SInt32 GetHighestID() const;
    bool MarkObjectDestroyed(SInt32 pathID);
    void AddExternalRef(const FileIdentifier& identifier);

    size_t GetExternalRefCount() const { return m_Externals.size(); }
    const FileIdentifier& GetExternalRef(size_t index) const { return m_Externals[index]; }
    const std::vector<ObjectInfo>& GetObjectTable() const { return m_Objects; }

    bool IsBigEndian() const { return m_IsBigEndian != 0; }
    bool IsDirty() const { return m_IsDirty != 0; }
    bool IsMemoryFile() const { return m_IsMemoryFile != 0; }
    // True after an initialization that failed on the header (size, version,
    // offsets, byte order), which logs nothing itself.
    bool WasRejectedByItsHeader() const { return m_RejectedByHeader; }
    bool IsStreamFile() const { return m_IsStreamFile != 0; }
    void SetIsStreamFile(bool stream) { m_IsStreamFile = stream ? 1 : 0; }
    UInt32 GetOptions() const { return m_Options; }
    SInt32 GetTargetPlatform() const { return m_TargetPlatform; }
    const std::string& GetEngineVersion() const { return m_EngineVersion; }
    UInt32 GetReadOffset() const { return m_ReadOffset; }

private:
    class MetadataCursor;

    bool FinishInitializeRead(UInt32 options);
    bool ReadHeader();
    // Names, with the file's name, every listed object that will not be
    // loaded: marked destroyed, or of a class that cannot be produced.
    void ReportObjectsNotLoaded() const;
    bool ReadMetadata(UInt32 version, UInt64 dataOffset, const UInt8* buffer, size_t length, UInt64 objectLimit,
                      bool swap);
    const ObjectInfo* FindObject(SInt32 pathID) const;
    ObjectInfo* FindObject(SInt32 pathID);

    UInt32 m_ReadOffset = 0;
    // Sorted by path ID (sorted when read, so lookups can bisect).
    std::vector<ObjectInfo> m_Objects;
    UInt8 m_IsBigEndian = 0;
    UInt8 m_IsDirty = 0;
    UInt8 m_IsMemoryFile = 0;
    bool m_RejectedByHeader = false;
    UInt8 m_IsStreamFile = 0;
    UInt32 m_Options = 0;
    SInt32 m_TargetPlatform = -2;
    // Blocks of entries, so references to entries stay valid as the list grows.
    std::deque<FileIdentifier> m_Externals;
    std::unique_ptr<CacheReaderBase> m_Reader;
    std::unique_ptr<ResourceImage> m_ResourceImages[kResourceImageCount];
    std::string m_EngineVersion;
    // The big-endian error is logged once per file.
    bool m_ReportedBigEndian = false;
};
