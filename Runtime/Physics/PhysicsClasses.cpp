/*
 * Enters the physics classes in the object system's class table, either as the short start-up list
 * or as the module's full one. Both go through two helpers that differ in whether a class brings
 * set-up and tear-down functions. The full list contains every class of the short one, which is
 * why a program uses one or the other.
 */
#include "Runtime/Physics/PhysicsClasses.h"

#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/Cloth.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Physics/WheelCollider.h"
#include "Runtime/foundation/startup/ModuleRegistry.h"

namespace
{
// Use this only for a class that declares its own InitializeClass and CleanupClass. One that
// merely inherits them would still compile, and would enter its base's functions a second time
// under its own ID.
template <class T> void RegisterWithSetUp()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, &T::InitializeClass, nullptr, &T::CleanupClass);
}

// For classes with nothing of their own to set up or tear down; only RegisterClass is entered.
template <class T> void RegisterAlone()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

// The module's second callback: the physics starts with its manager's class.
void InitializePhysicsModule() {}
} // namespace

// A class added here belongs in RegisterPhysicsModuleClasses too, with the same helper, or the two
// ways of starting would differ.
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

void RegisterPhysicsModuleClasses()
{
    RegisterWithSetUp<Rigidbody>();
    RegisterWithSetUp<PhysicsManager>();
    RegisterWithSetUp<Collider>();
    // The joints are mixed: this base and four of its kinds are entered alone, while
    // ConfigurableJoint has its own set-up.
    RegisterAlone<Joint>();
    RegisterAlone<HingeJoint>();
    RegisterWithSetUp<MeshCollider>();
    RegisterWithSetUp<BoxCollider>();
    RegisterWithSetUp<ConstantForce>();
    RegisterWithSetUp<PhysicMaterial>();
    RegisterWithSetUp<SphereCollider>();
    RegisterWithSetUp<CapsuleCollider>();
    RegisterAlone<FixedJoint>();
    RegisterWithSetUp<RaycastCollider>();
    RegisterWithSetUp<CharacterController>();
    RegisterAlone<CharacterJoint>();
    RegisterAlone<SpringJoint>();
    RegisterWithSetUp<WheelCollider>();
    RegisterWithSetUp<ConfigurableJoint>();
    RegisterWithSetUp<Cloth>();
    RegisterAlone<InteractiveCloth>();
    RegisterAlone<ClothRenderer>();
    RegisterAlone<SkinnedCloth>();
    RegisterWithSetUp<TerrainCollider>();
}

void RegisterPhysicsModule()
{
    // Only the two addresses are handed over here; the class list itself is not run by this
    // function.
    RegisterModule(ModuleRecord{&RegisterPhysicsModuleClasses, &InitializePhysicsModule});
}
