// A camera's image filters: their order, the temporary textures the picture
// goes through from filter to filter, and the full-screen blits they and the
// render loops draw with.
#include "Runtime/Rendering/ImageFilters.h"

#include "Runtime/Rendering/InternalResources.h"
#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/Rendering/DeviceMatricesState.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/RenderSurface.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"

#include <algorithm>

namespace
{
// Blit gives its full-screen projection the depth limits -1 and 100, so the quad has to stay
// between them.
constexpr float kBlitDepth = 0.1f;

// The blit state a filter run sets for the blits its filters make, saved and
// put back around the run. Main thread.
struct BlitState
{
    // Filter steps draw into a destination with the run source's depth.
    bool useSourceDepth = false;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
};
BlitState gBlitState;

// Filter textures have the camera's size, which need not be a power of two, so having render
// textures at all is not enough.
bool CanUseImageFilters()
{
    return RenderTexture::IsEnabled() && GetGraphicsCaps().npotRenderTextureSupport >= 1;
}

InternalMaterial& BlitCopyMaterial()
{
    static InternalMaterial material("Hidden/BlitCopy", "Internal-BlitCopy.shader");
    return material;
}
} // namespace

ImageFilters::~ImageFilters()
{
    // A camera destroyed between Prepare and its final run still holds pooled textures, which go
    // back here.
    ReleaseFrameTextures();
}

int GetComponentIndex(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr)
        return -1;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentAtIndex(i) == &component)
            return i;
    }
    return -1;
}

void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    std::vector<ImageFilter>& list = filter.opaque ? m_OpaqueFilters : m_FinalFilters;
    const int index = filter.behaviour != nullptr ? GetComponentIndex(*filter.behaviour) : -1;
    auto position = list.begin();
    // The search runs from the back to the last entry whose behaviour sits at or before the new
    // one, so equal indices keep the order of adding. With behaviours at 1, 3 and 3, a new 3 goes
    // to the end, a new 2 between 1 and the first 3, and a new 0 to the front. Indices are looked
    // up only while adding; the list is not sorted again later.
    for (auto it = list.end(); it != list.begin();)
    {
        --it;
        if (it->behaviour != nullptr && GetComponentIndex(*it->behaviour) <= index)
        {
            position = it + 1;
            break;
        }
    }
    list.insert(position, filter);
}

void ImageFilters::RemoveImageFilter(const Behaviour* behaviour, ImageFilterCallback callback)
{
    const auto matches = [&](const ImageFilter& f) { return f.behaviour == behaviour && f.callback == callback; };
    std::erase_if(m_OpaqueFilters, matches);
    std::erase_if(m_FinalFilters, matches);
}

RenderTexture* GetTemporaryFilterTexture(bool depth, bool hdr, bool linear, int antiAliasing)
{
    RenderTextureTempPool* pool = GetRenderTextureTempPool();
    if (pool == nullptr || !IsGfxDevice())
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    const int format = int(hdr ? device.GetDefaultHDRRTFormat() : device.GetDefaultRTFormat());
    // Only a non-HDR texture in linear colour space is converted to sRGB; an HDR one stores linear
    // values as they are.
    const int readWrite = linear && !hdr ? kRTReadWriteSRGB : kRTReadWriteLinear;
    RenderTexture* texture = pool->GetTempBuffer(-1, -1, depth ? kDepthFormat24 : kDepthFormatNone, format, 0,
                                                 readWrite, antiAliasing);
    // Blit flips the picture by this sign, so a texture from the pool must not keep whatever its
    // last user set.
    if (texture != nullptr)
        texture->SetVerticalTexelSizeSign(true);
    return texture;
}

void ImageFilters::ReleaseFrameTextures()
{
    // The final texture is only a borrowed pointer, so it is cleared before the texture it names
    // goes back to the pool.
    if (m_FinalTexture == m_FirstTexture || m_FinalTexture == m_SecondTexture)
        m_FinalTexture = nullptr;
    ReleaseTempRenderTexture(m_FirstTexture);
    ReleaseTempRenderTexture(m_SecondTexture);
    m_FirstTexture = nullptr;
    m_SecondTexture = nullptr;
}

