// Mesh particles: every particle drawn as a copy of one of the renderer's
// cached meshes, written straight into triangle-list chunks of the device's
// dynamic buffer.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleDrawing.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleRenderData.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"

#include <cmath>
#include <cstring>

namespace
{
// Added to a particle's seed, this gives the mesh choice a random value of its own. Another salt
// would hand existing seeds different meshes.
constexpr std::uint32_t kMeshChoiceSalt = 0xBC524E5Fu;
constexpr std::uint32_t kNormalBit = 1u << kMeshChannelNormal;
constexpr std::uint32_t kTangentBit = 1u << kMeshChannelTangent;
// Vertex, colour and texture coordinate 0.
constexpr std::uint32_t kBaseChannels = 0x0D;

// These stand in for channels a mesh lacks. The sources keep pointers to them after
// MakeMeshParticleSources returns, so they need static lifetime and can't be temporaries.
const Vector3f kNoNormal(0, 0, 0);
const Vector4f kNoTangent(0, 0, 0, 0);
const ColorRGBA32 kWhite(255, 255, 255, 255);
const Vector2f kNoUV(0, 0);

// The stride counts bytes: with stride 32, element 3 starts at byte 96. A stride of 0 yields the
// same element for every j, which is how a constant serves as a whole channel.
template <class T> const T& At(const std::uint8_t* data, int stride, int j)
{
    return *reinterpret_cast<const T*>(data + std::ptrdiff_t(stride) * j);
}

// Moves the caller's pointer along, so the order of the Put calls is the vertex layout. The memcpy
// asks no alignment of the destination.
template <class T> void Put(std::uint8_t*& out, const T& value)
{
    std::memcpy(out, &value, sizeof(T));
    out += sizeof(T);
}

// One writer per channel set, chosen once per draw: the set is a template
// argument, so no vertex tests it.
template <bool kNormals, bool kTangents>
void WriteMeshParticle(const MeshParticleSource& source, ColorRGBA32 color, const Matrix4x4f& scaled,
                       const Matrix4x4f& turn, std::uint8_t*& out)
{
    for (int j = 0; j < source.vertexCount; ++j)
    {
        // The order of writes is position, normal, colour, texture coordinate, tangent, with
        // nothing between them. Positions take the particle's size through the scaled matrix,
        // while normals and tangents use the unscaled one and so keep their length.
        Put(out, scaled.MultiplyPoint3(At<Vector3f>(source.positions, source.positionStride, j)));
        if constexpr (kNormals)
            Put(out, turn.MultiplyVector3(At<Vector3f>(source.normals, source.normalStride, j)));
        Put(out, MultiplyColors(At<ColorRGBA32>(source.colors, source.colorStride, j), color));
        Put(out, At<Vector2f>(source.uvs, source.uvStride, j));
        if constexpr (kTangents)
        {
            const Vector4f& t = At<Vector4f>(source.tangents, source.tangentStride, j);
            // Only x, y and z form a direction to turn; w is passed through unchanged.
            const Vector3f turned = turn.MultiplyVector3(Vector3f(t.x, t.y, t.z));
            Put(out, Vector4f(turned.x, turned.y, turned.z, t.w));
        }
    }
}

using MeshParticleWriter = void (*)(const MeshParticleSource&, ColorRGBA32, const Matrix4x4f&, const Matrix4x4f&,
                                    std::uint8_t*&);

// Gives the mesh's own data and stride, or the constant with stride 0, so the writers need no test
// for a missing channel. The constant is kept by address and must outlive the source.
template <class T> void Channel(const VertexData& data, int channel, const T& constant, const std::uint8_t*& pointer,
                                int& stride)
{
    StrideIterator<const T> it = data.MakeStrideIterator<const T>(channel);
    if (it.pointer != nullptr)
    {
        pointer = reinterpret_cast<const std::uint8_t*>(it.pointer);
        stride = it.stride;
        return;
    }
    pointer = reinterpret_cast<const std::uint8_t*>(&constant);
    stride = 0;
}
} // namespace

// Fills sources from the front and stops at the first slot that can't be drawn: with slots 0 and 2
// usable and slot 1 empty, the result is 1. The entries point into the meshes' vertex data and the
// renderer's index arrays, so they hold only while those stay unchanged.
int MakeMeshParticleSources(const ParticleSystemRenderer& renderer, MeshParticleSource sources[4])
{
    int count = 0;
    for (int slot = 0; slot < ParticleSystemRenderer::kMaxMeshes; ++slot)
    {
        const Mesh* mesh = renderer.GetCachedMesh(slot);
        const dynamic_array<std::uint16_t>& indices = renderer.GetMeshIndices(slot);
        if (mesh == nullptr || indices.empty())
            break;
        const VertexData& data = mesh->GetVertexData();
        StrideIterator<const Vector3f> positions = data.MakeStrideIterator<const Vector3f>(kMeshChannelVertex);
        const int vertexCount = mesh->GetVertexCount();
        // The upper limit also keeps DrawMeshParticles moving: a mesh too large for an empty chunk
        // would end the chunk at its first particle, and the loop would never advance.
        if (positions.pointer == nullptr || vertexCount <= 0 || vertexCount > kMaxMeshChunkVertices)
            break;
        MeshParticleSource& source = sources[count++];
        source.vertexCount = vertexCount;
        source.positions = reinterpret_cast<const std::uint8_t*>(positions.pointer);
        source.positionStride = positions.stride;
        Channel(data, kMeshChannelNormal, kNoNormal, source.normals, source.normalStride);
        Channel(data, kMeshChannelTangent, kNoTangent, source.tangents, source.tangentStride);
        Channel(data, kMeshChannelColor, kWhite, source.colors, source.colorStride);
        Channel(data, kMeshChannelTexCoord0, kNoUV, source.uvs, source.uvStride);
        source.indexCount = int(indices.size());
        source.indices = indices.data();
    }
    return count;
}

