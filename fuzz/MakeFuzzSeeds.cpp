// Writes a small seed corpus: the stored forms of sample objects, empty and
// filled, one file each, into the folder given as the argument.
#include "Runtime/objects/Object.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/BlockMemoryCacheWriter.h"
#include "Runtime/serialize/MemoryCacherReadBlocks.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "fuzz/FuzzClassSetup.h"
#include "tests/support/SerializationTestObject.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Serializes two sample objects through the binary write transfer and saves the raw bytes, with no
// container around them. Write sends an object into a block-based memory sink and flattens that
// into one vector, which Save puts on disk. Class setup has to precede the first object.
std::vector<UInt8> Write(Object& object)
{
    BlockMemoryCacheWriter sink(kMemTempAlloc);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    object.VirtualRedirectTransfer(transfer);
    // Finish the transfer before asking the sink for its length, which sizes the vector.
    transfer.CompleteWriting();
    std::vector<UInt8> bytes(sink.GetLength());
    // The sink keeps its data in separate blocks, so a reader gathers them into contiguous memory.
    MemoryCacherReadBlocks source(sink.GetBlocks(), sink.GetLength(), sink.GetBlockSize());
    ReadFromCacheReader(source, bytes.data(), 0, sink.GetLength());
    return bytes;
}

bool Save(const std::string& path, const std::vector<UInt8>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    SetUpFuzzClasses();
    const std::string folder = argv[1];
    auto* empty = static_cast<SerializationTestObject*>(
        Object::Produce(SerializationTestObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    auto* filled = static_cast<SerializationTestObject*>(
        Object::Produce(SerializationTestObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    filled->FillWithSampleValues();
    // Points at the other live sample, which therefore has to exist first; the list below uses
    // literal IDs instead.
    filled->m_Strong = PPtr<Object>(empty->GetInstanceID());
    filled->m_StrongList = {PPtr<Object>(2), PPtr<Object>(4)};
    // Both objects stay alive until the writing is done, and they are deleted whether or not it
    // succeeded.
    const bool saved = Save(folder + "/empty.bin", Write(*empty)) && Save(folder + "/filled.bin", Write(*filled));
    DeleteObjectLocked(empty);
    DeleteObjectLocked(filled);
    return saved ? 0 : 1;
}
