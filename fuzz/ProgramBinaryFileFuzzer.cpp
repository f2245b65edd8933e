// Reads arbitrary bytes as a program-binary cache file: whatever is taken
// must be of a format the driver offered and a binary, inside the file, that
// the driver's length argument can hold.
#include "Runtime/graphics/gles/ProgramBinaryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The formats of Mesa's and a mobile driver's binaries.
    static const std::vector<uint32_t> kOffered = {0x8741, 0x9130};
    // The file's own copy, so that a read past its end is seen.
    const std::vector<uint8_t> file(data, data + size);
    ProgramBinaryImage image;
    if (!ReadProgramBinaryImage(file.data(), file.size(), kOffered, image))
        return 0;
    uint32_t format = 0;
    std::memcpy(&format, file.data(), sizeof(format));
    if (image.format != format || (format != kOffered[0] && format != kOffered[1]) || image.size == 0 ||
        image.size > size_t(INT32_MAX) || image.binary != file.data() + 4 || image.size != size - 4)
        std::abort();
    return 0;
}