// Depends on nothing but the seed and the mesh count, so the counting and the writing pass of a
// draw agree, and a particle keeps its mesh from frame to frame.
int ChooseParticleMesh(std::uint32_t seed, int meshCount)
{
    return ChooseMeshByValue(ParticleRandomFloat(seed, kMeshChoiceSalt), meshCount);
}

// Splits 0 to 1 into equal ranges: with three meshes, 0.5 lies between 0.333 and 0.667 and gives
// 1. On a shared border the lower mesh wins, so 0.5 with two meshes gives 0. A value in no range
// also gives 0.
int ChooseMeshByValue(float r, int meshCount)
{
    for (int k = 0; k < meshCount; ++k)
        if (float(k) / float(meshCount) <= r && r <= float(k + 1) / float(meshCount))
            return k;
    return 0;
}

// Tangents bring normals with them, since no writer is instantiated for tangents alone. Channels
// that the writers don't produce are dropped from the mask.
std::uint32_t MeshParticleChannelMask(const ChannelAssigns& channels)
{
    std::uint32_t mask = channels.sourceMap & (kNormalBit | kTangentBit);
    if ((mask & kTangentBit) != 0)
        mask |= kNormalBit;
    return mask | kBaseChannels;
}

// The render data must hold a colour and a size for each particle, in the store's present order.
void DrawMeshParticles(const ParticleArrays& particles, const ParticleRenderData& renderData,
                       const MeshParticleSource* sources, int sourceCount, const Matrix4x4f& view,
                       const Matrix4x4f& world, const ChannelAssigns& channels)
{
    if (sourceCount <= 0)
        return;
    const std::uint32_t mask = MeshParticleChannelMask(channels);
    const MeshParticleWriter writer = (mask & kTangentBit) != 0   ? &WriteMeshParticle<true, true>
                                      : (mask & kNormalBit) != 0 ? &WriteMeshParticle<true, false>
                                                                 : &WriteMeshParticle<false, false>;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const std::size_t n = particles.GetParticleCount();
    for (std::size_t first = 0; first < n;)
    {
        // The chunk ends before a particle whose mesh would take its vertices
        // past what 16-bit indices address, or once it holds 32,000 indices.
        int vertices = 0;
        int indices = 0;
        std::size_t end = first;
        for (; end < n; ++end)
        {
            const MeshParticleSource& source = sources[ChooseParticleMesh(particles.randomSeed[end], sourceCount)];
            // The vertex limit is tested with the new mesh included, the index limit without it.
            // With 3,000 indices per mesh, a chunk holding 30,000 still takes one more particle
            // and closes at 33,000.
            if (vertices + source.vertexCount > kMaxMeshChunkVertices || indices >= kMaxMeshChunkIndices)
                break;
            vertices += source.vertexCount;
            indices += source.indexCount;
        }
        void* vertexData = nullptr;
        void* indexData = nullptr;
        // Without a chunk the remaining particles are not drawn; chunks drawn earlier stay.
        if (!vbo.GetChunk(mask, std::uint32_t(vertices), std::uint32_t(indices), kDrawIndexedTriangles, &vertexData,
                          &indexData))
            return;
        auto* out = static_cast<std::uint8_t*>(vertexData);
        auto* outIndices = static_cast<std::uint16_t*>(indexData);
        int base = 0;
        for (std::size_t i = first; i < end; ++i)
        {
            Vector3f axis = particles.hasRotationAxis ? particles.rotationAxis[i] : Vector3f(0, 1, 0);
            const float length = Magnitude(axis);
            // An axis too short to normalise is replaced by the y axis instead of being divided by
            // its near-zero length.
            axis = length > 0.00001f ? axis / length : Vector3f(0, 1, 0);
            const float half = particles.rotation[i] * 0.5f;
            const float s = std::sin(half);
            Matrix4x4f turn;
            // The quaternion is built from half the angle, in radians: a rotation of pi about y
            // gives (0, 1, 0, 0), apart from rounding.
            turn.SetTR(particles.position[i], Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half)));
            Matrix4x4f scaled = turn;
            const float size = renderData.sizes[i];
            scaled.Scale(Vector3f(size, size, size));
            const MeshParticleSource& source = sources[ChooseParticleMesh(particles.randomSeed[i], sourceCount)];
            writer(source, renderData.colors[i], scaled, turn, out);
            // Mesh indices count from the mesh's own first vertex, so base moves them to this
            // copy: index 5 in the second copy of a 24-vertex mesh becomes 29.
            for (int j = 0; j < source.indexCount; ++j)
                *outIndices++ = std::uint16_t(source.indices[j] + base);
            base += source.vertexCount;
        }
        vbo.ReleaseChunk(std::uint32_t(vertices), std::uint32_t(indices));
        device.SetViewMatrix(view);
        device.SetWorldMatrix(world);
        vbo.DrawChunk(channels);
        first = end;
    }
}