void ImageFilters::Prepare(bool wantsTexture, bool hdr, int antiAliasing)
{
    if (IsEmpty() && !wantsTexture)
        return;
    if (!CanUseImageFilters())
    {
        static bool logged = false;
        if (!logged)
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        logged = true;
        return;
    }
    // A frame that never reached its end would otherwise keep its textures.
    ReleaseFrameTextures();
    const bool linear = IsLinearColorSpace();
    // One opaque filter that hands on LDR is enough to make the second texture LDR: with hdr set,
    // the first texture is then HDR and the second is not.
    const bool opaqueToLDR = std::any_of(m_OpaqueFilters.begin(), m_OpaqueFilters.end(),
                                         [](const ImageFilter& f) { return f.transformsToLDR; });
    m_FirstTexture = GetTemporaryFilterTexture(true, hdr, linear, antiAliasing);
    m_SecondTexture = GetTemporaryFilterTexture(false, hdr && !opaqueToLDR, linear, antiAliasing);
}

RenderTexture* ImageFilters::GetSourceTexture(bool wantsTexture, bool backBuffer) const
{
    // This must agree with the destination DoRender picks for the opaque run. With opaque and
    // final filters, no wanted texture and backBuffer false, the opaque run writes the second
    // texture and the final run reads it. Without opaque filters nothing has filled the second
    // texture, so the first is read.
    if (!m_OpaqueFilters.empty() && (!m_FinalFilters.empty() || wantsTexture) && (wantsTexture || !backBuffer))
        return m_SecondTexture;
    return m_FirstTexture;
}

RenderTexture* ImageFilters::ReplaceWithLDRTexture(RenderTexture* texture, bool linear)
{
    if (texture == nullptr)
        return nullptr;
    // The new texture is taken while the old one is still held, so the two differ. If none can be
    // had, the old one is given back all the same and the result is null.
    RenderTexture* replacement = GetTemporaryFilterTexture(false, false, linear, 1);
    ReleaseTempRenderTexture(texture);
    if (texture == m_FirstTexture)
        m_FirstTexture = replacement;
    if (texture == m_SecondTexture)
        m_SecondTexture = replacement;
    return replacement;
}

void ImageFilters::ReleaseTexture(RenderTexture*& texture)
{
    ReleaseTempRenderTexture(texture);
    // A member still naming the texture would make ReleaseFrameTextures give it back a second
    // time.
    if (texture == m_FirstTexture)
        m_FirstTexture = nullptr;
    if (texture == m_SecondTexture)
        m_SecondTexture = nullptr;
    texture = nullptr;
}

