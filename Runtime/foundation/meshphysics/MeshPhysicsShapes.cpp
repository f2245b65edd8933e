/*
 * Keeps up to two cooked collision shapes for a mesh and tracks, per kind, whether the handle is a
 * finished shape or still a stream from loading. CookForLoad makes streams, and Recook turns them
 * into shapes, reached from OnMeshAwake or from a GetShape that comes first; a kind with no handle
 * is cooked directly in GetShape. Handle and flag must change together, since the flag picks the
 * release call. The module pointer and flags getter are process-wide atomics, whereas the handles
 * have no lock.
 */
#include "Runtime/foundation/meshphysics/MeshPhysicsShapes.h"

#include "Runtime/foundation/math/Matrix4x4f.h"

#include <atomic>

namespace
{
std::atomic<IPhysics*> s_Physics{nullptr};
std::atomic<MeshShapeFlagsGetter> s_ShapeFlagsGetter{nullptr};

constexpr int kAwakeKeepsShapesClean = 1;
constexpr int kAwakeRecooksShapes = 2;
} // namespace

IPhysics* GetIPhysics()
{
    return s_Physics.load(std::memory_order_acquire);
}

void SetIPhysics(IPhysics* physics)
{
    // Pairs with the acquire load in GetIPhysics: a loading thread that sees the pointer also sees
    // everything written to the module before it was registered.
    s_Physics.store(physics, std::memory_order_release);
}

void SetMeshShapeFlagsGetter(MeshShapeFlagsGetter getter)
{
    s_ShapeFlagsGetter.store(getter, std::memory_order_release);
}

void MeshPhysicsShapes::Cleanup()
{
    IPhysics* physics = GetIPhysics();
    Release(physics, IPhysics::kShapeKind0);
    Release(physics, IPhysics::kShapeKind1);
}

void MeshPhysicsShapes::Release(IPhysics* physics, int kind)
{
    PhysicsShapeHandle& handle = HandleOfKind(kind);
    bool& cookedForLoad = CookedForLoadOfKind(kind);
    if (handle != nullptr && physics != nullptr)
    {
        if (cookedForLoad)
            physics->ReleaseReplacedShape(handle);
        else if (kind == IPhysics::kShapeKind0)
            physics->ReleaseShapeKind0(handle);
        else
            physics->ReleaseShapeKind1(handle);
    }
    handle = nullptr;
    cookedForLoad = false;
}

void MeshPhysicsShapes::MarkDirty()
{
    if (m_Kind0Shape || m_Kind1Shape)
        m_Dirty = true;
}

PhysicsShapeHandle MeshPhysicsShapes::GetShape(Mesh& mesh, int kind)
{
    PhysicsShapeHandle& handle = HandleOfKind(kind);
    // Tested before the null check, because a stream is a non-null handle that must not be handed
    // out as a shape.
    if (CookedForLoadOfKind(kind))
    {
        if (IPhysics* physics = GetIPhysics())
            Recook(*physics, kind);
    }
    else if (handle == nullptr)
    {
        if (IPhysics* physics = GetIPhysics())
        {
            Matrix4x4f identity;
            identity.SetIdentity();
            handle = physics->CookShape(mesh, kind, identity, 0);
        }
    }
    return handle;
}

void MeshPhysicsShapes::CookForLoad(Mesh& mesh)
{
    IPhysics* physics = GetIPhysics();
    const MeshShapeFlagsGetter getFlags = s_ShapeFlagsGetter.load(std::memory_order_acquire);
    if (physics == nullptr || getFlags == nullptr)
        return;
    const std::uint32_t flags = getFlags(mesh);
    if (flags & kMeshShapeFlagKind0)
    {
        m_Kind0Shape = physics->CookShapeForLoad(mesh, IPhysics::kShapeKind0);
        // A failed cook leaves the flag false and the handle null, so a later GetShape cooks from
        // the mesh instead.
        m_Kind0CookedForLoad = m_Kind0Shape != nullptr;
    }
    if (flags & kMeshShapeFlagKind1)
    {
        m_Kind1Shape = physics->CookShapeForLoad(mesh, IPhysics::kShapeKind1);
        m_Kind1CookedForLoad = m_Kind1Shape != nullptr;
    }
}

void MeshPhysicsShapes::Recook(IPhysics& physics, int kind)
{
    PhysicsShapeHandle& handle = HandleOfKind(kind);
    bool& cookedForLoad = CookedForLoadOfKind(kind);
    // Only what loading cooked is re-cooked: a shape is no stream to re-cook from.
    if (handle == nullptr || !cookedForLoad)
        return;
    // The stream is the input of RecookShape, so it is released only after that call returns.
    PhysicsShapeHandle old = handle;
    handle = physics.RecookShape(kind, old);
    cookedForLoad = false;
    physics.ReleaseReplacedShape(old);
}

void MeshPhysicsShapes::OnMeshAwake(int awakeMode)
{
    // Mode 2 marks held shapes dirty and re-cooks streams, 3 only re-cooks, 1 does neither.
    if ((m_Kind0Shape || m_Kind1Shape) && (awakeMode & kAwakeKeepsShapesClean) == 0)
        m_Dirty = true;
    if (awakeMode & kAwakeRecooksShapes)
    {
        IPhysics* physics = GetIPhysics();
        if (physics == nullptr)
            return;
        Recook(*physics, IPhysics::kShapeKind0);
        Recook(*physics, IPhysics::kShapeKind1);
    }
}
