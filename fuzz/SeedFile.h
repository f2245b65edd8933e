#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Writes one seed file of a seed maker; false when it could not be written whole.
inline bool SaveSeedFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
