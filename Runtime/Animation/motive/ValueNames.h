#pragma once

#include <cstddef>
#include <cstdint>

// The built-in value names the runtime knows by index, each with its ID (the
// CRC-32 of the name). The index order is fixed: callers address entries by index.
namespace motive
{
constexpr size_t kValueNameCount = 103;
// The entry the animation set looks up: the value that carries gravity's weight.
constexpr size_t kGravityWeightValueName = 43;

struct ValueNameTable
{
    struct Entry
    {
        uint32_t id;
        const char* name;
    };
    Entry entries[kValueNameCount];
};

// Built on the first call (once, whichever threads make it) and never changed after.
const ValueNameTable& GetValueNameTable();
// The ID of the entry at index; the index is not checked.
uint32_t GetValueNameID(size_t index);
} // namespace motive
