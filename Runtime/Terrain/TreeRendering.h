#pragma once

#include "Runtime/Player/ModuleInterfaces.h"

// What the tree renderer, its batches and its imposter share.
namespace tree_rendering
{
inline constexpr float kPi = 3.14159265358979f;
// Objects made at run time: not saved.
inline constexpr int kRuntimeHideFlags = 4;
// Objects of the renderer's own: neither saved nor shown.
inline constexpr int kHiddenHideFlags = 13;

inline bool RendersLinear()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}
} // namespace tree_rendering
