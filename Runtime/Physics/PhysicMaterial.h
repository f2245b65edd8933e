#pragma once

#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/serialize/MathTransfers.h"

// The surface of colliders: friction, bounce, how two surfaces combine, and
// an optional second friction direction. Each loaded material owns one kit
// material in the physics manager's main scene. Main thread only.
class PhysicMaterial : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(PhysicMaterial, NamedObject, 134, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // Shorter anisotropy directions count as none.
    static constexpr float kMinAnisotropyLength = 0.1f;

    PhysicMaterial(MemoryLabel label, ObjectCreationMode mode);
    ~PhysicMaterial() override;

    // Registers the old field name.
    static void InitializeClass();
    static void CleanupClass() {}

    // Releases the kit material before destruction.
    bool PrepareForDestruction() override { return ReleaseKitMaterial(); }
    // Creates or updates the kit material from the fields.
    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;

    // The kit material's index; -1 before one was made (colliders use 0 then).
    int GetMaterialIndex() const { return m_MaterialIndex; }
    KitMaterial* GetKitMaterial() const { return m_KitMaterial; }
    bool ReleaseKitMaterial();
    // This material's kit coefficients into the main scene's material 0.
    void CopyToDefaultMaterial();
    // The kit descriptor the fields give.
    KitMaterialDesc BuildKitDescriptor() const;

    // A scene rebuild hands the material its new kit material (null with index 0 on failure).
    void SetKitMaterial(KitMaterial* material, int index)
    {
        m_KitMaterial = material;
        m_MaterialIndex = index;
    }

    float dynamicFriction = 0.4f;
    float staticFriction = 0.4f;
    float bounciness = 0.0f;
    float dynamicFriction2 = 0.0f;
    float staticFriction2 = 0.0f;
    int frictionCombine = 0;
    int bounceCombine = 0;
    Vector3f frictionDirection2 = Vector3f(0.0f, 0.0f, 0.0f);

private:
    int m_MaterialIndex = -1;
    KitMaterial* m_KitMaterial = nullptr;
};

constexpr int kPhysicMaterialMetaFlags = 0x800;

template <class TransferFunction> void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(dynamicFriction, "dynamicFriction", kPhysicMaterialMetaFlags);
    transfer.Transfer(staticFriction, "staticFriction", kPhysicMaterialMetaFlags);
    transfer.Transfer(bounciness, "bounciness", kPhysicMaterialMetaFlags);
    transfer.Transfer(frictionCombine, "frictionCombine");
    transfer.Transfer(bounceCombine, "bounceCombine");
    transfer.Transfer(frictionDirection2, "frictionDirection2");
    transfer.Transfer(dynamicFriction2, "dynamicFriction2");
    transfer.Transfer(staticFriction2, "staticFriction2");
}