void ImageFilters::DoRender(RenderTexture* targetTexture, bool wantsTexture, bool afterOpaque, bool backBuffer,
                            bool hdr)
{
    if (!CanUseImageFilters() || !IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    const bool linear = IsLinearColorSpace();
    bool hdrState = hdr;
    m_FinalTexture = RenderTexture::GetActive();

    RenderTexture* source;
    RenderTexture* destination;
    if (afterOpaque)
    {
        source = m_FirstTexture;
        // The opaque run goes straight to the target only when no texture is wanted and either no
        // final filter follows or backBuffer is set; otherwise its result waits in the second
        // texture.
        destination = (m_FinalFilters.empty() || backBuffer) && !wantsTexture ? targetTexture : m_SecondTexture;
    }
    else
    {
        source = GetSourceTexture(wantsTexture, backBuffer);
        destination = targetTexture;
    }

    // If a filter's callback leads to another run, that inner run puts this run's source and
    // destination back when it ends.
    const BlitState saved = gBlitState;
    gBlitState.useSourceDepth = false;
    gBlitState.source = source;
    gBlitState.destination = destination;

    // A script may remove filters (or destroy their behaviours) while the run
    // goes on: the run works from a copy and skips filters no longer listed.
    const std::vector<ImageFilter> filters = afterOpaque ? m_OpaqueFilters : m_FinalFilters;
    const std::vector<ImageFilter>& live = afterOpaque ? m_OpaqueFilters : m_FinalFilters;
    RenderTexture* spare = nullptr;
    // The textures this run takes from the pool, given back at its end.
    std::vector<RenderTexture*> taken;
    // Needed before a texture goes back to the pool in mid-run, or the loop at the end would
    // release it again.
    const auto forget = [&](RenderTexture* texture) { std::erase(taken, texture); };
    for (size_t i = 0; i < filters.size(); ++i)
    {
        const ImageFilter& filter = filters[i];
        RenderTexture* stepDestination = destination;
        if (i + 1 < filters.size())
        {
            // The last filter is left out because it writes into the run's destination, which the
            // run may not swap for another texture.
            if (filter.transformsToLDR && hdrState)
            {
                forget(spare);
                spare = ReplaceWithLDRTexture(spare, linear);
                if (spare != nullptr)
                    taken.push_back(spare);
                hdrState = false;
            }
            if (spare == nullptr)
            {
                spare = GetTemporaryFilterTexture(false, hdrState, linear, 1);
                if (spare != nullptr)
                    taken.push_back(spare);
            }
            stepDestination = spare;
        }

        // The flag stays set through the callback, so the filter's own blits into the destination
        // bind the same surfaces that are looked up here.
        gBlitState.useSourceDepth = true;
        RenderSurfaceHandle color = nullptr;
        RenderSurfaceHandle depth = nullptr;
        GetBlitSurfaces(stepDestination, color, depth);
        // The step is expected to draw the whole picture, so the old colour need not be kept; the
        // back buffer is exempt.
        if (color != nullptr && !color->backBuffer)
            device.DiscardContents(color);
        const RenderSurfaceHandle sourceDepth = source != nullptr ? source->GetDepthSurfaceHandle() : nullptr;
        if (depth != nullptr && depth != sourceDepth && !depth->backBuffer)
            device.DiscardContents(depth);

        // The live list is searched anew at each step, since an earlier callback may have changed
        // it. Only pointers are compared, so a behaviour that was removed and destroyed is not
        // touched. The copy below keeps the chain whole: if A removes B in a run of A and B, B's
        // step still carries A's result to the destination.
        const bool listed = std::any_of(live.begin(), live.end(), [&](const ImageFilter& f)
                                        { return f.behaviour == filter.behaviour && f.callback == filter.callback; });
        if (listed && filter.behaviour != nullptr && filter.callback != nullptr)
            filter.callback(*filter.behaviour, source, stepDestination);
        else
            BlitCopy(source, stepDestination);

        gBlitState.useSourceDepth = false;
        // An HDR source cannot serve as the next spare once the chain is LDR. With hdr set and
        // three filters of which the first hands on LDR, that one draws the first texture into a
        // new LDR texture, the first texture is released here, and the second filter takes another
        // LDR texture because the spare is null.
        if (hdr && filter.transformsToLDR && !hdrState)
        {
            forget(source);
            ReleaseTexture(source);
        }
        if (source != nullptr)
            source->SetVerticalTexelSizeSign(true);

        // The texture just read becomes the next step's spare, so one extra texture serves a chain
        // of any length. With filters A, B and C that keep the range, A draws source S into X, B
        // draws X back into S, and C draws S into the destination.
        RenderTexture* previous = source;
        source = stepDestination;
        spare = previous;
    }

    if (afterOpaque || !wantsTexture || !filters.empty())
    {
        if (!filters.empty())
            m_FinalTexture = destination;
    }
    else
    {
        // No final filter ran, yet the picture is wanted in a texture, so it has to be copied
        // there.
        BlitCopy(source, destination);
        m_FinalTexture = destination;
    }

    for (RenderTexture* texture : taken)
    {
        if (texture != destination)
            ReleaseTempRenderTexture(texture);
    }
    if (!afterOpaque)
    {
        if (m_FinalTexture == m_SecondTexture)
            m_FinalTexture = nullptr;
        ReleaseFrameTextures();
    }

    // The last SetBlitRenderTarget may have left sRGB writes on, which would alter the colours of
    // later draws.
    device.SetSRGBWrite(false);
    gBlitState = saved;
}

void GetBlitSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth)
{
    if (texture == nullptr)
    {
        GfxDevice& device = GetGfxDevice();
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        return;
    }
    if (!texture->IsCreated())
        texture->Create();
    // The depth is borrowed from the source of the whole run, not of the current step, and only at
    // equal size, as it is bound together with the destination's colour surface.
    RenderTexture* source = gBlitState.source;
    if (gBlitState.useSourceDepth && texture == gBlitState.destination && source != nullptr &&
        source->GetWidth() == texture->GetWidth() && source->GetHeight() == texture->GetHeight())
    {
        if (!source->IsCreated())
            source->Create();
        color = texture->GetColorSurfaceHandle();
        depth = source->GetDepthSurfaceHandle();
        return;
    }
    color = texture->GetColorSurfaceHandle();
    depth = texture->GetDepthSurfaceHandle();
}

