/*
 * Opens a serialized file, reads its tables, and creates or fills engine objects from it on
 * request. Both ways of opening set up a reader and meet in FinishInitializeRead, which runs
 * ReadHeader. That checks the sizes and passes the metadata block to ReadMetadata, which fills the
 * object and externals tables. FindObject bisects the object table, so anything that adds entries
 * must keep it sorted by path ID. ReadObject uses the reader and the byte order found while
 * opening, so opening must have succeeded first.
 */
#include "Runtime/serialize/SerializedFile.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/Object.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/FileCacherRead.h"
#include "Runtime/serialize/MemoryCacherReadBlocks.h"
#include "Runtime/serialize/TransferFlags.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr UInt32 kInvalidMetadataSize = 0xFFFFFFFFu;
constexpr UInt64 kTopBit = 0x80000000ull;
constexpr int kRenamedClassID = 1012;
constexpr int kRenamedClassIDTarget = 1011;
constexpr int kAllHideFlags = 0xF;
// Path ID, start, size, type ID, class ID, destroyed mark.
constexpr size_t kObjectEntrySize = 4 + 4 + 4 + 4 + 2 + 2;
// Long path IDs take 8 bytes instead of 4, which makes an entry 24 bytes rather than 20.
constexpr size_t kLongPathIDExtra = 4;
// The smallest external: an empty path name (its NUL).
constexpr size_t kMinimumExternalSize = 1;

// The four header numbers are big-endian whatever byte order the metadata uses: bytes 00 00 01 2C
// give 300.
UInt32 ReadBigEndian32(const UInt8* bytes)
{
    // Each byte is widened before its shift. Left as a promoted int, a first byte of 0x80 or more
    // would be shifted into the sign bit.
    return (UInt32(bytes[0]) << 24) | (UInt32(bytes[1]) << 16) | (UInt32(bytes[2]) << 8) | UInt32(bytes[3]);
}

// Reverses the bytes of a value: 0x11223344 becomes 0x44332211. It works on the raw bytes, so T
// must be trivially copyable.
template <class T> T ByteSwapped(T value)
{
    T result;
    const UInt8* from = reinterpret_cast<const UInt8*>(&value);
    UInt8* to = reinterpret_cast<UInt8*>(&result);
    for (size_t i = 0; i < sizeof(T); ++i)
        to[i] = from[sizeof(T) - 1 - i];
    return result;
}

// ReadMetadata applies this to the type ID and the class ID alike, so the table holds 1011 where
// the file says 1012. Other IDs pass unchanged.
int ConvertRenamedClassID(int id)
{
    return id == kRenamedClassID ? kRenamedClassIDTarget : id;
}
} // namespace

// Reads values from the metadata buffer in the file's byte order. Every read
// is checked against the buffer end; a failed read leaves the cursor failed.
class SerializedFile::MetadataCursor
{
public:
    // The buffer is borrowed and must outlive the cursor.
    MetadataCursor(const UInt8* buffer, size_t length, bool swap) : m_Buffer(buffer), m_Length(length), m_Swap(swap) {}

    template <class T> bool Read(T& value)
    {
        // m_Position never passes m_Length, so the subtraction cannot wrap. With 3 bytes left, a
        // 4-byte read fails and value keeps its old content.
        if (m_Failed || m_Length - m_Position < sizeof(T))
        {
            m_Failed = true;
            return false;
        }
        // Fields can follow strings of any length and so may be unaligned; memcpy copes with that
        // where a pointer cast would not.
        std::memcpy(&value, m_Buffer + m_Position, sizeof(T));
        m_Position += sizeof(T);
        if (m_Swap)
            value = ByteSwapped(value);
        return true;
    }

    // Up to the NUL; a string that runs to the end of the buffer fails.
    bool ReadString(std::string& value)
    {
        if (m_Failed)
            return false;
        const UInt8* begin = m_Buffer + m_Position;
        const UInt8* end = m_Buffer + m_Length;
        const UInt8* nul = std::find(begin, end, UInt8(0));
        if (nul == end)
        {
            m_Failed = true;
            return false;
        }
        value.assign(reinterpret_cast<const char*>(begin), size_t(nul - begin));
        // The extra 1 steps over the NUL: a three-letter string moves the cursor by 4.
        m_Position += size_t(nul - begin) + 1;
        return true;
    }

