#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/Physics/Cloth.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/serialize/SerializeTraits.h"

#include <vector>

class Component;
class GameObject;
class Mesh;
class Transform;

// How far a skinned cloth's particle may leave its skinned position, and
// the sphere behind it that it stays out of. The kit reads the array as it
// is (16 bytes an element).
struct ClothConstrainCoefficients
{
    float maxDistance = 0.05f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0.0f;
};
static_assert(sizeof(ClothConstrainCoefficients) == sizeof(KitClothConstrainCoefficients),
              "the coefficients are handed to the kit as they are stored");

template <> struct SerializeTraits<ClothConstrainCoefficients>
{
    static const char* GetTypeString(const ClothConstrainCoefficients*) { return "ClothConstrainCoefficients"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr unsigned kFixedSerializedSize = unsigned(sizeof(ClothConstrainCoefficients));

    template <class TransferFunction> static void Transfer(ClothConstrainCoefficients& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.maxDistance, "maxDistance");
        transfer.Transfer(data.maxDistanceBias, "maxDistanceBias");
        transfer.Transfer(data.collisionSphereRadius, "collisionSphereRadius");
        transfer.Transfer(data.collisionSphereDistance, "collisionSphereDistance");
    }
};

// What a skinned cloth needs of the skinned mesh renderer, which lives above
// physics; the player fills it in. Without it no skinned cloth is made.
struct SkinnedClothHooks
{
    // The game object's skinned mesh renderer (derived kinds too), else null.
    Component* (*findRenderer)(GameObject& gameObject) = nullptr;
    Mesh* (*rendererMesh)(Component& renderer) = nullptr;
    // The renderer's root bone, else its own Transform.
    Transform* (*rootBone)(Component& renderer) = nullptr;
    // The renderer hands its skinned vertices to this cloth (null: none).
    void (*setCloth)(Component& renderer, Component* cloth) = nullptr;
    // Around the cloth step: the renderers with a running cloth skin into
    // their cloth copies (handing them to their cloths); after the step the
    // copies go into their vertex buffers.
    void (*skinClothMeshes)(std::vector<Component*>& renderers) = nullptr;
    void (*finishClothSkinning)(const std::vector<Component*>& renderers) = nullptr;
};
// The cloths' link to it (ServiceLink.h), made by the player's physics module.
using SkinnedClothLink = ServiceLink<SkinnedClothHooks>;

inline const SkinnedClothHooks& GetSkinnedClothHooks()
{
    return SkinnedClothLink::Current();
}

// The skinned mesh of the game object's renderer made partly cloth: each
// frame the skinned vertices become the particles' targets, the particles
// stay within their coefficients' distances of them, and the results go
// back into the renderer's skinned output. The root bone's motion drags the
// cloth. Simulated in a cloth scene in the root bone's space, unrotated.
class SkinnedCloth : public Cloth
{
    NEXIL_DECLARE_OBJECT_CLASS(SkinnedCloth, Cloth, 163, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // Seconds over which enabling fades the distances in.
    static constexpr float kBlendTime = 0.1f;

    SkinnedCloth(MemoryLabel label, ObjectCreationMode mode);
    ~SkinnedCloth() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    void Reset() override;
    void LateUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Create() override;
    void Cleanup() override;

    // The renderer's skinned vertices of this frame (normals and tangents may be null).
    void SetUpSkinnedBuffers(void* positions, void* normals, void* tangents, int stride);
    // After the cloth scene's step: the results into the remembered buffers.
    void WriteBackSkinnedBuffers();
    // Sizes the coefficients to the simulated vertices and hands them, faded
    // by the blend weight, to the kit.
    void ApplyCoefficients();

    std::vector<ClothConstrainCoefficients>& GetCoefficients() { return m_Coefficients; }
    void SetWorldVelocityScale(float value) { m_WorldVelocityScale = value; }
    void SetWorldAccelerationScale(float value) { m_WorldAccelerationScale = value; }
    float GetWorldVelocityScale() const { return m_WorldVelocityScale; }
    float GetWorldAccelerationScale() const { return m_WorldAccelerationScale; }
    float GetBlendWeight() const { return m_BlendWeight; }
    // How many times the coefficients went to the kit.
    int GetCoefficientHandOverCount() const { return m_CoefficientHandOvers; }

private:
    Component* FindRenderer() const;
    Transform* RootBone() const;
    void LinkRenderer(bool link);

    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1.0f;
    std::vector<ClothConstrainCoefficients> m_Coefficients;

    float m_BlendWeight = 0.0f;
    float m_TargetWeight = 1.0f;
    float m_BlendDuration = kBlendTime;
    bool m_FirstPlacement = true;
    Vector3f m_PreviousRootPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_PreviousVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    // The rotation from world space into the root bone's unrotated frame.
    Matrix4x4f m_InverseRootRotation;
    uint8_t* m_OutPositions = nullptr;
    uint8_t* m_OutNormals = nullptr;
    uint8_t* m_OutTangents = nullptr;
    int m_OutStride = 0;
    int m_CoefficientHandOvers = 0;
    BehaviourListNode m_LateUpdateNode{this};
};

template <class TransferFunction> void SkinnedCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients");
}
