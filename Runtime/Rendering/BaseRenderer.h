#pragma once

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/graphics/materials/MaterialPropertyBlock.h"
#include "Runtime/objects/PPtr.h"

#include <cstdint>

struct ChannelAssigns;
class GfxDevice;
class Material;
class Shader;

// The cached placement of a renderer, copied into every visible node.
struct TransformInfo
{
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    // 1 / the scale ComputeTransformType reports for the world matrix.
    float invScale;
    // The TransformType value; the device reads bits 0-1 as the normalization
    // mode and bit 2 as the back-face flag.
    uint32_t transformType;
};

// What the render loops see of anything drawn: its cached transform and
// bounds, lightmap and shadow settings, custom shader values and sort key.
class BaseRenderer
{
public:
    static constexpr uint8_t kNoLightmap = 255;
    // An index that is set but names no real lightmap.
    static constexpr uint8_t kLightmapIndexNotReal = 254;
    static constexpr uint8_t kIntermediateRendererType = 9;

    explicit BaseRenderer(uint8_t rendererType);
    virtual ~BaseRenderer();
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Draws one subset with the vertex channels the material pass set up.
    virtual void Render(int subsetIndex, const ChannelAssigns& channels) = 0;
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible() { m_SeenByCamera = true; }
    virtual void RendererBecameInvisible() { m_SeenByCamera = false; }
    virtual int GetLayer() const = 0;
    virtual float GetSortBias() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    virtual PPtr<Material> GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const { return materialIndex; }
    virtual uint32_t GetStaticBatchIndex() const { return 0; }
    virtual uint32_t GetMeshIdentifier() const { return 0; }
    // The culling scene tells a renderer its node's new index when it moves
    // the node; renderers that are never in the scene ignore it.
    virtual void SetSceneHandle(int /*handle*/) {}

    // Refreshes the cache when the transform or the bounds changed.
    // Inline: the per-frame scene update calls it for every moved renderer.
    void RefreshTransformInfo()
    {
        if (m_TransformInfoDirty || m_BoundsDirty)
        {
            UpdateTransformInfo();
            m_TransformInfoDirty = false;
            m_BoundsDirty = false;
        }
    }
    // The world box, the cache refreshed first.
    void GetWorldAABB(AABB& out)
    {
        RefreshTransformInfo();
        out = m_TransformInfo.worldAABB;
    }
    // The cached placement, refreshed first: the renderers' queue pass may
    // refresh only the scene's box and leave it marked stale.
    const TransformInfo& GetTransformInfo()
    {
        RefreshTransformInfo();
        return m_TransformInfo;
    }
    // As it stands, for callers that refreshed it already.
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }

    // The stored byte: 254 and 255 both mean no lightmap.
    uint8_t GetLightmapIndex() const { return m_LightmapIndex; }
    int GetLightmapIndexInt() const { return m_LightmapIndex == kNoLightmap ? -1 : m_LightmapIndex; }
    // -1 clears it; 0..255 are kept; anything else clears it and logs an error.
    void SetLightmapIndex(int index);
    bool HasLightmap() const { return m_LightmapIndex < kLightmapIndexNotReal; }
    bool HasLightmapIndex() const { return m_LightmapIndex != kNoLightmap; }
    const Vector4f& GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }
    void SetLightmapTilingOffset(const Vector4f& value) { m_LightmapTilingOffset = value; }

    bool GetCastShadows() const { return m_CastShadows; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    bool IsSeenByCamera() const { return m_SeenByCamera; }
    uint8_t GetRendererType() const { return m_RendererType; }

    const MaterialPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    void SetCustomProperties(const MaterialPropertyBlock* block) { m_CustomProperties = block; }
    // MurmurHash2 (seed 0x9747b28c) of the custom value array, kept and
    // returned; 0 without custom properties.
    uint32_t ComputeCustomPropertiesHash();
    uint32_t GetCustomPropertiesHash() const { return m_CustomPropertiesHash; }

    // Low 16 bits the sorting layer value, high 16 bits the sorting order.
    uint32_t GetSortingKey() const { return m_SortingKey; }
    void SetSortingKey(uint32_t key) { m_SortingKey = key; }

protected:
    Vector4f m_LightmapTilingOffset{1.0f, 1.0f, 0.0f, 0.0f};
    uint32_t m_CustomPropertiesHash = 0;
    uint32_t m_SortingKey = 0;
    // A multiple of 16 bytes into a Renderer (objects are allocated 16-byte
    // aligned), so that the 16-byte copies of the matrix and of the world
    // box never cross a cache line.
    TransformInfo m_TransformInfo;
    const MaterialPropertyBlock* m_CustomProperties = nullptr;
    uint8_t m_RendererType;
    uint8_t m_LightmapIndex = kNoLightmap;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_SeenByCamera = false;
    // Last, so that in a Renderer they share a cache line with its scene
    // handle, which marking a moved renderer dirty (done for every moved
    // renderer each frame) reads beside them.
    bool m_TransformInfoDirty = true;
    bool m_BoundsDirty = true;
};

// Copies the renderer's custom values that the shader's subshader uses (the
// properties any of its passes reads) into the material: 4-float values as colours, single floats as floats, 16-float
// matrices as matrices; other shapes are skipped.
void ApplyCustomPropertiesToMaterial(const BaseRenderer& renderer, Material* material, Shader* shader,
                                     int subShaderIndex);

// Per-draw LOD fade: the device's inverse scale and per-draw vector
// (0, 0, fade, inverse scale), and the global "ENABLE_LOD_FADE" keyword, off
// only for a fade of exactly 0.999 (the value that means no fade).
void SetupLODFade(GfxDevice& device, float lodFade, float invScale);
