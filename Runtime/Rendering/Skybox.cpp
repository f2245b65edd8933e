/*
 * Draws a cube around the camera with the skybox material, either one face per pass or the whole
 * cube in every pass. Both ways use the same corner table and rely on the world and projection
 * matrices that SetSkyboxMatrices puts on the device. RenderSkybox saves the device's matrices
 * before that and restores them after the draw.
 */
#include "Runtime/Rendering/Skybox.h"

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/DeviceMatricesState.h"
#include "Runtime/ShaderLanguage/ShaderChannels.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"

#include <cstring>

namespace
{
struct SkyboxVertex
{
    // The corners are copied into the vertex buffer as raw bytes, so the order, position and then
    // texture coordinate, has to match kFaceChannels.
    float x, y, z, u, v;
};

// Six faces of four corners each, drawn as quads.
constexpr SkyboxVertex kSkyboxFaces[6][4] = {
    {{-1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {1, -1, 1, 1, 0}, {-1, -1, 1, 0, 0}},
    {{1, 1, -1, 0, 1}, {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0}},
    {{1, 1, 1, 0, 1}, {1, 1, -1, 1, 1}, {1, -1, -1, 1, 0}, {1, -1, 1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1}, {-1, -1, 1, 1, 0}, {-1, -1, -1, 0, 0}},
    {{-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1}, {1, 1, 1, 1, 0}, {-1, 1, 1, 0, 0}},
    {{-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1}, {1, -1, -1, 1, 0}, {-1, -1, -1, 0, 0}},
};
constexpr int kSixSided = 6;
constexpr uint32_t kFaceChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);

// The cube scaled to far * 10 around the camera, with a projection whose
// depth lies just in front of the far plane at any distance.
void SetSkyboxMatrices(GfxDevice& device, const Camera& camera)
{
    const float scale = camera.GetFar() * 10.0f;
    const float nearClip = camera.GetNear() * 0.01f;
    Matrix4x4f projection;
    if (camera.GetOrthographic())
        projection.SetIdentity();
    else
        camera.CalculateCustomProjectionWithNear(nearClip, projection);
    // For a point d units ahead, depth becomes 0.999999 - 2 * nearClip / d, which stays below 1.
    // With a camera near plane of 0.3, nearClip is 0.003 and d = 1000 gives about 0.999993, so a
    // cube far beyond the far plane is not clipped.
    projection.Get(2, 2) = -0.999999f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = -2.0f * nearClip;

    Matrix4x4f world;
    world.SetScale(Vector3f(scale, scale, scale));
    // Centring the cube on the camera cancels the view's translation, so the sky does not shift as
    // the camera moves. The position is written after the scale and is not scaled by it.
    const Vector3f position = camera.GetPosition();
    world.Get(0, 3) = position.x;
    world.Get(1, 3) = position.y;
    world.Get(2, 3) = position.z;
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(projection);
}

void DrawSixSided(GfxDevice& device, Material& material, Shader* shader)
{
    DynamicVBO& vbo = device.GetDynamicVBO();
    // The face number is also the pass number, so the order of kSkyboxFaces decides which pass's
    // texture lands on which side.
    for (int face = 0; face < kSixSided; ++face)
    {
        void* vertices = nullptr;
        // A face whose chunk cannot be had is left out; the other faces are still drawn.
        if (!vbo.GetChunk(kFaceChannels, 4, 0, kDrawQuads, &vertices, nullptr))
            continue;
        std::memcpy(vertices, kSkyboxFaces[face], sizeof(kSkyboxFaces[face]));
        vbo.ReleaseChunk(4, 0);
        if (const ChannelAssigns* channels = material.SetPassWithShader(face, shader, 0))
            vbo.DrawChunk(*channels);
    }
}

void DrawWholeCube(GfxDevice& device, Material& material, Shader* shader, int passCount)
{
    for (int pass = 0; pass < passCount; ++pass)
    {
        material.SetPassWithShader(pass, shader, 0);
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& face : kSkyboxFaces)
        {
            for (const SkyboxVertex& corner : face)
            {
                // The table's u and v are not used here: the corner's position doubles as the
                // lookup direction.
                device.ImmediateTexCoordAll(corner.x, corner.y, corner.z);
                device.ImmediateVertex(corner.x, corner.y, corner.z);
            }
        }
        device.ImmediateEnd();
    }
}
} // namespace

void RenderSkybox(Material* material, const Camera& camera)
{
    if (material == nullptr || !IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    Shader* shader = material->GetShader();
    DeviceMatricesState saved;
    DeviceMatricesState::Save(saved, device);
    SetSkyboxMatrices(device, camera);

    const int passCount = shader != nullptr ? shader->GetPassCount() : 0;
    if (passCount == kSixSided)
        DrawSixSided(device, *material, shader);
    else if (passCount > 0)
        DrawWholeCube(device, *material, shader, passCount);

    DeviceMatricesState::Restore(saved);
}
