/*
 * Keeps a slot per flare and, for each registered camera, a brightness per slot, then turns both
 * into textured quads. A flare layer registers its camera; a flare's owner takes a handle, updates
 * it and gives it back. Rendering first moves the camera's brightness values towards what is
 * visible now, then writes and draws one batch of quads per lit slot. Slot i and entry i of each
 * camera's brightness list belong together, so whatever adds a slot must extend the lists as well.
 */
#include "Runtime/Rendering/FlareManager.h"

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/InternalResources.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/objects/GameObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
const FlareServices& Services()
{
    return FlareLink::Current();
}
std::unique_ptr<FlareManager> gFlareManager;

InternalMaterial gFlareMaterial{"Hidden/Internal-Flare", "Internal-Flare.shader"};

constexpr float kInfiniteRayLength = 10000.0f;

bool InsideViewport(const Vector3f& vp)
{
    return vp.x > 0.0f && vp.x < 1.0f && vp.y > 0.0f && vp.y < 1.0f;
}

ColorRGBAf ScaleColor(const ColorRGBAf& c, float k)
{
    return ColorRGBAf(c.r * k, c.g * k, c.b * k, c.a * k);
}
} // namespace

FlareTexRect ComputeFlareTexRect(int layout, int image, float hx, float hy)
{
    // Image 0 fills the half of v from 0 to 0.5; the others sit below it in two columns of cells
    // 0.5 wide and 0.25 high. Image 4 gives k = 3, column 1, row 1: u 0.5 to 1, v 0.75 to 1,
    // before the inset.
    if (layout == 0)
    {
        if (image == 0)
            return {hx, 1.0f - hx, hy, 0.5f - hy};
        const int k = image - 1, c = k % 2, r = k / 2;
        return {float(c) * 0.5f + hx, float(c + 1) * 0.5f - hx, 0.5f + float(r) * 0.25f + hy,
                0.5f + float(r + 1) * 0.25f - hy};
    }
    if (layout == 1)
    {
        switch (image)
        {
        case 0:
            return {0.0f, 1.0f - hx, 0.0f, 0.5f - hy};
        case 1:
            return {0.0f, 0.5f - hx, 0.5f, 0.75f - hy};
        case 2:
            return {0.0f, 0.5f - hx, 0.75f, 1.0f - hy};
        default:
        {
            // From image 3 on, cells of 0.25 by 0.125 fill the right half in two columns. Image 6
            // gives k = 3, column 1, row 1: u 0.75 to 1, v 0.625 to 0.75, before the inset.
            const int k = image - 3, c = k % 2, r = k / 2;
            return {0.5f + float(c) * 0.25f + hx, 0.5f + float(c + 1) * 0.25f - hx, 0.5f + float(r) * 0.125f + hy,
                    0.5f + float(r + 1) * 0.125f - hy};
        }
        }
    }
    // Higher layouts are a square grid of layout - 1 cells a side, counted row by row. Layout 4
    // has n = 3, so image 5 is column 2, row 1: u 2/3 to 1, v 1/3 to 2/3, before the inset.
    const int n = layout - 1, c = image % n, r = image / n;
    const float fn = float(n);
    return {float(c) / fn + hx, float(c + 1) / fn - hx, float(r) / fn + hy, float(r + 1) / fn - hy};
}

