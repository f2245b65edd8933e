#pragma once

#include "Runtime/Rendering/Shadows/ShadowCasterCulling.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

struct ShadowCullData;

// One (caster, part) draw. key: the mesh's sort ID (16 bits), the transform
// type (2 bits) and the depth code (14 bits); materialHash: the material's
// shadow-caster state hash.
struct ShadowDrawEntry
{
    uint32_t key;
    uint32_t materialHash;
    uint32_t casterIndex;
    uint32_t partIndex;
};

constexpr uint32_t kShadowDepthCodeBits = 14;
constexpr uint32_t kShadowDepthCodeMask = (1u << kShadowDepthCodeBits) - 1;

// The camera depth of a caster's box centre (clip z / w under the camera's
// cull matrix) as 14 bits, near first: 16383 beyond the far plane, 0 for
// NaN and anything in front of the camera's near plane.
uint32_t ShadowDepthCode(const Matrix4x4f& cullWorldToClip, const Vector3f& centre);

// The draws of pass passIndex (casters whose mask has its bit), sorted by
// material hash and then key, both unsigned.
void MakeShadowDrawEntries(int passIndex, const dynamic_array<ShadowCaster>& casters,
                           const dynamic_array<ShadowCasterPart>& parts, const ShadowCullData& data,
                           dynamic_array<ShadowDrawEntry>& out);

// Ascending by material hash, then by key, both unsigned; the order of equal
// entries is left open.
void SortShadowDrawEntries(dynamic_array<ShadowDrawEntry>& entries);

// Whether a draw needs its shadow-caster pass set anew after the previous one:
// another material state, mesh or transform type, or other custom properties.
bool ShadowDrawNeedsNewPass(const ShadowDrawEntry& previous, uint32_t previousCustomHash,
                            const ShadowDrawEntry& current, uint32_t currentCustomHash);

// Draws pass passIndex's casters with their shadow-caster passes into the
// active target with the device's current view and projection.
void RenderShadowCasters(int passIndex, const dynamic_array<ShadowCaster>& casters,
                         const dynamic_array<ShadowCasterPart>& parts, const ShadowCullData& data);
