#pragma once

#include "Runtime/Animation/motive/AnimatorMemory.h"

#include <cstdint>
#include <vector>

// An animator's state between frames (its avatar memory and everything
// reachable from it) as one contiguous, relocatable block: the records in
// pre-order from the avatar memory at offset 0, each pointer's target
// appended after the record that holds it (rounded to the target's
// alignment), every pointer the distance to its target, null pointers and
// empty arrays 0 with nothing appended, padding zero. Copied to any 16-byte
// aligned address, the block is used where it lands.
std::vector<uint8_t> SnapshotAvatarMemory(const motive::AvatarMemory& memory);

// The snapshot bytes at a 16-aligned block of at least their size: the
// block's avatar memory.
motive::AvatarMemory* PlaceAvatarMemorySnapshot(const std::vector<uint8_t>& snapshot, void* block);
