#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Whole-file reads and writes by path (made absolute against the current directory).

// Whole-file reads into memory the engine allocates refuse files larger than this
// (2 GiB - 1, the largest size a 32-bit signed length describes), instead of
// attempting an allocation that cannot sensibly succeed.
constexpr int64_t kMaxWholeFileReadSize = INT32_MAX;

// The length in bytes; 0 when the file cannot be opened, is a directory, or its end cannot be found.
int64_t GetFileLength(const std::string& path);

// Reads the first size bytes of the file into buffer. False when the file
// cannot be opened, holds fewer than size bytes, or the read comes up short.
// The position is not used: reads always start at the beginning of the file.
bool ReadFileIntoBuffer(const std::string& path, void* buffer, int64_t position, size_t size);

// Replaces out with the whole file. False, with no message, when the file cannot
// be opened (out unchanged), when its length cannot be found or exceeds
// kMaxWholeFileReadSize (out unchanged), or when fewer bytes arrive (out emptied).
bool ReadStringFromFile(std::string& out, const std::string& path);

// Creates or truncates the file and writes size bytes to it. False when the file
// cannot be opened (logged), the write fails, or the bytes cannot be flushed
// when the file is closed.
bool WriteBytesToFile(const void* data, size_t size, const std::string& path);
