/*
 * Builds a serialized file in memory from an object list, externals and header settings, and can
 * write it to disk. Build first lays out the object bodies, then has BuildMetadata describe those
 * positions, and fills in the header words last, when all sizes are known. Bodies made from live
 * objects are written while a ReferenceContext is installed as the persistent store, so references
 * resolve through the table that AddReference fills; that table must be filled before the object
 * is added. MemoryFileBlocks cuts finished bytes into equal blocks for reading from memory.
 */
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include "Runtime/objects/Object.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TransferFlags.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace
{
constexpr UInt32 kObjectAlignment = 8;
constexpr UInt32 kDataAlignment = 16;

// Integer division drops the remainder, so any non-zero alignment works, not only powers of two.
// With alignment 8, 13 becomes 20 / 8 * 8 = 16, and 16 stays 16.
UInt32 AlignUp(UInt32 value, UInt32 alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Header words are big-endian whatever the metadata's byte order is. The vector must already hold
// at + 4 bytes, as nothing is appended.
void PutBigEndian32(std::vector<UInt8>& out, size_t at, UInt32 value)
{
    out[at + 0] = UInt8(value >> 24);
    out[at + 1] = UInt8(value >> 16);
    out[at + 2] = UInt8(value >> 8);
    out[at + 3] = UInt8(value);
}

// Appends values in the metadata's byte order.
class MetadataBuffer
{
public:
    explicit MetadataBuffer(bool bigEndian) : m_BigEndian(bigEndian) {}

    // The width written is the size of T, so callers cast to fix a field's width: a size_t count
    // goes in as SInt32 to take four bytes. The value's bytes in memory are taken as little-endian
    // and reversed for big-endian output.
    template <class T> void Put(T value)
    {
        UInt8 bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i)
            m_Bytes.push_back(m_BigEndian ? bytes[sizeof(T) - 1 - i] : bytes[i]);
    }
    void PutString(const std::string& text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        m_Bytes.push_back(0);
    }
    std::vector<UInt8>& Bytes() { return m_Bytes; }

private:
    bool m_BigEndian;
    std::vector<UInt8> m_Bytes;
};

// Answers the writing transfer's reference questions from the writer's table
// while one object is written.
class ReferenceContext : public IPersistentStore
{
public:
    // Installs itself on construction and keeps the store it replaced, which the destructor puts
    // back. Nested contexts must therefore end in reverse order, and the map must outlive the
    // context because only a reference to it is held.
    explicit ReferenceContext(const std::map<SInt32, LocalSerializedObjectIdentifier>& references)
        : m_References(references), m_Previous(SetPersistentStore(this))
    {
    }
    ~ReferenceContext() override { SetPersistentStore(m_Previous); }

    Object* LoadObject(SInt32) override { return nullptr; }
    Object* ReadObjectThreaded(SInt32) override { return nullptr; }
    bool IsObjectAvailable(SInt32) override { return false; }
    LocalSerializedObjectIdentifier InstanceIDToLocalIdentifierInFile(SInt32 instanceID) override
    {
        // An instance ID without an entry is written as a default-constructed identifier; it is
        // not reported as an error.
        const auto it = m_References.find(instanceID);
        return it != m_References.end() ? it->second : LocalSerializedObjectIdentifier();
    }
    SInt32 LocalIdentifierInFileToInstanceID(const LocalSerializedObjectIdentifier&) override { return 0; }
    void ForgetObject(SInt32, int) override {}

private:
    const std::map<SInt32, LocalSerializedObjectIdentifier>& m_References;
    IPersistentStore* m_Previous;
};
} // namespace

// The returned reference points into the objects vector, so a later AddObject may invalidate it.
// Make changes to the entry, such as a different typeID or a byteStart override, before adding the
// next one.
SerializedFileWriter::ObjectEntry& SerializedFileWriter::AddObject(SInt64 pathID, int classID, std::vector<UInt8> bytes)
{
    ObjectEntry entry;
    entry.pathID = pathID;
    entry.typeID = classID;
    entry.classID = SInt16(classID);
    entry.bytes = std::move(bytes);
    objects.push_back(std::move(entry));
    return objects.back();
}

SerializedFileWriter::ObjectEntry& SerializedFileWriter::AddObject(SInt64 pathID, Object& object)
{
    dynamic_array<UInt8> body(kMemTempAlloc);
    {
        // The inner scope limits the context to this one write, so the previous store is back
        // before the entry is added.
        ReferenceContext context(m_References);
        WriteObjectToArray(object, body, kReadWriteFromSerializedFile);
    }
    return AddObject(pathID, object.GetClassID(), std::vector<UInt8>(body.begin(), body.end()));
}

void SerializedFileWriter::WithReferences(const std::function<void()>& write) const
{
    ReferenceContext context(m_References);
    write();
}

SerializedFileWriter::External& SerializedFileWriter::AddExternal(const std::string& pathName)
{
    External external;
    external.pathName = pathName;
    externals.push_back(external);
    return externals.back();
}

// A second call for the same instance ID replaces the first place. Objects already added keep the
// old one, since their bytes are written at once.
void SerializedFileWriter::AddReference(SInt32 instanceID, SInt32 fileID, SInt32 pathID)
{
    LocalSerializedObjectIdentifier place;
    place.localSerializedFileIndex = fileID;
    place.localIdentifierInFile = pathID;
    m_References[instanceID] = place;
}

