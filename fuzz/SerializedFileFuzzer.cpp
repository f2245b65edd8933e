// Opens arbitrary bytes as a serialized file held in memory, through the
// persistent manager, and loads every object it lists, of the sample class
// with every field kind. Header, metadata and object bodies must neither
// crash the reader nor make it allocate beyond what the bytes can describe.
#include "fuzz/FuzzClassSetup.h"
#include "fuzz/SerializedFileLoad.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetUpFuzzClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LoadEveryObjectOfFile(data, size);
    return 0;
}
