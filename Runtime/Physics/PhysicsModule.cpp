#include "Runtime/Physics/PhysicsModule.h"

#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicsManager.h"

PhysicsShapeHandle PhysicsModule::CookShape(Mesh& mesh, int kind, const Matrix4x4f& transform, int options)
{
    (void)mesh;
    (void)kind;
    (void)transform;
    (void)options;
    return nullptr;
}

PhysicsShapeHandle PhysicsModule::CookShapeForLoad(Mesh& mesh, int kind)
{
    (void)mesh;
    (void)kind;
    return nullptr;
}

PhysicsShapeHandle PhysicsModule::RecookShape(int kind, PhysicsShapeHandle oldShape)
{
    (void)kind;
    (void)oldShape;
    return nullptr;
}

void PhysicsModule::SetCapsuleHeight(Component& capsuleCollider, float height)
{
    static_cast<CapsuleCollider&>(capsuleCollider).SetHeight(height);
}

Vector3f PhysicsModule::GetGravity() const
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr ? manager->GetGravity() : Vector3f(0, 0, 0);
}
