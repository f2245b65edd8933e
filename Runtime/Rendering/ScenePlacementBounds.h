#pragma once

#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/objects/Transform.h"

// A kept record's world box: its local box under its transform's world
// matrix (the cached one while it stands). False, the box untouched, when
// the matrix carries a scale: only the renderer places a scaled box. Inline,
// for the queue pass and the moved nodes' flush run it for every node.
inline bool PlaceFromRecord(const ScenePlacement& placement, AABB& bounds)
{
    TransformScaleType type = kNoScaleTransform;
    const Matrix4x4f* matrix = placement.transform->GetCachedLocalToWorldMatrix(type);
    Matrix4x4f computed;
    if (matrix == nullptr)
    {
        type = placement.transform->GetLocalToWorldMatrix(computed);
        matrix = &computed;
    }
    if (type != kNoScaleTransform)
        return false;
    TransformAABB(placement.localAABB, *matrix, bounds);
    return true;
}