    size_t Remaining() const { return m_Length - m_Position; }

private:
    const UInt8* m_Buffer;
    size_t m_Length;
    size_t m_Position = 0;
    bool m_Swap;
    bool m_Failed = false;
};

SerializedFile::SerializedFile() = default;

SerializedFile::~SerializedFile() = default;

bool SerializedFile::InitializeRead(const std::string& path, ResourceImage* images[kResourceImageCount],
                                    UInt32 cacheBlockSize, UInt32 cacheBlockCount, UInt32 options, UInt32 readOffset)
{
    m_ReadOffset = readOffset;
    m_Reader = std::make_unique<FileCacherRead>(path, cacheBlockSize, cacheBlockCount);
    // Ownership of the images passes to this object, even if the header is then rejected. A null
    // array empties every slot.
    for (int i = 0; i < kResourceImageCount; ++i)
        m_ResourceImages[i].reset(images != nullptr ? images[i] : nullptr);
    return FinishInitializeRead(options);
}

// Differs from InitializeRead only in its reader: the path is ignored, no resource images are set,
// and the header goes through the same checks.
bool SerializedFile::InitializeReadFromMemory(const std::string& /*path*/, UInt8** blocks, UInt32 size,
                                              UInt32 readOffset, UInt32 options)
{
    m_ReadOffset = readOffset;
    m_IsMemoryFile = 1;
    m_Reader = std::make_unique<MemoryCacherReadBlocks>(blocks, size, kMemoryFileBlockSize);
    return FinishInitializeRead(options);
}

bool SerializedFile::FinishInitializeRead(UInt32 options)
{
    m_Options = options | kLoadedFromSerializedFile;
    // Provisional: once ReadHeader accepts the header, the file's own byte-order mark replaces
    // this value.
    m_IsBigEndian = (options & kSwapEndianess) != 0 ? 1 : 0;
    if (m_Reader == nullptr)
        return false;
    return ReadHeader();
}

