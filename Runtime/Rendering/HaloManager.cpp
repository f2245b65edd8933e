/*
 * Keeps a list of halos, addressed by handle, and draws them as camera-facing squares in one
 * triangle strip. The first GetHaloManager call makes the manager and, if a render manager exists
 * at that moment, registers a renderable with it. That renderable passes the camera's matrix and
 * culling mask to RenderHalos, which gets a dynamic vertex chunk, has WriteHaloVertices fill it
 * and draws it.
 */
#include "Runtime/Rendering/HaloManager.h"

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/InternalResources.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/device/VBO.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
std::unique_ptr<HaloManager> gHaloManager;
// One halo material for the run, made from the shipped halo shader when the
// halos first draw; while the shader is missing nothing is drawn.
InternalMaterial gHaloMaterial{"Hidden/Internal-Halo", "Internal-Halo.shader"};

// The halos' draw among the camera's renderables, after the opaque queues.
constexpr int kHaloRenderQueue = 3000;

class HaloRenderable final : public CameraRenderable
{
public:
    void RenderRenderable(Camera& camera) override
    {
        // Testing the pointer, not calling GetHaloManager, keeps a draw from creating the manager.
        if (gHaloManager && IsGfxDevice())
            gHaloManager->RenderHalos(GetGfxDevice(), camera.GetWorldToCameraMatrix(), camera.GetCullingMask(), false);
    }
};
HaloRenderable gHaloRenderable;

// Position, colour and first texture coordinate.
constexpr std::uint32_t kHaloChannels = 13;
constexpr int kTriangleStrip = 1;

// Scales a byte by (t + 1) / 256: t = 255 leaves it unchanged, t = 0 gives 0, and 200 with t = 128
// becomes 25800 >> 8 = 100.
std::uint8_t FadeByte(std::uint8_t value, int t)
{
    return static_cast<std::uint8_t>((int(value) * (t + 1)) >> 8);
}
} // namespace

int HaloManager::AddHalo()
{
    HaloEntry entry;
    // Appending and erasing keep the handles ascending, so the last is the highest. After 1, 2, 3,
    // deleting 3 makes the next handle 3 again, while deleting 2 makes it 4.
    entry.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(entry);
    return entry.handle;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size,
                             std::uint32_t layers)
{
    for (HaloEntry& entry : m_Halos)
        if (entry.handle == handle)
        {
            entry.position = position;
            entry.color = color;
            entry.size = size;
            entry.layers = layers;
            return;
        }
}

void HaloManager::DeleteHalo(int handle)
{
    auto it = std::find_if(m_Halos.begin(), m_Halos.end(), [handle](const HaloEntry& e) { return e.handle == handle; });
    if (it != m_Halos.end())
        m_Halos.erase(it);
}

int HaloManager::WriteHaloVertices(const Matrix4x4f& worldToCamera, std::uint32_t cullingMask, HaloVertex* out) const
{
    // The cap counts entries before culling, and RenderHalos sizes its chunk with the same cap, so
    // the writes fit.
    const int n = std::min<int>(int(m_Halos.size()), kMaxHalosDrawn);
    int written = 0;
    for (int i = 0; i < n; ++i)
    {
        const HaloEntry& halo = m_Halos[size_t(i)];
        const Vector3f p = worldToCamera.MultiplyPoint3(halo.position);
        const float s = halo.size;
        // Negative z is in front of the camera, so a halo must be at least its own size away; the
        // negated comparison also drops a NaN depth.
        if (!(p.z <= -s) || (halo.layers & cullingMask) == 0)
            continue;
        ColorRGBA32 color = halo.color;
        // With s = 2 and p.z = -3, t is 128, about half strength. A size of 0 never reaches the
        // division, because p.z <= 0 already holds here.
        if (!(p.z <= -2.0f * s))
        {
            // Fade in over the second size in front of the camera.
            const int t = int(std::floor(255.0f * (-p.z / s - 1.0f) + 0.5f));
            color = ColorRGBA32(FadeByte(color.r, t), FadeByte(color.g, t), FadeByte(color.b, t), FadeByte(color.a, t));
        }
        const HaloVertex centre{Vector3f(p.x, p.y, p.z + 0.333f * s), color, 0.5f, 0.5f};
        auto rim = [&](int dx, int dy) {
            return HaloVertex{Vector3f(p.x + float(dx) * s, p.y + float(dy) * s, p.z), color, 0.5f + 0.5f * float(dx),
                              0.5f + 0.5f * float(dy)};
        };
        const HaloVertex rims[8] = {rim(-1, 0), rim(-1, -1), rim(0, -1), rim(1, -1),
                                    rim(1, 0),  rim(1, 1),   rim(0, 1),  rim(-1, 1)};
        HaloVertex* v = out + written * kHaloVerticesPerHalo;
        *v++ = centre;
        // Each rim, centre, next rim run makes one of eight triangles; the repeated centres give
        // zero-area triangles that join one halo to the next.
        for (int k = 0; k < 8; ++k)
        {
            *v++ = centre;
            *v++ = rims[k];
        }
        *v++ = centre;
        *v++ = rims[0];
        *v++ = centre;
        *v++ = centre;
        ++written;
    }
    return written;
}

void HaloManager::RenderHalos(GfxDevice& device, const Matrix4x4f& worldToCamera, std::uint32_t cullingMask,
                              bool replacementShader) const
{
    if (m_Halos.empty() || replacementShader)
        return;
    Material* material = gHaloMaterial.Get();
    const ChannelAssigns* channels = material != nullptr ? material->SetPass(0, 0) : nullptr;
    if (channels == nullptr)
        return;
    const int n = std::min<int>(int(m_Halos.size()), kMaxHalosDrawn);
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    if (!vbo.GetChunk(kHaloChannels, std::uint32_t(n * kHaloVerticesPerHalo), 0, kTriangleStrip, &vertices, nullptr))
        return;
    const int written = WriteHaloVertices(worldToCamera, cullingMask, static_cast<HaloVertex*>(vertices));
    // Culled halos leave the end of the chunk unused, so the count released is what was written.
    vbo.ReleaseChunk(std::uint32_t(written * kHaloVerticesPerHalo), 0);

    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    // The vertices are already in view space, so the camera's view must not apply twice.
    device.SetViewMatrix(identity);
    vbo.DrawChunk(*channels);
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

HaloManager& GetHaloManager()
{
    if (!gHaloManager)
    {
        gHaloManager = std::make_unique<HaloManager>();
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->AddRenderCallback(&gHaloRenderable, kHaloRenderQueue);
    }
    return *gHaloManager;
}

// A later GetHaloManager call starts again with an empty list, handles from 1 and a new
// registration.
void CleanupHaloManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveRenderCallbacks(&gHaloRenderable);
    gHaloManager.reset();
}
