#pragma once

#include "Runtime/serialize/BlockMemoryCacheWriter.h"
#include "Runtime/serialize/MemoryCacherReadBlocks.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <memory>
#include <vector>

// Bytes cut into blocks of one size, readable through MemoryCacherReadBlocks.
class ByteBlocks
{
public:
    ByteBlocks(const std::vector<UInt8>& bytes, UInt32 blockSize);

    MemoryCacherReadBlocks& Source() { return *m_Source; }
    UInt32 GetLength() const { return m_Length; }

private:
    std::vector<std::vector<UInt8>> m_Blocks;
    std::vector<UInt8*> m_Pointers;
    UInt32 m_Length;
    std::unique_ptr<MemoryCacherReadBlocks> m_Source;
};

// Everything written into the sink, in order.
std::vector<UInt8> ContentsOf(BlockMemoryCacheWriter& sink);

class Object;

// The object's stored form as its binary write transfer gives it (a failed
// write fails the test).
std::vector<UInt8> StoredBytesOf(Object& object);
// Reads a stored form into the object through its binary read transfer, the
// bytes cut into blocks of 256 as a file's reader hands them on.
void ReadStoredBytes(Object& object, const std::vector<UInt8>& bytes);
