/*
 * Checks a cached program binary held in memory and splits it into format word and payload,
 * leaving image untouched on failure.
 */
#include "Runtime/graphics/gles/ProgramBinaryFile.h"

#include <algorithm>
#include <cstring>

bool ReadProgramBinaryImage(const uint8_t* data, size_t size, const std::vector<uint32_t>& offeredFormats,
                            ProgramBinaryImage& image)
{
    if (size <= sizeof(uint32_t) || uint64_t(size) > kMaxProgramBinaryFileSize)
        return false;
    uint32_t format = 0;
    std::memcpy(&format, data, sizeof(format));
    if (std::find(offeredFormats.begin(), offeredFormats.end(), format) == offeredFormats.end())
        return false;
    image.format = format;
    // No bytes are copied, so data must outlive image.
    image.binary = data + sizeof(format);
    image.size = size - sizeof(format);
    return true;
}
