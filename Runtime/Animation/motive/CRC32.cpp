/*
 * Hashes text with zlib's crc32, a whole string being an update from 0.
 */
#include "Runtime/Animation/motive/CRC32.h"

#include <zlib.h>

uint32_t UpdateCRC32(uint32_t crc, std::string_view text)
{
    return uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

uint32_t ComputeCRC32(std::string_view text)
{
    return UpdateCRC32(0, text);
}
