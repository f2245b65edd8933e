// Opens arbitrary bytes as a serialized file held in memory, through the
// persistent manager, and loads every object it lists. Header, metadata and
// object bodies must neither crash the reader nor make it allocate beyond
// what the bytes can describe.
#include "Runtime/objects/Object.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "fuzz/FuzzClassSetup.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetUpFuzzClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryFileBlocks blocks(std::vector<UInt8>(data, data + size));
    PathNamePersistentManager manager(2);
    SetPersistentStore(&manager);
    // The file may start anywhere in its blocks.
    const UInt32 readOffset = size > 0 && data[0] == 0xFF ? 1 : 0;
    if (manager.LoadMemoryFile("fuzz.assets", blocks.Blocks(), readOffset, blocks.Size()))
    {
        std::vector<SInt32> pathIDs;
        manager.Lock();
        manager.GetSerializedFile("fuzz.assets")->GetAllObjectIDs(pathIDs);
        manager.Unlock();
        std::vector<Object*> loaded;
        for (SInt32 pathID : pathIDs)
        {
            const SInt32 id = manager.InstanceIDForPathAndLocalID("fuzz.assets", pathID);
            if (Object* object = manager.LoadObject(id))
                loaded.push_back(object);
        }
        for (Object* object : loaded)
            DeleteObjectLocked(object);
        manager.UnloadFile("fuzz.assets");
    }
    SetPersistentStore(nullptr);
    return 0;
}
