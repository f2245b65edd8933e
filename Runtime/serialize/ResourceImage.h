#pragma once

#include "Runtime/serialize/SerializationTypes.h"

#include <string>

// A raw data file beside a serialized file ("resG", "res" or "resS"). A
// streamed image keeps only its path: its data stays in the file and is handed
// out as a file position. Otherwise the whole file is read into memory.
class ResourceImage
{
public:
    ResourceImage(const std::string& path, bool streamed);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    // Null for a streamed image.
    const UInt8* GetData() const { return m_Data; }
    UInt64 GetSize() const { return m_Size; }
    const std::string& GetPath() const { return m_Path; }

private:
    UInt8* m_Data = nullptr;
    UInt64 m_Size = 0;
    std::string m_Path;
};
