#pragma once

#include "Runtime/Particles/ParticleBillboards.h"
#include "Runtime/Particles/ParticleSorting.h"
#include "Runtime/Rendering/BatchInstance.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/objects/UserList.h"

#include <cstddef>
#include <cstdint>

class Mesh;
class ParticleSystem;
struct ChannelAssigns;

// Draws the particles of the particle system on its game object, and of the
// systems on child objects that have no renderer of their own (the draw
// tree): as camera-facing, stretched, horizontal or vertical quads, or as
// copies of up to four meshes. The system hands it the tree's bounds after
// every update; while its object has no particle system it draws nothing.
// Main thread only.
class ParticleSystemRenderer : public Renderer
{
    NEXIL_DECLARE_OBJECT_CLASS(ParticleSystemRenderer, Renderer, 199, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr std::uint8_t kRendererType = 8;
    static constexpr int kMaxMeshes = 4;
    // The most particles of one billboard chunk (21,332 vertices).
    static constexpr int kMaxChunkParticles = 5333;

    ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;

    // Registers the mesh-delete handler and the batch routine of particle renderers.
    static void InitializeClass();
    static void CleanupClass();
    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateLocalAABB() override;
    // The base's placement, then the world box from the local one by the
    // render transform's position and rotation only: particle bounds are
    // never scaled.
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    // The render loop orders this renderer as if it were that much nearer.
    float GetSortBias() const override { return m_SortingFudge; }

    // The stored local bounds, with a scene update queued.
    void SetLocalAABB(const AABB& bounds);
    const AABB& GetLocalAABB() const { return m_LocalBounds; }
    // The bounds of the draw tree under system in the root's local frame;
    // isRoot replaces the box, a child only widens it.
    static void ComputeBounds(const ParticleSystem& system, MinMaxAABB& box, bool isRoot);

    // The usable meshes among the four references, packed to the front, and
    // their triangle-list indices; a change of the references counts from
    // the next call.
    void RefreshMeshCache();
    void OnMeshDeleted(Mesh* mesh);
    Mesh* GetCachedMesh(int slot) const { return m_CachedMeshes[slot]; }
    const dynamic_array<std::uint16_t>& GetMeshIndices(int slot) const { return m_MeshIndices[slot]; }
    bool IsMeshLinked(int slot) const { return m_MeshNodes[slot].GetTarget() != nullptr; }

    // A run of collected particle renderers drawn in shared chunks of at
    // most 5,333 particles each.
    static void RenderMultiple(const BatchInstance* instances, std::size_t count, const ChannelAssigns& channels);

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    int GetSortMode() const { return m_SortMode; }
    void SetSortMode(int mode) { m_SortMode = mode; }
    float GetMaxParticleSize() const { return m_MaxParticleSize; }
    void SetMaxParticleSize(float size) { m_MaxParticleSize = size; }
    float GetCameraVelocityScale() const { return m_CameraVelocityScale; }
    void SetCameraVelocityScale(float scale) { m_CameraVelocityScale = scale; }
    float GetVelocityScale() const { return m_VelocityScale; }
    void SetVelocityScale(float scale) { m_VelocityScale = scale; }
    float GetLengthScale() const { return m_LengthScale; }
    void SetLengthScale(float scale) { m_LengthScale = scale; }
    float GetSortingFudge() const { return m_SortingFudge; }
    void SetSortingFudge(float fudge) { m_SortingFudge = fudge; }
    float GetNormalDirection() const { return m_NormalDirection; }
    void SetNormalDirection(float direction) { m_NormalDirection = direction; }
    PPtr<Mesh> GetMesh(int slot) const { return m_Mesh[slot]; }
    void SetMesh(int slot, PPtr<Mesh> mesh) { m_Mesh[slot] = mesh; }

private:
    void FillMeshIndices(const Mesh& mesh, dynamic_array<std::uint16_t>& indices) const;

    std::int32_t m_RenderMode = kParticleRenderBillboard;
    std::int32_t m_SortMode = kParticleSortNone;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    float m_NormalDirection = 1.0f;
    Mesh* m_CachedMeshes[kMaxMeshes] = {};
    UserListNode m_MeshNodes[kMaxMeshes];
    dynamic_array<std::uint16_t> m_MeshIndices[kMaxMeshes];
    PPtr<Mesh> m_Mesh[kMaxMeshes];
    AABB m_LocalBounds = AABB::zero;
};

template <class TransferFunction> void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_NormalDirection, "m_NormalDirection");
    // Stored after the floats, not beside the render mode.
    transfer.Transfer(m_SortMode, "m_SortMode");
    transfer.Transfer(m_Mesh[0], "m_Mesh");
    transfer.Transfer(m_Mesh[1], "m_Mesh1");
    transfer.Transfer(m_Mesh[2], "m_Mesh2");
    transfer.Transfer(m_Mesh[3], "m_Mesh3");
}