void SetBlitRenderTarget(RenderTexture* texture, uint32_t flags)
{
    RenderSurfaceHandle color = nullptr;
    RenderSurfaceHandle depth = nullptr;
    GetBlitSurfaces(texture, color, depth);
    RenderTexture::SetActiveTargets(1, &color, depth, texture, 0, -1, flags);
    // In linear colour space the back buffer counts as sRGB, while a texture must have been made
    // so; in gamma space nothing is converted.
    const bool sRGB = IsLinearColorSpace() && (texture == nullptr || texture->GetSRGBReadWrite());
    GetGfxDevice().SetSRGBWrite(sRGB);
}

void DrawBlitQuad(GfxDevice& device, bool flipVertically, float maxU, float maxV)
{
    // With maxV 1, the lower edge samples v 0 and the upper edge v 1; flipped, they sample 1 and
    // 0.
    const float bottom = flipVertically ? maxV : 0.0f;
    const float top = flipVertically ? 0.0f : maxV;
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateTexCoordAll(0.0f, bottom, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, kBlitDepth);
    device.ImmediateTexCoordAll(0.0f, top, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, kBlitDepth);
    device.ImmediateTexCoordAll(maxU, top, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, kBlitDepth);
    device.ImmediateTexCoordAll(maxU, bottom, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, kBlitDepth);
    device.ImmediateEnd();
}

void ImageFilters::Blit(Texture* source, RenderTexture* destination, Material* material, int pass,
                        bool setTarget)
{
    if (!IsGfxDevice() || material == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    // A blit may come outside a frame. Only a frame begun here is ended here, so a caller's open
    // frame stays open.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();

    RenderTexture* active = RenderTexture::GetActive();
    // An active anti-aliased target causes a rebind with the resolve flag even when setTarget is
    // false, so the destination passed in matters then too.
    const bool antiAliased = active != nullptr && active->GetAntiAliasing() > 1;
    if (antiAliased || setTarget)
        SetBlitRenderTarget(destination, antiAliased ? uint32_t(kRTActivateForceResolve) : 0u);

    bool flip = false;
    if (source != nullptr)
    {
        const int mainTex = Prismal::FastPropertyName("_MainTex").index;
        if (material->HasProperty(mainTex))
            material->SetTexture(mainTex, source);
        flip = source->GetTexelSizeY() < 0.0f;
    }

    // The quad's projection replaces the caller's matrices, and each branch below, the invalid
    // pass included, goes on to the restore.
    DeviceMatricesState matrices;
    DeviceMatricesState::Save(matrices, device);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false, device);
    const int passCount = material->GetPassCount();
    // With three passes, -1 draws 0, 1 and 2 in turn and 2 draws only the last, while 3 or -2
    // draws nothing and logs the error.
    if (pass == -1)
    {
        for (int p = 0; p < passCount; ++p)
        {
            material->SetPass(p, 0);
            DrawBlitQuad(device, flip, 1.0f, 1.0f);
        }
    }
    else if (pass >= 0 && pass < passCount)
    {
        material->SetPass(pass, 0);
        DrawBlitQuad(device, flip, 1.0f, 1.0f);
    }
    else
        ErrorString("Invalid pass number for Graphics.Blit");
    DeviceMatricesState::Restore(matrices);

    if (beganFrame)
        device.EndFrame();
}

void ImageFilters::BlitCopy(Texture* source, RenderTexture* destination, bool setTarget)
{
    Blit(source, destination, BlitCopyMaterial().Get(), -1, setTarget);
}
