#pragma once

#include "Runtime/objects/PersistentStore.h"
#include "Runtime/serialize/SerializationTypes.h"
#include "Runtime/serialize/SerializedFile.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Object;

// Writes serialized files in the form the engine reads: the version-9 layout
// (metadata after the header) or the older layouts (metadata at the end, from
// version 5 to 8), little- or big-endian metadata, object table, externals and
// user information. Test and authoring use only; never part of the player.
class SerializedFileWriter
{
public:
    struct ObjectEntry
    {
        SInt64 pathID = 0;
        SInt32 typeID = 0;
        SInt16 classID = 0;
        UInt16 isDestroyed = 0;
        std::vector<UInt8> bytes;
        // Replace the computed table fields, to describe broken files.
        std::optional<UInt32> byteStart;
        std::optional<UInt32> byteSize;
    };
    struct External
    {
        std::string assetPath;
        FileGUID guid;
        SInt32 type = 0;
        std::string pathName;
    };
    // Replace computed header words, to describe broken files.
    struct HeaderOverrides
    {
        std::optional<UInt32> metadataSize;
        std::optional<UInt32> fileSize;
        std::optional<UInt32> dataOffset;
        std::optional<UInt8> endianness;
    };

    UInt32 version = 9;
    // 0 little-endian, 1 big-endian metadata.
    UInt8 endianness = 0;
    std::string engineVersion = SerializedFile::kExpectedEngineVersion;
    UInt32 targetPlatform = SerializedFile::kExpectedTargetPlatform;
    UInt32 typeTreeFlag = 0;
    bool longPathIDs = false;
    std::string userInformation;
    std::vector<ObjectEntry> objects;
    std::vector<External> externals;
    HeaderOverrides overrides;

    // Raw bytes as the object's body.
    ObjectEntry& AddObject(SInt64 pathID, int classID, std::vector<UInt8> bytes);
    // The object's body written with the engine's binary write transfer in file
    // form: references become (file ID, path ID) through AddReference.
    ObjectEntry& AddObject(SInt64 pathID, Object& object);
    External& AddExternal(const std::string& pathName);
    // How a reference to the instance ID is written in this file's objects.
    void AddReference(SInt32 instanceID, SInt32 fileID, SInt32 pathID);
    // Runs `write` while the engine's file-form writes take their references
    // from this writer's table, as AddObject's do: for bytes that are written
    // on their own and appended to an object's body.
    void WithReferences(const std::function<void()>& write) const;

    std::vector<UInt8> Build() const;
    bool WriteToFile(const std::string& path) const;

private:
    std::vector<UInt8> BuildMetadata(const std::vector<UInt32>& starts) const;

    std::map<SInt32, LocalSerializedObjectIdentifier> m_References;
};

// Bytes of a file cut into the blocks a memory file is read from.
class MemoryFileBlocks
{
public:
    explicit MemoryFileBlocks(const std::vector<UInt8>& bytes, UInt32 blockSize = SerializedFile::kMemoryFileBlockSize);

    UInt8** Blocks() { return m_Pointers.data(); }
    UInt32 Size() const { return m_Size; }

private:
    std::vector<std::vector<UInt8>> m_Blocks;
    std::vector<UInt8*> m_Pointers;
    UInt32 m_Size;
};

// Writes bytes to a file; false when it cannot.
bool WriteBytesToFile(const std::string& path, const std::vector<UInt8>& bytes);
// Writes the companion resource image of a serialized file: kind is "resG", "res" or "resS".
bool WriteResourceImageFile(const std::string& serializedFilePath, const char* kind, const std::vector<UInt8>& bytes);
