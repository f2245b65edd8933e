#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A program-binary cache file (native byte order: the binary format word,
// then the binary as the driver gave it) checked before any of it reaches
// the driver: the format must be one the driver offers, and the binary must
// hold at least one byte and fit the driver's signed 32-bit length.
struct ProgramBinaryImage
{
    uint32_t format = 0;
    const uint8_t* binary = nullptr;
    size_t size = 0;
};

// The largest file the cache reads: the format word and the longest binary
// the driver's length argument can describe.
constexpr uint64_t kMaxProgramBinaryFileSize = sizeof(uint32_t) + uint64_t(INT32_MAX);

// False when the file is too short to hold a byte of binary, too long for
// the driver, or of a format not in the offered list.
bool ReadProgramBinaryImage(const uint8_t* data, size_t size, const std::vector<uint32_t>& offeredFormats,
                            ProgramBinaryImage& image);
