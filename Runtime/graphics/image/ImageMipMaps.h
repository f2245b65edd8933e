#pragma once

#include "Runtime/graphics/image/TextureFormat.h"

#include <cstdint>

// Fills levels 1 and up of a full mip chain stored back to back after level 0
// (each level width × height × depth pixels), halving each level bilinearly.
// Volume levels average each pair of halved slices. Formats without pixels on
// the CPU are left alone.
void CreateMipMap(std::uint8_t* data, int width, int height, int depth, TextureFormat format);
