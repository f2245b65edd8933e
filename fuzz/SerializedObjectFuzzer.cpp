// Reads arbitrary bytes as the stored form of a sample object (every field
// kind: counts, strings, maps, references), in both reference forms and with
// a resource image active for one array. The reader must neither crash nor
// allocate beyond what the bytes can describe.
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/MemoryCacherReadBlocks.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "fuzz/FuzzClassSetup.h"
#include "tests/support/SerializationTestObject.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr UInt32 kBlockSize = 256;

void ReadSample(const uint8_t* data, size_t size, int flags, UInt32 rangeStart)
{
    std::vector<std::vector<UInt8>> blocks;
    std::vector<UInt8*> pointers;
    for (size_t start = 0; start < size; start += kBlockSize)
    {
        std::vector<UInt8> block(kBlockSize);
        std::memcpy(block.data(), data + start, std::min<size_t>(kBlockSize, size - start));
        blocks.push_back(std::move(block));
    }
    for (std::vector<UInt8>& block : blocks)
        pointers.push_back(block.data());
    if (pointers.empty())
        pointers.push_back(nullptr);
    MemoryCacherReadBlocks source(pointers.data(), UInt32(size), kBlockSize);

    Object* object =
        Object::Produce(SerializationTestObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    BinaryReadTransfer transfer;
    transfer.SetupRead(source, std::min<UInt32>(rangeStart, UInt32(size)),
                       UInt32(size) - std::min<UInt32>(rangeStart, UInt32(size)), flags);
    object->VirtualRedirectTransfer(transfer);
    transfer.EndRead();
    DeleteObjectLocked(object);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetUpFuzzClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadSample(data, size, 0, 0);
    ReadSample(data, size, kReadWriteFromSerializedFile, 0);
    // A range that does not start at the source's beginning.
    if (size > 8)
        ReadSample(data, size, 0, UInt32(data[0] % 8));
    return 0;
}
