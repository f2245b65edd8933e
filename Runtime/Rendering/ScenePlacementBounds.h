#pragma once

#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/foundation/geometry/TransformAABBInline.h"
#include "Runtime/objects/Transform.h"

#include <cstddef>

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
    TransformAABBInline(placement.localAABB, *matrix, bounds);
    return true;
}

// How many records ahead a pass over the placements asks for a transform's
// lines: enough for them to arrive while the records between are placed.
constexpr size_t kPlacementPrefetchDistance = 16;

// Asks for the transform lines of the record kPlacementPrefetchDistance after
// index, which a pass over marked nodes reaches soon when the marks lie close
// (every moved renderer is marked each frame). Only a kept record's transform
// is known to be alive; one not marked costs only the request. The records
// stand under the scene's current counts.
inline void PrefetchPlacementAhead(const RendererScene& scene, size_t index)
{
    const size_t ahead = index + kPlacementPrefetchDistance;
    if (ahead < scene.GetNodeCount() && (scene.GetPlacementFlags(ahead) & RendererScene::kPlacementKept) != 0)
        scene.GetPlacement(ahead).transform->PrefetchCachedWorldMatrix();
}
