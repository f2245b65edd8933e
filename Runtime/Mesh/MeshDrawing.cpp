/*
 * Draws meshes through their shared device buffers. The matrix functions end in
 * DrawMeshWithMatrixAndType, which sets the device's view and world matrices, calls DrawMeshRaw
 * for one submesh or for each in turn, and restores both matrices. DrawMeshRaw gets the buffer
 * from the mesh, which may upload data at that point, and passes it to DrawVBOSubMesh.
 */
#include "Runtime/Mesh/MeshDrawing.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/VBO.h"

namespace
{
// Main thread.
CurrentCameraViewSource s_CameraViewSource = nullptr;
} // namespace

// Replaces the previous source; null goes back to keeping the device's view matrix.
void SetCurrentCameraViewSource(CurrentCameraViewSource source)
{
    s_CameraViewSource = source;
}

void DrawVBOSubMesh(VBO& vbo, Mesh& mesh, const ChannelAssigns& channels, int subMeshIndex)
{
    const int count = mesh.GetSubMeshCount();
    // Has to come before the subtraction below, where a count of 0 would wrap round to the largest
    // unsigned value.
    if (count == 0)
        return;
    const unsigned last = static_cast<unsigned>(count - 1);
    // With 3 submeshes, both 7 and -1 give 2, as -1 turns into the largest unsigned value.
    const unsigned index = static_cast<unsigned>(subMeshIndex) > last ? last : static_cast<unsigned>(subMeshIndex);
    const SubMesh& subMesh = mesh.GetSubMesh(static_cast<int>(index));
    vbo.DrawVBO(channels, subMesh.firstByte, subMesh.indexCount, subMesh.topology, subMesh.firstVertex,
                subMesh.vertexCount);
}

void DrawMeshRaw(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex)
{
    VBO* vbo = mesh.GetSharedVBO(channels.sourceMap);
    if (vbo != nullptr)
        DrawVBOSubMesh(*vbo, mesh, channels, subMeshIndex);
}

void DrawMeshWithMatrixAndType(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex,
                               int transformType)
{
    GfxDevice& device = GetGfxDevice();
    // Kept as copies, since the device's own matrices change before they are restored.
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    Matrix4x4f cameraView;
    // The view is set before the world matrix, because setting it afterwards would reset the
    // placement.
    if (s_CameraViewSource != nullptr && s_CameraViewSource(cameraView))
        device.SetViewMatrix(cameraView);
    device.SetWorldMatrixAndType(matrix, transformType);
    // Only -1 means all submeshes. Another negative index goes on to the clamp in DrawVBOSubMesh
    // and draws the last one.
    if (subMeshIndex == -1)
    {
        for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
            DrawMeshRaw(channels, mesh, i);
    }
    else
        DrawMeshRaw(channels, mesh, subMeshIndex);
    // Setting the view matrix resets the world matrix, so the view goes back first.
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

void DrawMeshWithPositionRotation(const ChannelAssigns& channels, Mesh& mesh, const Vector3f& position,
                                  const Quaternionf& rotation, int subMeshIndex)
{
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    DrawMeshWithMatrixAndType(channels, mesh, matrix, subMeshIndex, 0);
}

void DrawMeshWithMatrixType1(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex)
{
    DrawMeshWithMatrixAndType(channels, mesh, matrix, subMeshIndex, 1);
}
