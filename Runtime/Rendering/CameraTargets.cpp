// Where a camera draws: its target texture, its explicit target buffers or
// the device's back buffer, and binding them for a frame.
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/RenderSurface.h"

#include <algorithm>

namespace
{
constexpr int kMaxTargetColorBuffers = 4;
} // namespace

// Stores a new target and, for a camera the manager knows, enters it again. The array behind
// colors must hold at least as many entries as the clamped count.
void Camera::SetTargetBuffers(RenderTexture* texture, int count, const RenderSurfaceHandle* colors,
                              RenderSurfaceHandle depth, RenderTexture* buffersTexture)
{
    // The limit protects the fixed array of 4 in SetActiveRenderTargets, which is filled by this
    // count; it must come before the comparison and the copy.
    count = std::clamp(count, 0, kMaxTargetColorBuffers);
    const bool sameTexture = texture == static_cast<RenderTexture*>(m_TargetTexture);
    const bool sameBuffers = count == m_TargetColorBufferCount && depth == m_TargetDepthBuffer &&
                             std::equal(colors, colors + count, m_TargetColorBuffers);
    // With the same texture the buffers aren't compared, as the texture decides. Without a
    // texture, null equals null on every call, so the buffers have to match as well.
    if (sameTexture && (texture != nullptr || sameBuffers))
        return;

    RenderManager* manager = GetRenderManagerPtr();
    // Both facts are read before the members and the manager's lists change, since afterwards they
    // could no longer be told.
    const bool wasCurrent = manager != nullptr && manager->GetCurrentCamera() == this;
    const bool hadNoTarget = static_cast<RenderTexture*>(m_TargetTexture) == nullptr && m_TargetBuffersTexture == nullptr;

    m_TargetTexture = texture;
    // Slots beyond the new count are emptied, so that no handle of an earlier target stays behind.
    std::fill(std::begin(m_TargetColorBuffers), std::end(m_TargetColorBuffers), nullptr);
    std::copy(colors, colors + count, m_TargetColorBuffers);
    m_TargetColorBufferCount = count;
    m_TargetDepthBuffer = depth;
    m_TargetBuffersTexture = buffersTexture;

    // A camera that isn't in the manager's lists just keeps its new target.
    if (manager == nullptr || !manager->HasCamera(this))
        return;
    // A camera with a target is a texture camera: it may change lists.
    manager->RemoveCamera(this);
    manager->AddCamera(this);
    const bool hasTarget = texture != nullptr || buffersTexture != nullptr;
    // Entering the lists again may cost the camera its place as current one; it is given back when
    // the camera has just gained its first target.
    if (wasCurrent && hadNoTarget && hasTarget)
        manager->SetCurrentCamera(this);
}

void Camera::SetTargetBuffersFromTexture(RenderTexture* texture)
{
    // Without a texture the buffers are the back buffer of the moment (null).
    RenderSurfaceHandle color = texture != nullptr ? texture->GetColorSurfaceHandle() : nullptr;
    RenderSurfaceHandle depth = texture != nullptr ? texture->GetDepthSurfaceHandle() : nullptr;
    SetTargetBuffers(texture, 1, &color, depth, nullptr);
}

// Binds the current target and returns its first colour surface, which SetupRender uses to pick
// the viewport. Null means there is no device.
RenderSurfaceHandle Camera::SetActiveRenderTargets()
{
    if (!IsGfxDevice())
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    if (m_CurrentTargetTexture != nullptr)
    {
        // The face matters for cube maps only; -1 stands for none.
        const int face = m_CurrentTargetTexture->GetDimension() == kRenderTextureDimensionCube ? m_CubeFace : -1;
        RenderTexture::SetActive(m_CurrentTargetTexture, 0, face, 0);
        return m_CurrentTargetTexture->GetColorSurfaceHandle();
    }
    // Makes the texture behind the explicit buffers, if there is one, the current target, so that
    // GetCameraTargetRect can take its size from it.
    m_CurrentTargetTexture = m_TargetBuffersTexture;
    RenderSurfaceHandle colors[kMaxTargetColorBuffers];
    // At least one colour buffer is bound: a count of 0 becomes 1, and the empty first slot then
    // resolves to the back buffer.
    const int count = std::max(m_TargetColorBufferCount, 1);
    for (int i = 0; i < count; ++i)
        colors[i] = m_TargetColorBuffers[i] != nullptr ? m_TargetColorBuffers[i] : device.GetBackBufferColorSurface();
    RenderSurfaceHandle depth = m_TargetDepthBuffer != nullptr ? m_TargetDepthBuffer : device.GetBackBufferDepthSurface();
    RenderTexture::SetActiveTargets(count, colors, depth, m_TargetBuffersTexture, 0, -1, 0);
    return colors[0];
}

// On its own target, or with none current, the camera covers its pixel rectangle. Any other
// texture is used in full from the corner: one of 640 by 360 gives (0, 0, 640, 360), wherever the
// camera sits on the final target.
Rectf Camera::GetCameraTargetRect() const
{
    const RenderTexture* current = m_CurrentTargetTexture;
    if (current == nullptr || current == static_cast<RenderTexture*>(m_TargetTexture))
        return GetPixelRect(false);
    return Rectf(0.0f, 0.0f, float(current->GetWidth()), float(current->GetHeight()));
}
