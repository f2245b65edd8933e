#pragma once

#include "Runtime/foundation/meshphysics/IPhysics.h"

#include <cstdint>

class Mesh;

// Bits of a mesh's shape flags that ask for shapes when it is loaded.
constexpr std::uint32_t kMeshShapeFlagKind1 = 2;
constexpr std::uint32_t kMeshShapeFlagKind0 = 4;

// The mesh code answers a mesh's shape flags; until it registers, a mesh asks
// for no shapes.
using MeshShapeFlagsGetter = std::uint32_t (*)(const Mesh& mesh);
void SetMeshShapeFlagsGetter(MeshShapeFlagsGetter getter);

// The physics shapes cooked from one mesh, kept by the mesh that embeds this.
// Shapes exist only through the physics module; without one nothing is cooked
// and every handle stays null.
class MeshPhysicsShapes
{
public:
    MeshPhysicsShapes() = default;
    ~MeshPhysicsShapes() { Cleanup(); }
    MeshPhysicsShapes(const MeshPhysicsShapes&) = delete;
    MeshPhysicsShapes& operator=(const MeshPhysicsShapes&) = delete;

    // Releases the kind-0 shape, then the kind-1 shape; both become null.
    void Cleanup();

    // The mesh changed after a shape was made.
    void MarkDirty();

    // The shape of the kind, cooked from the mesh (identity transform) on first
    // use, or from what loading cooked when the mesh has not woken yet (a
    // collider of a damaged level may wake before its mesh); null without a
    // physics module.
    PhysicsShapeHandle GetShape(Mesh& mesh, int kind);

    // On the loading thread, right after the mesh was read: cooks the shapes
    // its shape flags ask for.
    void CookForLoad(Mesh& mesh);

    // With the mesh's awake mode: shapes kept from loading turn dirty unless
    // bit 0 is set; bit 1 re-cooks every shape still held as loading cooked
    // it (a shape already made from it, or cooked on use, is kept).
    void OnMeshAwake(int awakeMode);

    PhysicsShapeHandle GetKind0Shape() const { return m_Kind0Shape; }
    PhysicsShapeHandle GetKind1Shape() const { return m_Kind1Shape; }
    bool IsDirty() const { return m_Dirty; }

private:
    PhysicsShapeHandle& HandleOfKind(int kind) { return kind == IPhysics::kShapeKind0 ? m_Kind0Shape : m_Kind1Shape; }
    bool& CookedForLoadOfKind(int kind)
    {
        return kind == IPhysics::kShapeKind0 ? m_Kind0CookedForLoad : m_Kind1CookedForLoad;
    }
    void Recook(IPhysics& physics, int kind);
    // Releases the kind's handle as a shape, or as a stream while it is one; it becomes null.
    void Release(IPhysics* physics, int kind);

    PhysicsShapeHandle m_Kind1Shape = nullptr;
    PhysicsShapeHandle m_Kind0Shape = nullptr;
    // The handle is still what loading cooked, which only a re-cook turns
    // into a shape and which is released as a replaced one.
    bool m_Kind0CookedForLoad = false;
    bool m_Kind1CookedForLoad = false;
    bool m_Dirty = false;
};
