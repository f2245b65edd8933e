#pragma once

#include "Runtime/foundation/geometry/TriStripBuilder.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

// A triangle strip s[0..n-1] stands for the triangle (s[i], s[i+1], s[i+2])
// at even positions i and (s[i+1], s[i], s[i+2]) at odd ones. A triple with
// two equal indices stands for no triangle; such triples join strips while
// keeping the parity of the triangles after them. Parity is the position's,
// not the number of triangles before it.

int CountTrianglesInStrip(const std::uint16_t* strip, int indexCount);
int CountTrianglesInStrip32(const std::uint32_t* strip, int indexCount);

// Each writes exactly 3 * (the matching count) indices; the caller sizes the
// output by the count first.
void Destripify(const std::uint16_t* strip, int indexCount, std::uint16_t* triangles);
void Destripify16To32(const std::uint16_t* strip, int indexCount, std::uint32_t* triangles);
void Destripify32(const std::uint32_t* strip, int indexCount, std::uint32_t* triangles);

// Append the strip's triangles to the array, resizing it once.
void AppendStripTriangles16(const std::uint16_t* strip, int indexCount, dynamic_array<std::uint32_t>& triangles);
void AppendStripTriangles32(const std::uint32_t* strip, int indexCount, dynamic_array<std::uint32_t>& triangles);

// Turns a triangle list (indexCount / 3 faces; extra indices ignored) into
// one strip. On success the strip fills the array, whose capacity is exactly
// the strip's length. False, with the array empty, for an empty list, when the
// builder cannot take the input or build, or does not deliver a single strip.
bool Stripify(const std::uint32_t* triangles, int indexCount, dynamic_array<std::uint32_t>& strip);
// The same with a given builder instead of the registered one.
bool Stripify(TriStripBuilder& builder, const std::uint32_t* triangles, int indexCount,
              dynamic_array<std::uint32_t>& strip);
