#pragma once

#include "Runtime/Particles/ParticleBillboards.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/math/Vector4f.h"

#include <cstddef>
#include <cstdint>

class Camera;
class ParticleArrays;
class ParticleSystem;
class ParticleSystemRenderer;
struct ChannelAssigns;
struct ParticleRenderData;

// The draw path of the particle renderer. A system's draw tree is the system
// and, recursively, the systems of its child objects that have no renderer
// of their own; a child without a particle system ends its branch. Every
// function here runs on the main thread after the particle jobs finished.

// The particles of the tree under system (a non-root system with its own
// renderer counts nothing).
std::size_t CountParticlesInTree(const ParticleSystem& system, bool isRoot);
// Every system of the tree keeps rotation axes (mesh particles turn about them).
void EnsureRotationAxisInTree(ParticleSystem& system, bool isRoot);
// Copies the tree's particles into the combined store from offset on, in
// world space, with their render data from each system's own modules; offset
// ends past the last one copied.
void GatherParticles(std::size_t& offset, ParticleArrays& combined, ParticleRenderData& renderData,
                     ParticleSystem& system, bool isRoot, bool withAxis);
// Draws the tree of total particles: into destination (total billboards of
// 208 bytes, which the caller draws) or, without one, in chunks of its own.
void RenderParticles(ParticleSystem& system, ParticleSystemRenderer& renderer, const ChannelAssigns& channels,
                     ParticleVertex* destination, std::size_t total);
// The size limit of the camera: the width of its view at the near plane
// times the renderer's largest size, shrinking towards the camera in a
// perspective view, the same at every depth in an orthographic one.
void SetParticleSizeLimit(ParticleDrawParams& params, const Camera& camera, float maxParticleSize);

// ---- Mesh particles ----

// One usable cached mesh of the renderer, read in place.
struct MeshParticleSource
{
    int vertexCount = 0;
    const std::uint8_t* positions = nullptr;
    int positionStride = 0;
    // Absent channels read one constant value (stride 0).
    const std::uint8_t* normals = nullptr;
    int normalStride = 0;
    const std::uint8_t* tangents = nullptr;
    int tangentStride = 0;
    const std::uint8_t* colors = nullptr;
    int colorStride = 0;
    const std::uint8_t* uvs = nullptr;
    int uvStride = 0;
    int indexCount = 0;
    const std::uint16_t* indices = nullptr;
};

// The most vertices a mesh chunk may address with 16-bit indices.
constexpr int kMaxMeshChunkVertices = 65536;
// A chunk takes no more particles once it holds this many indices.
constexpr int kMaxMeshChunkIndices = 32000;

// Sources for the renderer's cache slots in order, up to the first slot
// without indices, without a mesh or without vertex data (or with more
// vertices than one chunk can address); their number.
int MakeMeshParticleSources(const ParticleSystemRenderer& renderer, MeshParticleSource sources[4]);
// The mesh a particle of that seed draws among meshCount, the same all its
// life: the first k with k / meshCount <= r <= (k + 1) / meshCount for its
// random value r in [0, 1], a boundary taking the lower mesh.
int ChooseParticleMesh(std::uint32_t seed, int meshCount);
int ChooseMeshByValue(float r, int meshCount);
// The vertex channels of the mesh chunks for the pass: vertex, colour and
// texture coordinate 0, with the normal and tangent the shader reads (a
// tangent always with a normal).
std::uint32_t MeshParticleChannelMask(const ChannelAssigns& channels);
// Every particle as its mesh at its position, turned about its axis by its
// rotation and scaled by its render size, in chunks drawn with view V and
// world M.
void DrawMeshParticles(const ParticleArrays& particles, const ParticleRenderData& renderData,
                       const MeshParticleSource* sources, int sourceCount, const Matrix4x4f& view,
                       const Matrix4x4f& world, const ChannelAssigns& channels);
