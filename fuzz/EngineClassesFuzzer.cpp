// Opens arbitrary bytes as a serialized file of the engine's own classes, as
// levels and bundles hold them, and loads every object it lists through the
// persistent manager with the classes' real stored forms and after-load
// steps: settings managers (render, lightmap and graphics settings among
// them), the resource table and preload data, asset bundles, fonts, textures,
// meshes, shader assets, materials and sound clips.
#include "fuzz/EngineClassSetup.h"
#include "fuzz/SerializedFileLoad.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetUpFuzzEngineClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LoadEveryObjectOfFile(data, size);
    return 0;
}