bool SerializedFile::ReadHeader()
{
    // Until the metadata is reached every rejection is silent here; the
    // caller names the file.
    m_RejectedByHeader = true;
    // The whole header must be present before it is read. The sum is made in 64 bits, so a large
    // read offset cannot wrap round and pass the test.
    const UInt64 streamLength = m_Reader->GetLength();
    if (streamLength < UInt64(m_ReadOffset) + kHeaderSize)
        return false;

    UInt8 header[kHeaderSize];
    ReadFromCacheReader(*m_Reader, header, m_ReadOffset, kHeaderSize);
    const UInt32 metadataSize = ReadBigEndian32(header + 0);
    const UInt64 fileSize = ReadBigEndian32(header + 4);
    const UInt32 version = ReadBigEndian32(header + 8);
    UInt64 dataOffset = ReadBigEndian32(header + 12);

    if (metadataSize == kInvalidMetadataSize || version == 1 || version > kCurrentVersion)
        return false;

    UInt64 metadataStart = 0;
    UInt64 metadataLength = 0;
    UInt64 objectLimit = 0;
    UInt8 endianness = 0;
    // The current version keeps its metadata directly after the header. Older versions keep it at
    // the end of the file, with the byte-order mark as its first byte.
    if (version == kCurrentVersion)
    {
        // fileSize and dataOffset count from the read offset, not from the start of the stream, so
        // a file embedded in a larger stream is held to its own extent.
        if (m_ReadOffset + fileSize > streamLength || dataOffset > fileSize)
            return false;
        // The metadata must lie inside the file.
        if (kHeaderSize + UInt64(metadataSize) > fileSize)
            return false;
        endianness = header[16];
        metadataStart = UInt64(m_ReadOffset) + kHeaderSize;
        metadataLength = metadataSize;
        objectLimit = fileSize;
    }
    else
    {
        // With fileSize 1000 and metadataSize 200, the mark is at 800, the metadata takes 801 to
        // 999, and objects must end by 800, all counted from the read offset. The mark is part of
        // metadataSize, so 0 is refused; otherwise metadataSize - 1 would wrap.
        if (metadataSize == 0 || m_ReadOffset + fileSize > streamLength || metadataSize > fileSize)
            return false;
        const UInt64 endiannessPosition = m_ReadOffset + fileSize - metadataSize;
        ReadFromCacheReader(*m_Reader, &endianness, UInt32(endiannessPosition), 1);
        metadataStart = endiannessPosition + 1;
        metadataLength = metadataSize - 1;
        // Object starts in older files already count from the start of the file, so nothing is
        // added to them.
        dataOffset = 0;
        objectLimit = fileSize - metadataSize;
    }
    // The mark is 0 for little-endian or 1 for big-endian. Any other value means the header is not
    // to be believed.
    if (endianness > 1)
        return false;
    // Failures after this point are logged below with the file's name, so the caller can tell them
    // from a silent rejection.
    m_RejectedByHeader = false;
    m_IsBigEndian = endianness;

    std::vector<UInt8> metadata(static_cast<size_t>(metadataLength));
    // With no metadata the vector may hold a null pointer, so no read is made; ReadMetadata then
    // fails on its first field.
    if (metadataLength != 0)
        ReadFromCacheReader(*m_Reader, metadata.data(), UInt32(metadataStart), UInt32(metadataLength));
    if (!ReadMetadata(version, dataOffset, metadata.data(), metadata.size(), objectLimit, m_IsBigEndian != 0))
    {
        LogString(FormatString("Failed to read file '%s' because it is corrupted.", m_Reader->GetSourceName().c_str())
                      .c_str(),
                  0, __FILE__, __LINE__, kLogModeError);
        return false;
    }
    // Only reports: entries that cannot be loaded do not make the file fail.
    ReportObjectsNotLoaded();
    return true;
}

// A file the player reads lists no destroyed object (only a running engine
// marks one) and no class the player lacks: either is damage, and the object
// it drops would otherwise go without a word, left out of every object list.
void SerializedFile::ReportObjectsNotLoaded() const
{
    // These tests mirror the filter in GetAllObjectIDs, so each entry left out there gets one
    // message here. Change both together.
    for (const ObjectInfo& info : m_Objects)
    {
        if (info.isDestroyed != 0)
        {
            LogString(FormatString("Object %d of the file '%s' is marked destroyed (%d): it is not loaded.",
                                   int(info.pathID), m_Reader->GetSourceName().c_str(), int(info.isDestroyed))
                          .c_str(),
                      0, __FILE__, __LINE__, kLogModeError);
            continue;
        }
        const Object::ClassInfo* classInfo = Object::GetClassInfo(info.classID);
        if (classInfo == nullptr || classInfo->factory == nullptr || classInfo->isAbstract)
            LogString(FormatString("Could not produce class with ID %d: object %d of the file '%s' is not loaded.",
                                   int(info.classID), int(info.pathID), m_Reader->GetSourceName().c_str())
                          .c_str(),
                      0, __FILE__, __LINE__, kLogModeError);
    }
}