// Needs one start per object, in the order of the object list. The version tests decide which
// fields exist at all, so a reader of another version would lose its place from the first
// differing field on.
std::vector<UInt8> SerializedFileWriter::BuildMetadata(const std::vector<UInt32>& starts) const
{
    MetadataBuffer metadata(endianness == 1);
    if (version >= 7)
        metadata.PutString(engineVersion);
    if (version >= 8)
        metadata.Put(targetPlatform);
    metadata.Put(typeTreeFlag);
    if (version >= 7)
        metadata.Put(UInt32(longPathIDs ? 1 : 0));
    metadata.Put(SInt32(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const ObjectEntry& entry = objects[i];
        if (version >= 7 && longPathIDs)
            metadata.Put(SInt64(entry.pathID));
        else
            metadata.Put(SInt32(entry.pathID));
        // The overrides change only what the table says; the body stays where Build puts it. An
        // entry takes 4 + 4 + 4 + 4 + 2 + 2 = 20 bytes, or 24 with long path IDs.
        metadata.Put(entry.byteStart.value_or(starts[i]));
        metadata.Put(entry.byteSize.value_or(UInt32(entry.bytes.size())));
        metadata.Put(entry.typeID);
        metadata.Put(entry.classID);
        metadata.Put(entry.isDestroyed);
    }
    metadata.Put(SInt32(externals.size()));
    for (const External& external : externals)
    {
        if (version >= 6)
            metadata.PutString(external.assetPath);
        if (version >= 5)
        {
            for (UInt32 word : external.guid.data)
                metadata.Put(word);
            metadata.Put(external.type);
        }
        metadata.PutString(external.pathName);
    }
    if (version >= 5)
        metadata.PutString(userInformation);
    // Bytes() returns a reference to a member, so without the move the whole buffer would be
    // copied.
    return std::move(metadata.Bytes());
}

std::vector<UInt8> SerializedFileWriter::Build() const
{
    // Object positions relative to the data: after the header in the old
    // layouts (data offset 0), from the data offset in version 9.
    const bool current = version >= SerializedFile::kCurrentVersion;
    // In version 9, bodies of 5 and 10 bytes start at 0 and 8 and give a data length of 18; no
    // padding follows the last body.
    std::vector<UInt32> starts;
    UInt32 cursor = current ? 0 : SerializedFile::kHeaderSize;
    for (const ObjectEntry& entry : objects)
    {
        cursor = AlignUp(cursor, kObjectAlignment);
        starts.push_back(cursor);
        cursor += UInt32(entry.bytes.size());
    }
    const UInt32 dataLength = cursor;
    // The starts do not depend on the metadata's length, which is why the metadata can be built
    // before the data offset is known.
    const std::vector<UInt8> metadata = BuildMetadata(starts);

    std::vector<UInt8> file(SerializedFile::kHeaderSize, 0);
    UInt32 metadataSize = 0;
    UInt32 dataOffset = 0;
    if (current)
    {
        metadataSize = UInt32(metadata.size());
        file.insert(file.end(), metadata.begin(), metadata.end());
        // Header and metadata of 100 bytes together put the data at 112, and the resize fills the
        // gap with zeros.
        dataOffset = AlignUp(UInt32(file.size()), kDataAlignment);
        file.resize(dataOffset + dataLength, 0);
        for (size_t i = 0; i < objects.size(); ++i)
            std::copy(objects[i].bytes.begin(), objects[i].bytes.end(), file.begin() + dataOffset + starts[i]);
        file[16] = overrides.endianness.value_or(endianness);
    }
    else
    {
        // The cursor began at the header size, so this never cuts the header, even with no
        // objects.
        file.resize(dataLength, 0);
        for (size_t i = 0; i < objects.size(); ++i)
            std::copy(objects[i].bytes.begin(), objects[i].bytes.end(), file.begin() + starts[i]);
        // In the old layouts the endianness byte leads the metadata block instead of sitting in
        // the header, and so it counts as one more byte of the metadata size.
        file.push_back(overrides.endianness.value_or(endianness));
        file.insert(file.end(), metadata.begin(), metadata.end());
        metadataSize = UInt32(metadata.size() + 1);
    }
    // Written last because the file size is final only now. An override replaces the stored word
    // and leaves the layout as it is.
    PutBigEndian32(file, 0, overrides.metadataSize.value_or(metadataSize));
    PutBigEndian32(file, 4, overrides.fileSize.value_or(UInt32(file.size())));
    PutBigEndian32(file, 8, version);
    PutBigEndian32(file, 12, overrides.dataOffset.value_or(dataOffset));
    return file;
}

bool SerializedFileWriter::WriteToFile(const std::string& path) const
{
    return WriteBytesToFile(path, Build());
}

bool WriteBytesToFile(const std::string& path, const std::vector<UInt8>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // Empty input skips fwrite, as data() may then be null. Below, fclose stands first so that the
    // file is closed even after a short write, and a failed final flush also gives false.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

bool WriteResourceImageFile(const std::string& serializedFilePath, const char* kind, const std::vector<UInt8>& bytes)
{
    return WriteBytesToFile(serializedFilePath + "." + kind, bytes);
}

// Ten bytes in blocks of 4 give three blocks, the last holding two bytes and two zeros, while
// Size() stays 10. The block size must be above zero, since the loop advances by it.
MemoryFileBlocks::MemoryFileBlocks(const std::vector<UInt8>& bytes, UInt32 blockSize) : m_Size(UInt32(bytes.size()))
{
    for (size_t start = 0; start < bytes.size(); start += blockSize)
    {
        const size_t end = std::min(bytes.size(), start + blockSize);
        m_Blocks.emplace_back(bytes.begin() + std::ptrdiff_t(start), bytes.begin() + std::ptrdiff_t(end));
        m_Blocks.back().resize(blockSize, 0);
    }
    // Taken after every block has its final size, because a resize can move a block's bytes. The
    // pointers are valid only as long as this object's blocks.
    for (std::vector<UInt8>& block : m_Blocks)
        m_Pointers.push_back(block.data());
    // A reader over no bytes still gets a block array.
    m_Pointers.push_back(nullptr);
}