void WriteFlareVertices(Flare& flare, const Vector3f& viewPosition, float intensity, const ColorRGBAf& lightColor,
                        float fogAmount, FlareVertex* out)
{
    float hx, hy;
    flare.GetHalfTexelSize(hx, hy);
    // A source at the view centre has no direction; the x axis stands in for it and avoids a
    // division by zero.
    float dirX = 1.0f, dirY = 0.0f;
    const float lengthSq = viewPosition.x * viewPosition.x + viewPosition.y * viewPosition.y;
    if (lengthSq > 0.00001f)
    {
        const float length = std::sqrt(lengthSq);
        dirX = viewPosition.x / length;
        dirY = viewPosition.y / length;
    }
    float I = intensity;
    if (flare.m_UseFog)
        I *= 1.0f - fogAmount;

    for (const FlareElement& element : flare.m_Elements)
    {
        const FlareTexRect rect = ComputeFlareTexRect(flare.m_TextureLayout, element.imageIndex, hx, hy);
        const float zoom = element.zoom ? I * 0.01f : 0.01f;
        // Scaling by depth cancels the perspective division, so an element keeps its size on
        // screen however far the source is. Size 10 at z = -20 without zoom gives s = -2; with
        // zoom, the intensity scales it too.
        const float s = element.size * viewPosition.z * zoom;
        float A = s, B = s;
        // Turns the quad so that a diagonal lies along the line from the view centre to the
        // source. A corner of the unturned quad is about 1.4 times s from its centre, so that
        // factor keeps the size. Direction (1, 0) gives A = 0 and B = rs: corners left, below,
        // right and above for a positive s.
        if (element.rotate)
        {
            const float rs = s * 1.4f;
            A = dirY * rs;
            B = dirX * rs;
        }
        // Position 0 is at the source, 1 at the view centre, and beyond 1 on the opposite side:
        // with the source at x = 4, position 0.5 lands at 2 and 1.5 at -2.
        const float t = element.position;
        const float cx = (1.0f - t) * viewPosition.x;
        const float cy = (1.0f - t) * viewPosition.y;
        const float z = viewPosition.z;
        ColorRGBAf c;
        // The fade flag matters only with the light's colour; an element in its own colour is
        // scaled by the intensity either way.
        if (!element.useLightColor)
            c = ScaleColor(element.color, I);
        else
        {
            c = ColorRGBAf(element.color.r * lightColor.r, element.color.g * lightColor.g,
                           element.color.b * lightColor.b, element.color.a * lightColor.a);
            if (element.fade)
                c = ScaleColor(c, I);
        }
        // A negative z makes s negative, which puts the first corner of an unturned quad at the
        // upper right; the texture coordinates are assigned to match, with v flipped.
        const ColorRGBA32 color(c);
        *out++ = {Vector3f(cx - B, cy - A, z), color, rect.uRight, 1.0f - rect.vTop};
        *out++ = {Vector3f(cx + A, cy - B, z), color, rect.uLeft, 1.0f - rect.vTop};
        *out++ = {Vector3f(cx + B, cy + A, z), color, rect.uLeft, 1.0f - rect.vBottom};
        *out++ = {Vector3f(cx - A, cy + B, z), color, rect.uRight, 1.0f - rect.vBottom};
    }
}

FlareManager& FlareManager::Get()
{
    // Created on first use, also after Cleanup; the new manager then starts with no slots and no
    // cameras, so earlier handles mean nothing to it.
    if (!gFlareManager)
        gFlareManager = std::make_unique<FlareManager>();
    return *gFlareManager;
}

void FlareManager::Cleanup()
{
    gFlareManager.reset();
}

void FlareManager::AddCamera(const Camera* camera)
{
    // One zero per existing slot keeps the indices aligned; adding a camera again restarts its
    // fades from dark.
    m_Brightness[camera] = std::vector<float>(m_Slots.size(), 0.0f);
}

void FlareManager::RemoveCamera(const Camera* camera)
{
    m_Brightness.erase(camera);
}

int FlareManager::AddFlare()
{
    // Reuses the first free slot before growing. Its brightness is cleared for each camera, so
    // that the new flare does not start with the glow of the one before.
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (!m_Slots[i].used)
        {
            m_Slots[i].used = true;
            for (auto& entry : m_Brightness)
                entry.second[i] = 0.0f;
            return int(i);
        }
    m_Slots.push_back(FlareSlot());
    for (auto& entry : m_Brightness)
        entry.second.push_back(0.0f);
    return int(m_Slots.size()) - 1;
}

