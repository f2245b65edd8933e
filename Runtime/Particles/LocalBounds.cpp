/*
 * Finds a local-space box for a game object, preferring its visible renderer and falling back to
 * its mesh. The box is zeroed first, so a caller that ignores a false result still gets a defined
 * value.
 */
#include "Runtime/Particles/LocalBounds.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

bool CalculateLocalAABB(GameObject& gameObject, AABB& box)
{
    box = AABB::zero;
    auto* renderer = static_cast<Renderer*>(gameObject.QueryComponentDerived(Renderer::kClassID));
    Transform* transform = gameObject.GetTransform();
    if (renderer != nullptr && transform != nullptr && gameObject.IsActive() && renderer->GetVisible())
    {
        // Refreshes a moved renderer's placement first, so that the box never
        // uses a stale world matrix.
        AABB world;
        renderer->GetWorldAABB(world);
        const TransformInfo& info = renderer->GetTransformInfo();
        Matrix4x4f worldToLocal;
        transform->GetWorldToLocalMatrix(worldToLocal);
        Matrix4x4f rendererToLocal;
        // The renderer's box is in the space of its own world matrix, which need not match the
        // transform's, so it goes through world space into the object's.
        MultiplyMatrices4x4(worldToLocal, info.worldMatrix, rendererToLocal);
        TransformAABB(info.localAABB, rendererToLocal, box);
        return true;
    }
    if (auto* filter = static_cast<MeshFilter*>(gameObject.QueryComponentDerived(MeshFilter::kClassID)))
    {
        if (const Mesh* mesh = filter->GetSharedMesh())
        {
            // A mesh's bounds are used as they are, with no matrix applied.
            box = mesh->GetBounds();
            return true;
        }
    }
    return false;
}
