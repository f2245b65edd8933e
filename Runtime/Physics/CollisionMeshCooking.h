#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

class Mesh;
class MemoryStream;

// A mesh turned into the kit's collision meshes: its points and 16-bit
// triangles, cooked into a memory stream, read back as a kit mesh. The
// extraction and the cookers touch no kit object, so CookToNewStream may run
// on a loading thread; CreateKitMesh runs on the main thread.

// The mesh's positions, welded, and the triangles of its triangle and strip
// submeshes (strips without their degenerate triangles), under the label
// DynamicArray. False for a mesh without vertices (no message), a mesh whose
// data the CPU cannot reach, or a submesh of another topology (each with its error).
bool ExtractCollisionData(Mesh& mesh, dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& indices,
                          dynamic_array<uint16_t>& weldRemap);

// Cooks the mesh into the stream as a convex hull or a triangle mesh. A
// scale class other than 0 bakes the 3 x 3 part of the matrix into the points,
// and its bit 4 (an odd number of negative axes) turns the triangles round;
// a lone triangle is cooked twice, so that the kit always has two.
bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int scaleClass, MemoryStream& stream);

// A new owned stream with the unscaled mesh cooked into it; empty when the
// cooking failed. The caller deletes it.
MemoryStream* CookToNewStream(Mesh& mesh, bool convex);

// The kit mesh (KitConvexMesh when convex, else KitTriangleMesh) cooked from
// the mesh, or null: no kit, or the cooking failed.
void* CreateKitMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int scaleClass);
// The kit mesh read back from a cooked stream, or null.
void* CreateKitMeshFromStream(bool convex, MemoryStream& stream);