// Fields have no tags, so they must be read in exactly this order. Version 5 brings the GUID and
// type of externals and the closing user information, version 6 their asset path, version 7 the
// engine version and the long path ID flag, version 8 the target platform. One wrong version test
// would shift every later read.
bool SerializedFile::ReadMetadata(UInt32 version, UInt64 dataOffset, const UInt8* buffer, size_t length,
                                  UInt64 objectLimit, bool swap)
{
    MetadataCursor cursor(buffer, length, swap);

    std::string engineVersion;
    if (version >= 7 && !cursor.ReadString(engineVersion))
        return false;
    m_EngineVersion = engineVersion;
    if (version >= 8)
    {
        UInt32 target = 0;
        if (!cursor.Read(target))
            return false;
        m_TargetPlatform = SInt32(target);
        if (m_TargetPlatform != kExpectedTargetPlatform)
        {
            LogString(FormatString("The file can not be loaded because it was created for another build target that "
                                   "is not compatible with this platform.\nPlease make sure to build asset bundles "
                                   "using the build target platform that it is used by.\nFile's Build target is: %d\n",
                                   m_TargetPlatform)
                          .c_str(),
                      0, __FILE__, __LINE__, kLogModeError);
            return false;
        }
    }

    UInt32 typeTreeFlag = 0;
    if (!cursor.Read(typeTreeFlag))
        return false;
    if (typeTreeFlag != 0)
        LogString("Serialized file contains typetrees but the target can't use them. Will ignore typetrees.", 0,
                  __FILE__, __LINE__, kLogModeError);

    UInt32 longPathIDs = 0;
    if (version >= 7 && !cursor.Read(longPathIDs))
        return false;

    // A negative count is damage, not an empty file.
    SInt32 objectCount = 0;
    if (!cursor.Read(objectCount) || objectCount < 0)
        return false;
    const size_t entrySize = kObjectEntrySize + (longPathIDs != 0 ? kLongPathIDExtra : 0);
    m_Objects.clear();
    // The count comes from the file, so the reservation is capped by what the buffer can hold:
    // with 100 bytes left and 20-byte entries, a count of a million reserves room for 5. The loop
    // then fails at the first entry that is cut short.
    if (objectCount > 0)
        m_Objects.reserve(std::min(size_t(objectCount), cursor.Remaining() / entrySize));
    for (SInt32 i = 0; i < objectCount; ++i)
    {
        ObjectInfo info;
        if (longPathIDs != 0)
        {
            UInt64 longPathID = 0;
            if (!cursor.Read(longPathID))
                return false;
            // Only the low 32 bits name the object.
            info.pathID = SInt32(UInt32(longPathID & 0xFFFFFFFFu));
        }
        else if (!cursor.Read(info.pathID))
        {
            return false;
        }
        UInt32 byteStart = 0;
        SInt32 typeID = 0;
        if (!cursor.Read(byteStart) || !cursor.Read(info.byteSize) || !cursor.Read(typeID) ||
            !cursor.Read(info.classID) || !cursor.Read(info.isDestroyed))
            return false;
        // Added in 64 bits, so the sum cannot wrap. With dataOffset 4096, byteStart 100 and size
        // 50, the object runs from 4196 to 4246, and 4246 must not exceed objectLimit.
        const UInt64 start = dataOffset + byteStart;
        if ((start & kTopBit) != 0 || (info.byteSize & kTopBit) != 0 || start + info.byteSize > objectLimit)
            return false;
        // The cast loses nothing: objectLimit comes from 32-bit header fields, and start has just
        // been checked against it.
        info.byteStart = UInt32(start);
        info.typeID = ConvertRenamedClassID(typeID);
        info.classID = SInt16(ConvertRenamedClassID(info.classID));
        m_Objects.push_back(info);
    }
    // Lookups bisect on path ID, so the table must be sorted whatever the file's order.
    std::stable_sort(m_Objects.begin(), m_Objects.end(),
                     [](const ObjectInfo& a, const ObjectInfo& b) { return a.pathID < b.pathID; });

    if (!m_Objects.empty() && typeTreeFlag == 0 && (m_Options & kIsBuiltinResourcesFile) == 0)
    {
        // With a newline in the string, only the text after the first one counts, and it must be
        // exactly 1. Without a newline the whole string must equal the expected version.
        const size_t newline = engineVersion.find('\n');
        const bool accepted = newline != std::string::npos ? engineVersion.substr(newline + 1) == "1"
                                                           : engineVersion == kExpectedEngineVersion;
        if (!accepted)
        {
            LogString(FormatString("Invalid serialized file version. File: \"%s\". Expected version: 2.7.4f3. Actual "
                                   "version: %s.",
                                   m_Reader->GetSourceName().c_str(), engineVersion.c_str())
                          .c_str(),
                      0, __FILE__, __LINE__, kLogModeError);
            return false;
        }
    }

    SInt32 externalsCount = 0;
    if (!cursor.Read(externalsCount) || externalsCount < 0)
        return false;
    m_Externals.clear();
    // Each external takes at least one byte, so a count above the bytes left cannot be true and is
    // refused before the loop starts.
    if (externalsCount > 0 && size_t(externalsCount) > cursor.Remaining() / kMinimumExternalSize)
        return false;
    for (SInt32 i = 0; i < externalsCount; ++i)
    {
        FileIdentifier identifier;
        std::string assetPath;
        // The asset path is not kept; it is read to bring the cursor to the next field.
        if (version >= 6 && !cursor.ReadString(assetPath))
            return false;
        if (version >= 5)
        {
            // Read as separate words, so that a swapped file has each word reversed on its own
            // rather than the GUID as a whole.
            for (UInt32& word : identifier.guid.data)
                if (!cursor.Read(word))
                    return false;
            if (!cursor.Read(identifier.type))
                return false;
        }
        if (!cursor.ReadString(identifier.pathName))
            return false;
        m_Externals.push_back(std::move(identifier));
    }

    if (version >= 5)
    {
        // The text is dropped, but a missing NUL still rejects the file.
        std::string userInformation;
        return cursor.ReadString(userInformation);
    }
    return true;
}

