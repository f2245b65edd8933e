#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 of IEEE 802.3 (the value zlib's crc32 gives), computed in three
// steps so that data arriving in pieces can be checked as it comes:
// CRC32End(CRC32Update(CRC32Update(CRC32Begin(), a), b)) covers a then b.
// The table behind it is built on first use and shared by all threads.
uint32_t CRC32Begin();
uint32_t CRC32Update(uint32_t crc, const void* data, size_t length);
uint32_t CRC32End(uint32_t crc);
