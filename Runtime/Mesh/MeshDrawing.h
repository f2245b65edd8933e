#pragma once

#include <cstdint>

class Matrix4x4f;
class Mesh;
struct Quaternionf;
struct Vector3f;
class VBO;
struct ChannelAssigns;

// Draws of a mesh once a material pass is applied: the mesh's vertex buffer
// for the pass's channels and one submesh (or all of them) through it.

// The index is clamped, compared unsigned, to the last submesh, so -1 is the
// last one; a mesh without submeshes draws nothing.
void DrawVBOSubMesh(VBO& vbo, Mesh& mesh, const ChannelAssigns& channels, int subMeshIndex);
// The mesh's shared buffer for the assignment's source channels, then
// DrawVBOSubMesh; nothing when the mesh gives no buffer.
void DrawMeshRaw(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex);
// Places the mesh with the matrix for this one draw (the current camera's
// view matrix while it lasts) and puts the device's view and world matrices
// back afterwards. Submesh -1 draws every submesh, one draw each.
void DrawMeshWithMatrixAndType(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex,
                               int transformType);
// The rotation's matrix with the position as translation, transform type 0.
void DrawMeshWithPositionRotation(const ChannelAssigns& channels, Mesh& mesh, const Vector3f& position,
                                  const Quaternionf& rotation, int subMeshIndex);
// Transform type 1 (the light volumes of the pre-pass render loop).
void DrawMeshWithMatrixType1(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex);

// Where the current camera's world-to-camera matrix comes from: the render
// pipeline installs a function that writes it and returns true while a
// current camera exists. Without one (the default) the view matrix is kept.
using CurrentCameraViewSource = bool (*)(Matrix4x4f& worldToCamera);
void SetCurrentCameraViewSource(CurrentCameraViewSource source);
