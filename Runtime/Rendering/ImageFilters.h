#pragma once

#include "Runtime/graphics/device/GfxDeviceTypes.h"

#include <cstdint>
#include <vector>

class Behaviour;
class Component;
class GfxDevice;
class Material;
class RenderTexture;
class Texture;

// Runs one filter: the behaviour, the picture rendered so far, and the
// texture to write the processed picture into (null: the back buffer).
using ImageFilterCallback = void (*)(Behaviour& behaviour, RenderTexture* source, RenderTexture* destination);

// A behaviour on a camera's game object that processes the camera's picture.
struct ImageFilter
{
    Behaviour* behaviour = nullptr;
    ImageFilterCallback callback = nullptr;
    // It hands on a low dynamic range picture: the textures after it are LDR.
    bool transformsToLDR = false;
    // It runs after the opaque queues instead of at the end of the frame.
    bool opaque = false;
};

// A camera's image filters and the textures the camera renders through while
// it has some: the first texture (with a depth buffer) takes the scene, the
// second the opaque filters' result, and the final texture is whichever holds
// the picture after the latest filter step. The first and second textures are
// taken from the temporary pool when the camera sets up and given back at the
// end of its frame. Main thread only.
class ImageFilters
{
public:
    ImageFilters() = default;
    ~ImageFilters();
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    // Into the opaque or the final list, after every filter whose behaviour
    // comes at or before it among the game object's components.
    void AddImageFilter(const ImageFilter& filter);
    // Every entry of the behaviour with that callback, from both lists.
    void RemoveImageFilter(const Behaviour* behaviour, ImageFilterCallback callback);
    bool IsEmpty() const { return m_OpaqueFilters.empty() && m_FinalFilters.empty(); }
    const std::vector<ImageFilter>& GetOpaqueFilters() const { return m_OpaqueFilters; }
    const std::vector<ImageFilter>& GetFinalFilters() const { return m_FinalFilters; }

    // Takes the frame's textures when there are filters or the camera wants
    // a texture: camera sized, in HDR when asked, with the samples given.
    void Prepare(bool wantsTexture, bool hdr, int antiAliasing);
    RenderTexture* GetFirstTexture() const { return m_FirstTexture; }
    RenderTexture* GetFinalTexture() const { return m_FinalTexture; }
    // The texture the filters of the end of the frame read from.
    RenderTexture* GetSourceTexture(bool wantsTexture, bool backBuffer) const;
    // Runs the opaque filters (after the opaque queues) or the final ones
    // into the target, through the temporary textures in turn.
    void DoRender(RenderTexture* targetTexture, bool wantsTexture, bool afterOpaque, bool backBuffer, bool hdr);

    // A full-screen quad with the material: every pass in order for pass -1,
    // else that pass; the source becomes the material's "_MainTex". With
    // setTarget (or while an anti-aliased texture is active) the destination
    // is bound first; null is the back buffer.
    static void Blit(Texture* source, RenderTexture* destination, Material* material, int pass, bool setTarget);
    // Blit with the built-in copy shader; without setTarget it draws into
    // whatever target is bound.
    static void BlitCopy(Texture* source, RenderTexture* destination, bool setTarget = true);

    // A new LDR texture in place of the given one (given back to the pool);
    // null for null.
    RenderTexture* ReplaceWithLDRTexture(RenderTexture* texture, bool linear);
    // Gives the texture back to the pool and forgets it, here and in the reference.
    void ReleaseTexture(RenderTexture*& texture);

private:
    void ReleaseFrameTextures();

    std::vector<ImageFilter> m_OpaqueFilters;
    std::vector<ImageFilter> m_FinalFilters;
    RenderTexture* m_FirstTexture = nullptr;
    RenderTexture* m_SecondTexture = nullptr;
    RenderTexture* m_FinalTexture = nullptr;
};

// The component's position among its game object's components; -1 when it
// is not among them.
int GetComponentIndex(const Component& component);

// A camera-sized texture of the temporary pool for a filter step: with a
// 24-bit depth buffer or none, the device's HDR or default format, sRGB when
// the colour space is linear and the texture is not HDR.
RenderTexture* GetTemporaryFilterTexture(bool depth, bool hdr, bool linear, int antiAliasing);

// The surfaces a blit into the texture binds: its own (made when missing),
// or the blit source's depth while a filter step draws into a destination of
// the source's size; the back buffer's for null.
void GetBlitSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth);
// Binds those surfaces with the activation flags and sets sRGB writes for the texture.
void SetBlitRenderTarget(RenderTexture* texture, uint32_t flags);
// One full-screen quad over (0, 0)-(1, 1) at z 0.1, sampling up to (maxU, maxV).
void DrawBlitQuad(GfxDevice& device, bool flipVertically, float maxU, float maxV);