void FlareManager::UpdateFlare(int handle, SInt32 flare, const Vector3f& position, bool infinite, float strength,
                               const ColorRGBAf& color, float fadeSpeed, std::uint32_t layerMask,
                               std::uint32_t ignoreMask)
{
    // A handle out of range, such as -1 for no flare, is ignored.
    if (handle < 0 || size_t(handle) >= m_Slots.size())
        return;
    FlareSlot& slot = m_Slots[size_t(handle)];
    slot.flare = flare;
    slot.position = position;
    slot.infinite = infinite;
    slot.strength = strength;
    slot.color = color;
    slot.fadeSpeed = fadeSpeed;
    slot.layerMask = layerMask;
    slot.ignoreMask = ignoreMask;
}

void FlareManager::DeleteFlare(int handle)
{
    // The slot is only marked free, never erased, because handles are indices and removing an
    // entry would shift the later ones.
    if (handle >= 0 && size_t(handle) < m_Slots.size())
        m_Slots[size_t(handle)].used = false;
}

const std::vector<float>* FlareManager::GetBrightness(const Camera* camera) const
{
    auto it = m_Brightness.find(camera);
    // The pointer leads into the map, so it is valid only until the camera is removed or the
    // manager destroyed.
    return it == m_Brightness.end() ? nullptr : &it->second;
}

void FlareManager::UpdateVisibility(const Camera& camera)
{
    auto it = m_Brightness.find(&camera);
    if (it == m_Brightness.end() || m_Slots.empty())
        return;
    std::vector<float>& brightness = it->second;
    float dt = 1.0f;
    if (Services().getDeltaTime != nullptr)
    {
        const float frameDelta = Services().getDeltaTime();
        if (frameDelta >= 0.0f)
            dt = frameDelta;
    }
    const Vector3f eye = camera.GetPosition();
    for (size_t i = 0; i < m_Slots.size() && i < brightness.size(); ++i)
    {
        const FlareSlot& slot = m_Slots[i];
        // A new slot has both masks full and is passed over here until UpdateFlare sets them. A
        // skipped slot keeps its brightness unchanged.
        if (!slot.used || (slot.layerMask & ~slot.ignoreMask) == 0)
            continue;
        // Fading out takes twice as long as fading in. At speed 3 and a delta of 0.1 the steps are
        // 0.3 and 0.15: four updates to full, seven back to dark. With a delta of 1 the steps
        // exceed the range and the clamps below make the change immediate.
        const float fadeIn = slot.fadeSpeed * dt;
        const float fadeOut = fadeIn * 0.5f;
        bool onScreen;
        if (slot.infinite)
            onScreen = InsideViewport(camera.WorldToViewportPoint(eye + slot.position));
        else
        {
            const Vector3f vp = camera.WorldToViewportPoint(slot.position);
            onScreen = vp.z < camera.GetFar() && InsideViewport(vp);
        }
        float v = 0.0f;
        if (onScreen)
        {
            v = 1.0f;
            if (Services().raycast != nullptr)
            {
                Vector3f direction;
                float length;
                if (slot.infinite)
                {
                    direction = -slot.position;
                    length = kInfiniteRayLength;
                }
                else
                {
                    // The ray ends at the source, so things behind it do not hide it; a source
                    // exactly at the eye gets a zero direction instead of a division by zero.
                    const Vector3f toSource = slot.position - eye;
                    length = Magnitude(toSource);
                    direction = length > 0.0f ? toSource / length : Vector3f(0, 0, 0);
                }
                if (Services().raycast(eye, direction, length, ~slot.ignoreMask))
                    v = 0.0f;
            }
        }
        float& b = brightness[i];
        if (v > b)
            b = std::min(b + fadeIn, 1.0f);
        else if (v < b)
            b = std::max(b - fadeOut, 0.0f);
    }
}