// Returns null for an unknown ID, while destroyed entries are still found, so callers test the
// mark themselves. If a file repeats a path ID, the first one listed wins, because the sort is
// stable. The pointer leads into the vector and may dangle once MarkObjectDestroyed inserts an
// entry.
const ObjectInfo* SerializedFile::FindObject(SInt32 pathID) const
{
    const auto it = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID,
                                     [](const ObjectInfo& info, SInt32 id) { return info.pathID < id; });
    return it != m_Objects.end() && it->pathID == pathID ? &*it : nullptr;
}

ObjectInfo* SerializedFile::FindObject(SInt32 pathID)
{
    // Casting the const away is allowed because this overload runs only on a non-const file, whose
    // entries are not const either.
    return const_cast<ObjectInfo*>(static_cast<const SerializedFile*>(this)->FindObject(pathID));
}

// Creates the object if *object is null, otherwise fills the one passed in. For an unknown or
// destroyed path ID it returns with *object untouched, so a caller that passed null must check for
// null afterwards.
void SerializedFile::ReadObject(SInt32 pathID, SInt32 instanceID, int creationMode, bool persistent,
                                TypeTree* /*typeTree*/, bool* typeTreeChanged, Object** object)
{
    const ObjectInfo* info = FindObject(pathID);
    if (info == nullptr || info->isDestroyed != 0)
        return;

    if (*object == nullptr)
    {
        const ObjectCreationMode mode =
            creationMode == 1 ? ObjectCreationMode::CreateOnLoadingThread : ObjectCreationMode::CreateDefault;
        *object = Object::Produce(info->classID, instanceID, kMemBaseObject, mode);
        if (*object == nullptr)
        {
            LogString(FormatString("Could not produce class with ID %d", int(info->classID)).c_str(), 0, __FILE__,
                      __LINE__, kLogModeError);
            return;
        }
    }
    Object& target = **object;
    target.SetIsPersistent(persistent);

    if (m_IsBigEndian != 0)
    {
        // Objects are stored in little-endian form only; a big-endian file cannot fill them.
        if (!m_ReportedBigEndian)
        {
            // Set once per file, so loading many objects gives a single message.
            m_ReportedBigEndian = true;
            LogString(FormatString("The objects of the big-endian file '%s' can not be read; they keep their "
                                   "default values.",
                                   m_Reader->GetSourceName().c_str())
                          .c_str(),
                      0, __FILE__, __LINE__, kLogModeError);
        }
    }
    else
    {
        int flags = int(m_Options) | kReadWriteFromSerializedFile;
        if (creationMode == 1)
            flags |= kThreadedSerialization;
        // byteStart counts from the start of the file; adding the read offset makes it a position
        // in the stream.
        const UInt64 start = UInt64(m_ReadOffset) + info->byteStart;
        BinaryReadTransfer transfer;
        transfer.SetupRead(*m_Reader, UInt32(start), info->byteSize, flags);
        // The images must be in place before the object's fields are transferred in the next step.
        transfer.GetCachedReader().SetResourceImages(m_ResourceImages[kResourceImageGPU].get(),
                                                     m_ResourceImages[kResourceImage].get(),
                                                     m_ResourceImages[kStreamingResourceImage].get());
        target.VirtualRedirectTransfer(transfer);
        // EndRead gives a stream position: with start 5000 and an end of 5048, the object consumed
        // 48 bytes.
        const UInt64 bytesRead = UInt64(transfer.EndRead()) - start;
        // A mismatch is reported but does not undo the load: the object keeps what was read and is
        // still returned.
        if (bytesRead != info->byteSize)
        {
            if (info->classID == kMonoBehaviourClassID)
                LogString(FormatString("A script behaviour has a different serialization layout when loading. (Read "
                                       "%d bytes but expected %d bytes)\nDid you #ifdef NEXIL_EDITOR a section of "
                                       "your serialized properties in any of your scripts?",
                                       int(bytesRead), int(info->byteSize))
                              .c_str(),
                          0, __FILE__, __LINE__, kLogModeError);
            else
                LogString(FormatString("Mismatched serialization in the builtin class '%s'. (Read %d bytes but "
                                       "expected %d bytes)",
                                       Object::ClassIDToString(info->classID).c_str(), int(bytesRead),
                                       int(info->byteSize))
                              .c_str(),
                          0, __FILE__, __LINE__, kLogModeError);
        }
        if (typeTreeChanged != nullptr)
            *typeTreeChanged = false;
    }

    // Done after the transfer so that nothing read from the file can clear these bits. Flags
    // already set are kept.
    if ((m_Options & kIsBuiltinResourcesFile) != 0)
        target.SetHideFlags(target.GetHideFlags() | kAllHideFlags);
}

