/*
 * Takes the bytes through one whole life cycle: a manager local to the call becomes the current
 * persistent store, the file is loaded into it, the listed objects are all loaded before the first
 * is deleted, and the file is unloaded last.
 */
#include "fuzz/SerializedFileLoad.h"

#include "Runtime/objects/Object.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <vector>

void LoadEveryObjectOfFile(const uint8_t* data, size_t size)
{
    MemoryFileBlocks blocks(std::vector<UInt8>(data, data + size));
    PathNamePersistentManager manager(2);
    SetPersistentStore(&manager);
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
    // The manager dies when this function returns, so the store must stop pointing at it first.
    SetPersistentStore(nullptr);
}
