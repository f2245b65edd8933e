#pragma once

#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstddef>
#include <cstdint>

// The most positions 16-bit indices can number (0 to 65,535).
constexpr size_t kMaxWeldablePositions = 65536;

// Merges positions with equal coordinates before a mesh is used for collision.
// Kept positions are compacted in place in first-seen order, every index k is
// replaced by remap[k], and remap[i] names the kept position of position i.
// False when nothing was merged (remap then holds the identity, positions and
// indices are untouched). Also false, with all three arrays untouched, when
// there are more positions than 16-bit indices can number, when an index names
// no position, or when memory runs out.
bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap);
