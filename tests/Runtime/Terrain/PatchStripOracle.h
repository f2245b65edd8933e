#pragma once
#include <string>

#include <array>
#include <cstdint>
#include <vector>

// Checks a patch's triangles against what every edge mask must give: the
// 16 x 16 quad square tiled exactly once (sampled at four points in every
// quad), every triangle clockwise seen from above, every index a vertex of
// the 17 x 17 grid. Returns a description of the first fault, or empty.
std::string CheckPatchTiling(const std::vector<std::array<std::uint32_t, 3>>& triangles);

// Triangles of a flat index list, each rotated so its smallest index comes
// first (winding kept), sorted; two lists of the same surface compare equal.
std::vector<std::array<std::uint32_t, 3>> CanonicalTriangles(const std::uint32_t* indices, int count);
