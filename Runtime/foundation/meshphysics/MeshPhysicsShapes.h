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
    // use; null without a physics module.
    PhysicsShapeHandle GetShape(Mesh& mesh, int kind);

    // On the loading thread, right after the mesh was read: cooks the shapes
    // its shape flags ask for.
    void CookForLoad(Mesh& mesh);

    // With the mesh's awake mode: shapes kept from loading turn dirty unless
    // bit 0 is set; bit 1 re-cooks every existing shape.
    void OnMeshAwake(int awakeMode);

    PhysicsShapeHandle GetKind0Shape() const { return m_Kind0Shape; }
    PhysicsShapeHandle GetKind1Shape() const { return m_Kind1Shape; }
    bool IsDirty() const { return m_Dirty; }

private:
    PhysicsShapeHandle& HandleOfKind(int kind) { return kind == IPhysics::kShapeKind0 ? m_Kind0Shape : m_Kind1Shape; }
    void Recook(IPhysics& physics, int kind);

    PhysicsShapeHandle m_Kind1Shape = nullptr;
    PhysicsShapeHandle m_Kind0Shape = nullptr;
    bool m_Dirty = false;
};
