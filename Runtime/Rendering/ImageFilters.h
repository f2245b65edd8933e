#pragma once

#include <memory>

class Camera;
class RenderTexture;

// A camera's "OnRenderImage" filters and the textures they render through,
// as the camera's render sequence and the render loop reach them. The
// filters themselves come with the image-filter module, which installs the
// factory; until then no camera has any and every call point below sees an
// empty list (a null list). Main thread.
class ImageFilters
{
public:
    virtual ~ImageFilters() = default;

    virtual bool IsEmpty() const = 0;
    // Readies the textures for this frame: whether the camera wants one of
    // its own, in HDR, and with how many samples.
    virtual void Prepare(bool wantsTexture, bool hdr, int antiAliasing) = 0;
    // The texture the first filter reads, and the one the last filter writes.
    virtual RenderTexture* GetFirstTexture() const = 0;
    virtual RenderTexture* GetFinalTexture() const = 0;
    // The texture the filters read from, for a camera that draws straight
    // into the back buffer or not.
    virtual RenderTexture* GetSourceTexture(bool wantsTexture, bool backBuffer) const = 0;
    virtual void BlitCopy(RenderTexture* source, RenderTexture* destination) = 0;
    // Runs the filters of one point into the target.
    virtual void DoRender(RenderTexture* target, bool wantsTexture, bool afterOpaque, bool intoBackBuffer,
                          bool hdr) = 0;
};

// Makes a camera's filter list when its render loop is made; null (the
// default, or a null answer) leaves the camera without one.
using ImageFiltersFactory = std::unique_ptr<ImageFilters> (*)(Camera& camera);
ImageFiltersFactory SetImageFiltersFactory(ImageFiltersFactory factory);
std::unique_ptr<ImageFilters> CreateImageFilters(Camera& camera);
