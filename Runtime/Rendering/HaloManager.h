#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>
#include <vector>

class GfxDevice;

struct HaloEntry
{
    Vector3f position{0, 0, 0};
    ColorRGBA32 color{0, 0, 0, 255};
    float size = 1.0f;
    int handle = 0;
    std::uint32_t layers = 1;
};

// One vertex of a halo fan: view-space position, colour, texture coordinate.
struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(HaloVertex) == 24, "halo vertices are 24 bytes: position, colour, uv");

constexpr int kHaloVerticesPerHalo = 21;
constexpr int kMaxHalosDrawn = 3120;

// The halos of the lights that draw one, in handle order, drawn for a camera
// as one batch of camera-facing fans after the opaque geometry. Handle 0
// means "no halo" to a light. Main thread only.
class HaloManager
{
public:
    int AddHalo();
    void UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, std::uint32_t layers);
    void DeleteHalo(int handle);
    const std::vector<HaloEntry>& GetHalos() const { return m_Halos; }

    // Writes the fans of the first min(count, 3120) halos that lie at least
    // one size in front of the camera on its layers into out (room for
    // 21 vertices per halo); answers the number of halos written.
    int WriteHaloVertices(const Matrix4x4f& worldToCamera, std::uint32_t cullingMask, HaloVertex* out) const;

    // The camera's draw at queue 3000: one dynamic-buffer chunk, one draw.
    // Nothing with a replacement shader, without halos, without the halo
    // pass, or when the chunk cannot be had.
    void RenderHalos(GfxDevice& device, const Matrix4x4f& worldToCamera, std::uint32_t cullingMask,
                     bool replacementShader) const;

private:
    std::vector<HaloEntry> m_Halos;
};

// The halo manager of the loaded level, made on first use.
HaloManager& GetHaloManager();
void CleanupHaloManager();