bool SerializedFile::IsAvailable(SInt32 pathID) const
{
    const ObjectInfo* info = FindObject(pathID);
    return info != nullptr && info->isDestroyed == 0;
}

// Gives -1 for an unknown path ID. Unlike IsAvailable, it does not look at the destroyed mark.
int SerializedFile::GetClassIDOfObject(SInt32 pathID) const
{
    const ObjectInfo* info = FindObject(pathID);
    return info != nullptr ? info->classID : -1;
}

// Appends without clearing out first. The IDs are added in ascending order because the table is
// sorted.
void SerializedFile::GetAllObjectIDs(std::vector<SInt32>& out) const
{
    for (const ObjectInfo& info : m_Objects)
    {
        if (info.isDestroyed != 0)
            continue;
        const Object::ClassInfo* classInfo = Object::GetClassInfo(info.classID);
        if (classInfo != nullptr && classInfo->factory != nullptr && !classInfo->isAbstract)
            out.push_back(info.pathID);
    }
}

// The last entry has the highest ID because the table is sorted. Destroyed entries count too, and
// an empty table gives 0.
SInt32 SerializedFile::GetHighestID() const
{
    return m_Objects.empty() ? 0 : m_Objects.back().pathID;
}

// Returns whether the path ID was already in the table. An unknown ID gets an entry of its own
// that carries the mark, and the file counts as dirty in either case.
bool SerializedFile::MarkObjectDestroyed(SInt32 pathID)
{
    m_IsDirty = 1;
    if (ObjectInfo* info = FindObject(pathID))
    {
        info->isDestroyed = 1;
        return true;
    }
    ObjectInfo info;
    info.pathID = pathID;
    info.isDestroyed = 1;
    // Finds the place that keeps the table sorted: among IDs 1, 4 and 9, a new 6 goes in before 9.
    // Appending it instead would break the bisection in FindObject.
    const auto at = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID,
                                     [](const ObjectInfo& entry, SInt32 id) { return entry.pathID < id; });
    m_Objects.insert(at, info);
    return false;
}

void SerializedFile::AddExternalRef(const FileIdentifier& identifier)
{
    // Added at the end, so earlier externals keep their positions. Duplicates are not looked for.
    m_Externals.push_back(identifier);
}
