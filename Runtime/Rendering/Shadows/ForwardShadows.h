#pragma once

#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
class Camera;
class GfxDevice;
class Light;
class RenderTexture;
struct ActiveLight;
struct ForwardLightsBlock;

// An additive light that throws shadows onto some of the loop's objects: its
// map (null until drawn, or when none could be made), the receivers' matrix
// into it and the box of those receivers.
struct ShadowedLightEntry
{
    const ActiveLight* light = nullptr;
    RenderTexture* shadowMap = nullptr;
    Matrix4x4f worldToShadow;
    MinMaxAABB receiverBounds;
};

// Writes what a receiver of the light's map reads: the world-to-shadow
// matrix, the global "_ShadowMapTexture", a point light's position and 1 /
// range, the fade of shadows towards the shadow distance (with noShadowFade
// its distance terms zeroed in "_LightShadowData") and the four half-texel
// offsets of the map.
void SetLightShadowProps(const Camera& camera, const Light& light, RenderTexture& shadowMap,
                         const Matrix4x4f& worldToShadow, bool noShadowFade, GfxDevice& device);

// The forward loop's shadows for one object list: which objects receive,
// the main directional light's and the additive lights' receiver boxes, the
// maps drawn before the passes and the receivers' set-up while drawing. Lives
// for one loop call on the main thread; the maps go back to the temporary
// pool in Release (or the destructor).
class ForwardShadows
{
public:
    // Shadows are received only for an opaque list on a device and quality
    // level with shadows and a shadow distance above 0, and only when the
    // camera culled with a shadow block.
    ForwardShadows(const ShadowCullData* cullData, const Matrix4x4f& viewMatrix, bool opaque, size_t objectCount);
    ~ForwardShadows();
    ForwardShadows(const ForwardShadows&) = delete;
    ForwardShadows& operator=(const ForwardShadows&) = delete;

    bool IsAllowed() const { return m_Allowed; }

    // Object i of the list (in list order): whether it lies within shadow
    // range, and the receiver boxes of the lights that shadow it.
    void AddObject(size_t index, const BaseRenderer& renderer, const AABB& worldBounds, const ForwardLightsBlock& block,
                   bool subShaderHasAddShadows);

    // Draws the main light's map and each additive light's, then puts the
    // camera's target, viewport and matrices back.
    void RenderMaps(Camera& camera);

    bool AnyShadows() const { return m_AnyShadows; }
    // Whether object i's passes receive shadows.
    bool Receives(size_t index, const BaseRenderer& renderer) const;

    // The base pass of a receiver lit by the main shadow light: the light's
    // map, fade and cascades, and its keywords. False (nothing set) otherwise.
    bool SetupBasePass(const ForwardLightsBlock& block, GfxDevice& device) const;
    // One additive light of a receiver: its map and keywords when it has one.
    bool SetupAddLight(const ActiveLight& light, GfxDevice& device) const;

    const ActiveLight* GetMainShadowLight() const { return m_MainLight; }
    RenderTexture* GetMainShadowMap() const { return m_MainMap; }
    const dynamic_array<ShadowedLightEntry>& GetShadowedLights() const { return m_Entries; }

    // Gives every map back to the temporary pool.
    void Release();

private:
    RenderTexture* RenderLightMaps(const ActiveLight& light, MinMaxAABB bounds, Matrix4x4f matrices[4]);

    bool m_Allowed = false;
    bool m_AnyShadows = false;
    bool m_SoftShadows = false;
    bool m_DualLightmapsInForward = false;
    float m_ShadowDistance = 0.0f;
    Matrix4x4f m_ViewMatrix;
    // The loop's own copy: drawing the maps writes its cascade borders.
    ShadowCullData m_CullData{};
    Camera* m_Camera = nullptr;
    dynamic_array<uint8_t> m_WithinRange;
    const ActiveLight* m_MainLight = nullptr;
    MinMaxAABB m_MainBounds;
    RenderTexture* m_MainMap = nullptr;
    Matrix4x4f m_MainMatrices[4];
    dynamic_array<ShadowedLightEntry> m_Entries;
};
