#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kMD5DigestLength = 16;

// The MD5 digest of the bytes, written to digest; returns true.
bool ComputeMD5(const void* bytes, size_t length, uint8_t digest[kMD5DigestLength]);
