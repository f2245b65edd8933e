#pragma once

#include <cstdint>

// Fixed-width names of the serialized basic kinds. Stored data uses exactly
// these widths, whatever the machine's word size.
using UInt8 = uint8_t;
using SInt8 = int8_t;
using UInt16 = uint16_t;
using SInt16 = int16_t;
using UInt32 = uint32_t;
using SInt32 = int32_t;
using UInt64 = uint64_t;
using SInt64 = int64_t;
