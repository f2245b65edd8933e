#pragma once

#include "Runtime/Physics/Kit/KitCloth.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"

#include <cstdint>

class Mesh;

// The random part of the cloths' accelerations: one xorshift generator of
// 128 bits shared by every cloth, seeded at start and again after every
// level load, so that a level's cloths move alike on every run.
namespace ClothRandom
{
void Seed();
// The next 32 bits, and the next number in [0, 1) from their low 23 bits.
uint32_t NextBits();
float NextUnit();
// (1 - 2u) per axis for three numbers drawn in turn: between -1 and 1.
Vector3f NextSpread();
} // namespace ClothRandom

// The base of the cloth components: one kit cloth and its cooked mesh, the
// parameters both kinds share, the mesh data the kit simulates and writes
// back after every step, the per-step accelerations and the pausing. The
// kinds make the kit cloth (Create) from their mesh; the cloth renderer draws
// the result. Main thread only, but for the write-back of a skinned cloth's
// step on a cloth job.
class Cloth : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(Cloth, Behaviour, 183, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // The fixed behaviour manager's order: before the scripts' FixedUpdate.
    static constexpr int kExecutionOrder = -1;
    // Seconds a woken cloth stays awake.
    static constexpr float kWakeCounter = 0.4f;

    Cloth(MemoryLabel label, ObjectCreationMode mode);
    ~Cloth() override;

    // Registers the reseeding of the generator after level loads; and unregisters it.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    void Deactivate(int operation) override;
    void FixedUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Takes over what the kit wrote in its last step (the renderer calls it).
    virtual void ProcessSimulationResults();
    virtual void Pause();
    virtual void Resume();
    virtual void Create() = 0;
    virtual void Cleanup();

    // One pause request more (disabled, invisible) or one less; the kit
    // cloth runs while there is none.
    void ChangePauseCount(bool pause);
    int GetPauseCount() const { return m_PauseCount; }
    bool IsPaused() const { return m_Paused; }

    // Each setter validates (logging the clamp), stores, marks the cloth
    // dirty on a change and hands the value to a kit cloth at once.
    void SetBendingStiffness(float value);
    void SetStretchingStiffness(float value);
    void SetDamping(float value);
    void SetThickness(float value);
    void SetUseGravity(bool value);
    void SetSelfCollision(bool value);
    // Read at every step.
    void SetExternalAcceleration(const Vector3f& value) { m_ExternalAcceleration = value; }
    void SetRandomAcceleration(const Vector3f& value) { m_RandomAcceleration = value; }
    float GetBendingStiffness() const { return m_BendingStiffness; }
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    float GetDamping() const { return m_Damping; }
    float GetThickness() const { return m_Thickness; }
    bool GetUseGravity() const { return m_UseGravity; }
    bool GetSelfCollision() const { return m_SelfCollision; }
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }
    const Vector3f& GetRandomAcceleration() const { return m_RandomAcceleration; }
    bool IsDirty() const { return m_Dirty; }

    KitCloth* GetKitCloth() const { return m_Cloth; }
    KitScene* GetKitScene() const { return m_ClothScene; }
    PPtr<Mesh> GetMesh() const { return m_Mesh; }

    // The simulated mesh: the vertices known to the engine, what the kit
    // wrote after its last step (0 once the renderer took it), the triangles.
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetWrittenVertexCount() const { return m_WrittenVertexCount; }
    void ConsumeWrittenVertices() { m_WrittenVertexCount = 0; }
    uint32_t GetIndexCount() const { return m_IndexCount; }
    const dynamic_array<Vector3f>& GetPositions() const { return m_Positions; }
    const dynamic_array<Vector3f>& GetNormals() const { return m_Normals; }
    const dynamic_array<uint16_t>& GetIndices() const { return m_Indices; }
    // Source vertex to welded vertex; empty when the welded mesh is drawn as it is.
    const dynamic_array<uint16_t>& GetSeamMap() const { return m_SeamMap; }
    bool HasSeparateRenderedArrays() const { return !m_SeamMap.empty() && !m_RenderedPositions.empty(); }
    // What the renderer draws: the rendered arrays with a seam map, else the simulated ones.
    uint32_t GetRenderedVertexCount() const { return m_RenderedVertexCount; }
    uint32_t GetRenderedIndexCount() const { return m_RenderedIndexCount; }
    const Vector3f* GetRenderedPositions() const;
    const Vector3f* GetRenderedNormals() const;
    const uint16_t* GetRenderedIndices() const;
    const dynamic_array<Vector2f>& GetUV0() const { return m_UV0; }
    const dynamic_array<Vector2f>& GetUV1() const { return m_UV1; }
    dynamic_array<ColorRGBA32>& GetColors() { return m_Colors; }
    const dynamic_array<Vector4f>& GetTangents() const { return m_Tangents; }

