/*
 * Mirrors the serialized surface fields into a kit material of the main scene. AwakeAfterLoad is
 * where field changes reach the kit: it loads a plain descriptor, then sets the anisotropy, then
 * refreshes the scene's material 0 if this is the manager's default. Without a scene the fields
 * are kept and no kit material is made.
 */
#include "Runtime/Physics/PhysicMaterial.h"

#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>

PhysicMaterial::PhysicMaterial(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

PhysicMaterial::~PhysicMaterial()
{
    ReleaseKitMaterial();
}

void PhysicMaterial::InitializeClass()
{
    // Data saved under the old spelling still loads into bounciness.
    RegisterFieldNameConversion("PhysicMaterial", "bouncyness", "bounciness");
}

void PhysicMaterial::Reset()
{
    Super::Reset();
    frictionCombine = 0;
    bounceCombine = 0;
    dynamicFriction = 0.4f;
    staticFriction = 0.4f;
    bounciness = 0.0f;
    dynamicFriction2 = 0.0f;
    staticFriction2 = 0.0f;
    frictionDirection2 = Vector3f(0.0f, 0.0f, 0.0f);
}

KitMaterialDesc PhysicMaterial::BuildKitDescriptor() const
{
    KitMaterialDesc desc;
    desc.dynamicFriction = dynamicFriction;
    desc.staticFriction = staticFriction;
    // NaN gives 0, as a negative value does.
    desc.restitution = bounciness >= 0.0f ? std::min(1.0f, bounciness) : 0.0f;
    desc.dynamicFrictionV = dynamicFriction2;
    desc.staticFrictionV = staticFriction2;
    // A placeholder with no flag set; AwakeAfterLoad sets the real direction from
    // frictionDirection2 afterwards.
    desc.dirOfAnisotropy = Vector3f(1.0f, 0.0f, 0.0f);
    desc.flags = 0;
    desc.frictionCombineMode = frictionCombine;
    desc.restitutionCombineMode = bounceCombine;
    return desc;
}

void PhysicMaterial::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    KitScene* scene = PhysicsManager::GetScene();
    if (scene == nullptr)
        return;
    const KitMaterialDesc desc = BuildKitDescriptor();
    // Updating in place keeps m_MaterialIndex as it is, so colliders that hold the index need no
    // change.
    if (m_KitMaterial != nullptr)
        m_KitMaterial->LoadFromDesc(desc);
    else
    {
        m_KitMaterial = scene->CreateMaterial(desc);
        // A descriptor the kit refuses leaves the surface on the default material.
        m_MaterialIndex = m_KitMaterial != nullptr ? m_KitMaterial->GetIndex() : 0;
    }
    if (m_KitMaterial == nullptr)
        return;

    // The kit gets a unit direction: (0, 0, 2) becomes (0, 0, 1), while (0.05, 0, 0) is under the
    // minimum and turns anisotropy off. Only that one flag bit changes.
    const float length = Magnitude(frictionDirection2);
    if (length < kMinAnisotropyLength)
    {
        m_KitMaterial->SetDirOfAnisotropy(Vector3f(0.0f, 0.0f, 0.0f));
        m_KitMaterial->SetFlags(m_KitMaterial->GetFlags() & ~kKitMaterialAnisotropic);
    }
    else
    {
        m_KitMaterial->SetDirOfAnisotropy(frictionDirection2 / length);
        m_KitMaterial->SetFlags(m_KitMaterial->GetFlags() | kKitMaterialAnisotropic);
    }

    // Last, because the copy reads the kit material back and must find the anisotropy already set.
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && manager->GetDefaultMaterial() == this)
        CopyToDefaultMaterial();
}

bool PhysicMaterial::ReleaseKitMaterial()
{
    if (m_KitMaterial != nullptr)
    {
        // Without a scene there is nothing to release from, and the pointer is just dropped.
        // Clearing it lets PrepareForDestruction and the destructor both call this.
        if (KitScene* scene = PhysicsManager::GetScene())
            scene->ReleaseMaterial(m_KitMaterial);
        m_KitMaterial = nullptr;
    }
    return true;
}

void PhysicMaterial::CopyToDefaultMaterial()
{
    KitScene* scene = PhysicsManager::GetScene();
    if (scene == nullptr || m_KitMaterial == nullptr)
        return;
    KitMaterialDesc desc;
    m_KitMaterial->SaveToDesc(desc);
    scene->GetMaterialFromIndex(0)->LoadFromDesc(desc);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(PhysicMaterial)
