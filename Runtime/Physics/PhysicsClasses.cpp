#include "Runtime/Physics/PhysicsClasses.h"

#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"

namespace
{
template <class T> void RegisterWithSetUp()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, &T::InitializeClass, nullptr, &T::CleanupClass);
}
} // namespace

void RegisterPhysicsClasses()
{
    RegisterWithSetUp<Rigidbody>();
    RegisterWithSetUp<PhysicsManager>();
    RegisterWithSetUp<PhysicMaterial>();
    RegisterWithSetUp<Collider>();
    RegisterWithSetUp<MeshCollider>();
    RegisterWithSetUp<BoxCollider>();
    RegisterWithSetUp<ConstantForce>();
    RegisterWithSetUp<CharacterController>();
}

void RegisterSpareColliderClasses()
{
    RegisterWithSetUp<SphereCollider>();
    RegisterWithSetUp<CapsuleCollider>();
}