protected:
    // The value, or 0 / 1 with the error of the bound it crossed: below 0
    // (zeroAllowed) or not above 0, and above 1 when atMostOne.
    static float ClampParameter(float value, bool zeroAllowed, bool atMostOne);
    // The mesh data of m_Mesh for the kit (false when the mesh yields none):
    // welded, in world space or the mesh's own, with the seam check or the
    // seam map kept whatever it shows, with room for tearRoom times the
    // vertices and indices.
    bool BuildMeshData(bool worldSpace, bool skipSeamCheck, int tearRoom);
    KitMeshData FillMeshDataReceiver();
    // The kit mesh of the simulated mesh, or null with "Failed cooking cloth".
    KitClothMesh* CookClothMesh(bool tearable);
    // The descriptor's shared fields; false when the mesh did not cook.
    bool FillClothDescription(KitClothDesc& desc, bool tearable);
    // Reads the kit cloth's flags, sets or clears the bit, writes them back.
    void SetKitFlag(uint32_t flag, bool on);
    // The external acceleration of this step: the base and its random spread.
    Vector3f DrawStepAcceleration() const;

    float m_BendingStiffness = 0.0f;
    float m_StretchingStiffness = 1.0f;
    float m_Damping = 0.0f;
    float m_Thickness = 0.2f;
    bool m_UseGravity = true;
    bool m_SelfCollision = false;
    Vector3f m_ExternalAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_RandomAcceleration = Vector3f(0.0f, 0.0f, 0.0f);

    PPtr<Mesh> m_Mesh;
    KitCloth* m_Cloth = nullptr;
    KitScene* m_ClothScene = nullptr;
    int m_PauseCount = 0;
    bool m_Paused = false;
    // The disabled state holds one of the pause requests.
    bool m_DisabledPauseCounted = false;
    bool m_Dirty = false;

    uint32_t m_VertexCount = 0;
    // The welded vertices the kit cloth was made with; torn ones follow them.
    uint32_t m_WeldedVertexCount = 0;
    uint32_t m_WrittenVertexCount = 0;
    uint32_t m_IndexCount = 0;
    uint32_t m_WrittenIndexCount = 0;
    uint32_t m_ParentIndexCount = 0;
    uint32_t m_RenderedVertexCount = 0;
    uint32_t m_RenderedIndexCount = 0;
    dynamic_array<Vector3f> m_Positions{kMemPhysics};
    dynamic_array<Vector3f> m_Normals{kMemPhysics};
    dynamic_array<uint16_t> m_Indices{kMemPhysics};
    dynamic_array<uint16_t> m_ParentIndices{kMemPhysics};
    dynamic_array<uint16_t> m_SeamMap{kMemPhysics};
    dynamic_array<Vector3f> m_RenderedPositions{kMemPhysics};
    dynamic_array<Vector3f> m_RenderedNormals{kMemPhysics};
    dynamic_array<uint16_t> m_RenderedIndices{kMemPhysics};
    dynamic_array<Vector2f> m_UV0{kMemPhysics};
    dynamic_array<Vector2f> m_UV1{kMemPhysics};
    dynamic_array<ColorRGBA32> m_Colors{kMemPhysics};
    dynamic_array<Vector4f> m_Tangents{kMemPhysics};

private:
    BehaviourListNode m_FixedUpdateNode{this};
};

template <class TransferFunction> void Cloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
    transfer.Transfer(m_Damping, "m_Damping");
    transfer.Transfer(m_Thickness, "m_Thickness");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_SelfCollision, "m_SelfCollision");
    transfer.Align();
    transfer.Transfer(m_ExternalAcceleration, "m_ExternalAcceleration");
    transfer.Transfer(m_RandomAcceleration, "m_RandomAcceleration");
}
