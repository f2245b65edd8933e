#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector4f.h"

#include <cstddef>
#include <cstdint>

class Mesh;

// One source of a combine: a mesh, the submesh whose indices are taken and
// the matrix its vertices are placed with.
struct CombineInstance
{
    // Null instances are skipped.
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4f transform = Matrix4x4f().SetIdentity();
    // Scale (x, y) and offset (z, w) of the second texture coordinates.
    Vector4f lightmapTilingOffset = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    // First vertex of this instance in an already combined mesh (index half
    // of static batching only).
    int vertexOffset = 0;
};

// Has a mesh with vertex data and a submesh of that mesh.
bool IsValidCombineInstance(const CombineInstance& instance);

// The script operation: checks every instance and the destination, then
// combines vertices and indices into the destination and recomputes its
// bounds. Nothing changes when a check stops it.
void CombineMeshes(const CombineInstance* instances, size_t count, Mesh& destination, bool mergeSubMeshes,
                   bool useMatrices);

// Appends the vertices of the valid instances in order into the destination
// (cleared first), filling channels a source lacks with fixed defaults.
// Refused with an error, the destination unchanged, when the valid
// instances hold more vertices than 16-bit indices reach.
bool CombineMeshVerticesForStaticBatching(const CombineInstance* instances, size_t count, const char* name,
                                          Mesh& destination, bool useMatrices);

// The index half: one submesh of all valid instances' triangles, or one
// submesh per instance (empty for instances that are not valid).
void CombineMeshIndicesForStaticBatching(const CombineInstance* instances, size_t count, Mesh& destination,
                                         bool mergeSubMeshes, bool useVertexOffsets);

// Writes the instance's triangles, each index plus its vertex offset, back to
// front for a mirroring matrix; returns the indices written. runningOffset
// advances by the mesh's vertex count whenever the submesh exists.
size_t AppendInstanceIndices(const CombineInstance& instance, bool useVertexOffsets, int& runningOffset, uint16_t* out);
