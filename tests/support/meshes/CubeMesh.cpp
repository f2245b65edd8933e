/*
 * Builds the cube one face at a time into local arrays, then hands them to the mesh; corners are
 * not shared between faces, which gives 24 vertices and 36 indices.
 */
#include "tests/support/meshes/CubeMesh.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>
#include <vector>

void FillCubeMesh(Mesh& mesh, float size)
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> indices;
    const float half = 0.5f * size;
    for (int axis = 0; axis < 3; ++axis)
    {
        for (const float sign : {1.0f, -1.0f})
        {
            // Flipping u together with n keeps the winding on both signs: for axis 0 and sign -1,
            // u is (0, -1, 0), v is (0, 0, 1) and their cross product is (-1, 0, 0).
            Vector3f n(0, 0, 0), u(0, 0, 0), v(0, 0, 0);
            (&n.x)[axis] = sign;
            // u x v = n: in the engine's left-handed world the corners run
            // clockwise seen from outside, as front faces do.
            (&u.x)[(axis + 1) % 3] = sign;
            (&v.x)[(axis + 2) % 3] = 1.0f;
            const uint32_t base = uint32_t(positions.size());
            const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& corner : corners)
            {
                // Maps 0..1 to -1..1: with size 2, corner (1, 0) of the +x face lands at (1, 1,
                // -1).
                positions.push_back((n + u * (2.0f * corner[0] - 1.0f) + v * (2.0f * corner[1] - 1.0f)) * half);
                normals.push_back(n);
                uvs.push_back(Vector2f(corner[0], corner[1]));
            }
            for (const uint32_t q : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(base + q);
        }
    }
    mesh.SetVertices(positions.data(), int(positions.size()));
    mesh.SetNormals(normals.data(), int(normals.size()));
    mesh.SetUv(0, uvs.data(), int(uvs.size()));
    mesh.SetIndices(indices.data(), int(indices.size()), 0, 0);
    mesh.RecalculateBounds();
}