void FlareManager::RenderFlares(const Camera& camera, GfxDevice& device)
{
    Material* material = gFlareMaterial.Get();
    if (material == nullptr)
        return;
    // Each call advances the fades by one step, before the brightness is read.
    UpdateVisibility(camera);
    auto it = m_Brightness.find(&camera);
    if (it == m_Brightness.end())
        return;
    const std::vector<float>& brightness = it->second;

    // The vertices are written in view space already, so the view matrix becomes identity for the
    // draws. The exits above come before this change and the loop only skips slots, so the restore
    // at the end is always reached.
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    const float nearClip = camera.GetNear();
    const Texture* lastTexture = nullptr;
    const ChannelAssigns* channels = nullptr;
    // Position, colour and first texture coordinate.
    constexpr std::uint32_t kFlareChannels = 0x0D;
    for (size_t i = 0; i < m_Slots.size() && i < brightness.size(); ++i)
    {
        const FlareSlot& slot = m_Slots[i];
        if (!slot.used || !(brightness[i] > 0.0f))
            continue;
        Flare* flare = PPtr<Flare>(slot.flare);
        Texture* texture = flare != nullptr ? static_cast<Texture*>(flare->m_FlareTexture) : nullptr;
        if (texture == nullptr || flare->m_Elements.empty())
            continue;
        // An infinite source has only a direction; it is placed at twice the near distance along
        // it. With a near plane of 0.3 and a unit vector, that is 0.6 from the eye.
        const Vector3f viewPosition = slot.infinite ? -worldToCamera.MultiplyVector3(slot.position * (2.0f * nearClip))
                                                    : worldToCamera.MultiplyPoint3(slot.position);
        // The texture must be set before the pass is applied for the pass to pick it up.
        // Successive flares with one texture share the set-up, and if the pass failed, they are
        // skipped with it.
        if (texture != lastTexture)
        {
            if (Prismal::PropertySheet* sheet = Prismal::GetGlobalProperties())
                sheet->SetTexture(m_FlareTextureName.index, texture);
            channels = material->SetPass(0, 0);
            lastTexture = texture;
        }
        if (channels == nullptr)
            continue;
        DynamicVBO& vbo = device.GetDynamicVBO();
        void* vertices = nullptr;
        // Must match the four vertices per element that WriteFlareVertices writes: three elements
        // need 12. If no chunk is to be had, only this flare is left out.
        const std::uint32_t vertexCount = std::uint32_t(flare->m_Elements.size() * 4);
        if (!vbo.GetChunk(kFlareChannels, vertexCount, 0, kDrawQuads, &vertices, nullptr))
            continue;
        const RenderSettings* settings = GetRenderSettingsPtr();
        const float fog = settings != nullptr ? settings->CalcFogFactor(viewPosition.z) : 0.0f;
        WriteFlareVertices(*flare, viewPosition, brightness[i] * slot.strength, slot.color, fog,
                           static_cast<FlareVertex*>(vertices));
        vbo.ReleaseChunk(vertexCount, 0);
        vbo.DrawChunk(*channels);
    }
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

FlareLayer::FlareLayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

void FlareLayer::AddToManager()
{
    // Without a game object or a camera on it, nothing is registered and the layer has no effect.
    GameObject* gameObject = GetGameObject();
    if (Component* camera = gameObject != nullptr ? gameObject->QueryComponentExact(Camera::kClassID) : nullptr)
        FlareManager::Get().AddCamera(static_cast<Camera*>(camera));
}

void FlareLayer::RemoveFromManager()
{
    GameObject* gameObject = GetGameObject();
    if (Component* camera = gameObject != nullptr ? gameObject->QueryComponentExact(Camera::kClassID) : nullptr)
        FlareManager::Get().RemoveCamera(static_cast<Camera*>(camera));
}

void FlareLayer::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &FlareLayer::RegisterClass, nullptr, nullptr, nullptr);
}
