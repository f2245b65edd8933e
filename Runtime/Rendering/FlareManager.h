#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/Rendering/Flare.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <cstdint>
#include <map>
#include <vector>

class Camera;
class GfxDevice;
struct ChannelAssigns;

struct FlareTexRect
{
    float uLeft, uRight, vTop, vBottom;
};
// The texture rectangle of an image under a texture layout, before the
// vertical flip.
FlareTexRect ComputeFlareTexRect(int layout, int image, float hx, float hy);

struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(FlareVertex) == 24, "flare vertices are 24 bytes: position, colour, uv");

// Writes 4 vertices per element of the flare seen at the view-space
// position with the given intensity and light colour; fogAmount is the fog at
// that depth (0 without fog). Computes the half-texel size on first use.
void WriteFlareVertices(Flare& flare, const Vector3f& viewPosition, float intensity, const ColorRGBAf& lightColor,
                        float fogAmount, FlareVertex* out);

// What flares need from above this library. Null entries: nothing is hidden
// (no physics ray cast) and dt is 1.
struct FlareServices
{
    // Whether a ray hits something on the given layers.
    bool (*raycast)(const Vector3f& origin, const Vector3f& direction, float length, std::uint32_t layers) = nullptr;
    // The frame delta while the game runs; null or a negative answer means 1.
    float (*getDeltaTime)() = nullptr;
};
// The flares' link to those services (ServiceLink.h), made by the player at
// start-up; tests make their own.
using FlareLink = ServiceLink<FlareServices>;

struct FlareSlot
{
    ColorRGBAf color{0, 0, 0, 0};
    Vector3f position{0, 0, 0};
    SInt32 flare = 0;
    std::uint32_t layerMask = 0xFFFFFFFFu;
    std::uint32_t ignoreMask = 0xFFFFFFFFu;
    float strength = 0.0f;
    float fadeSpeed = 3.0f;
    bool infinite = false;
    bool used = true;
};

// The flares of the lights that carry one, and how bright each is for each
// camera that has a flare layer. Main thread only.
class FlareManager
{
public:
    static FlareManager& Get();
    static void Cleanup();

    void AddCamera(const Camera* camera);
    void RemoveCamera(const Camera* camera);
    int AddFlare();
    void UpdateFlare(int handle, SInt32 flare, const Vector3f& position, bool infinite, float strength,
                     const ColorRGBAf& color, float fadeSpeed, std::uint32_t layerMask, std::uint32_t ignoreMask);
    void DeleteFlare(int handle);

    // Fades the camera's brightness values towards the visibility of each source.
    void UpdateVisibility(const Camera& camera);
    // Updates the visibility, then draws the camera's visible flares in view
    // space, one dynamic-buffer chunk per flare, with the material made from
    // "Hidden/Internal-Flare"; nothing while that shader is missing.
    void RenderFlares(const Camera& camera, GfxDevice& device);

    const std::vector<FlareSlot>& GetSlots() const { return m_Slots; }
    // Null when the camera has no flare layer.
    const std::vector<float>* GetBrightness(const Camera* camera) const;

private:
    std::vector<FlareSlot> m_Slots;
    std::map<const Camera*, std::vector<float>> m_Brightness;
    // Registered with the manager: a name kept past a reset of the name
    // registry would address nothing.
    Prismal::FastPropertyName m_FlareTextureName{"_FlareTexture"};
};

// The behaviour that makes its game object's camera draw flares.
class FlareLayer : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(FlareLayer, Behaviour, 124, false)

public:
    FlareLayer(MemoryLabel label, ObjectCreationMode mode);
    void AddToManager() override;
    void RemoveFromManager() override;
    static void ClassRegistrationStub();
};
