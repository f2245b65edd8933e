#pragma once

#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Rectf.h"

#include <limits>
#include <vector>

class Camera;
class RenderTexture;

// The pictures far trees show: one render texture 256 texels high in which
// every tree prototype has a cell, side by side, as wide as its aspect
// (at most 1) allows. A hidden orthographic camera draws each prototype's
// billboard materials into its cell as seen from the viewing camera's
// angles; the pictures are drawn again only after that camera turned by
// 0.1 degree or more. Without render textures everything stays disabled.
// Main thread only.
class TreeImposterTexture
{
public:
    static constexpr int kCellHeight = 256;
    static constexpr int kLargestWidth = 2048;

    explicit TreeImposterTexture(const TreeStore& trees);
    ~TreeImposterTexture();
    TreeImposterTexture(const TreeImposterTexture&) = delete;
    TreeImposterTexture& operator=(const TreeImposterTexture&) = delete;

    // The texture's width and each prototype's cell (0..1 texture
    // coordinates) for prototypes of these aspect ratios.
    static int LayoutCells(const std::vector<float>& aspectRatios, std::vector<Rectf>& cells);
    // From the pitch (radians) of the last redraw: a = 1 - cos(pitch) and
    // the smooth step b from 0.1 below 40 degrees to 1 at 90.
    static void ComputeBillboardAngleFactors(float angleX, float& a, float& b);
    static RenderTexture* CreateRenderTexture(int width, int height);

    // Redraws the cells when the camera turned enough or the texture is not
    // on the device yet; true when the texture object was replaced (the
    // colour space changed), so users bind the new one.
    bool UpdateImposters(const Camera& viewingCamera);
    void GetBillboardAngleFactors(float& a, float& b) const { ComputeBillboardAngleFactors(m_LastAngleX, a, b); }

    bool IsEnabled() const { return m_Enabled; }
    const std::vector<Rectf>& GetCells() const { return m_Cells; }
    RenderTexture* GetTexture() const { return m_Texture; }
    Camera* GetCamera() const { return m_Camera; }
    const Matrix4x4f& GetCameraToWorldMatrix() const { return m_CameraToWorld; }

private:
    void RenderPrototype(const Rectf& cell, const TreeStore::Prototype& prototype);

    const TreeStore* m_Trees;
    std::vector<Rectf> m_Cells;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Texture = nullptr;
    bool m_Enabled = false;
    float m_LastAngleX = std::numeric_limits<float>::infinity();
    float m_LastAngleY = std::numeric_limits<float>::infinity();
    Matrix4x4f m_CameraToWorld;
};
