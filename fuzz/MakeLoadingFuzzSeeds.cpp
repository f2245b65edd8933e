// Writes a small seed corpus of serialized files into the folder given as the
// argument: both layouts, both byte orders, long path IDs and externals, with
// sample objects written by the engine's own transfer.
#include "Runtime/objects/Object.h"
#include "fuzz/FuzzClassSetup.h"
#include "tests/support/SerializationTestObject.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 1;
    }
    SetUpFuzzClasses();
    Object* sample =
        Object::Produce(SerializationTestObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    static_cast<SerializationTestObject*>(sample)->FillWithSampleValues();

    struct Seed
    {
        const char* name;
        UInt32 version;
        UInt8 endianness;
        bool longPathIDs;
    };
    const Seed seeds[] = {
        {"v9", 9, 0, false}, {"v9-long", 9, 0, true}, {"v8", 8, 0, false}, {"v7-be", 7, 1, true}, {"v5", 5, 0, false},
    };
    int written = 0;
    for (const Seed& seed : seeds)
    {
        SerializedFileWriter writer;
        writer.version = seed.version;
        writer.endianness = seed.endianness;
        writer.longPathIDs = seed.longPathIDs;
        writer.AddReference(sample->GetInstanceID(), 0, 1);
        writer.AddObject(1, *sample);
        writer.AddObject(3, *sample);
        writer.AddExternal("sharedassets0.assets").assetPath = "Assets/Shared";
        writer.userInformation = "seed";
        if (writer.WriteToFile(std::string(argv[1]) + "/" + seed.name))
            ++written;
    }
    DeleteObjectLocked(sample);
    return written == int(sizeof(seeds) / sizeof(seeds[0])) ? 0 : 1;
}
