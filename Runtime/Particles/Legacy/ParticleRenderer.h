#pragma once

#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/EngineClassIDs.h"

#include <cstdint>

struct ChannelAssigns;
class Camera;

// The render modes of the older particle renderer.
enum LegacyParticleRenderMode : std::int32_t
{
    kLegacyRenderBillboard = 0,
    kLegacyRenderStretched = 1,
    kLegacyRenderSortedBillboard = 2,
    kLegacyRenderTrailStretched = 3,
    kLegacyRenderHorizontalBillboard = 4,
    kLegacyRenderVerticalBillboard = 5,
};

// The sheet of the older renderer's texture animation: tiles and how often a
// particle plays it over its life.
struct UVAnimation
{
    std::int32_t xTile = 1;
    std::int32_t yTile = 1;
    float cycles = 1.0f;

    static const char* GetTypeString() { return "UVAnimation"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(xTile, "x Tile");
        transfer.Transfer(yTile, "y Tile");
        transfer.Transfer(cycles, "cycles");
    }
};

struct UVFrame
{
    float x, y, width, height;
};

// One vertex of the older renderer's quads: view-space position, normal,
// colour and texture coordinate (channels 0xF).
struct LegacyParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float uv[2];
};
static_assert(sizeof(LegacyParticleVertex) == 36, "position, normal, colour and one texture coordinate");

// Draws the particles of the older emitter on its game object as quads built
// on the CPU in the camera's view space: camera-facing (optionally sorted
// back to front), stretched along their motion, or lying in the horizontal
// plane or standing upright, through an optional sheet of texture frames. It
// is seen exactly while its emitter has particles; its bounds come from the
// emitter's box. Main thread only.
class ParticleRenderer : public Renderer
{
    NEXIL_DECLARE_OBJECT_CLASS(ParticleRenderer, Renderer, 26, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr std::uint8_t kRendererType = 5;
    // Sheets of more frames than this animate nothing.
    static constexpr std::int64_t kMaxUVFrames = 65536;

    ParticleRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleRenderer() override;

    static void ClassRegistrationStub();

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    void GenerateUVFrames();
    int GetFrameCount() const { return m_FrameCount; }
    const UVFrame& GetUVFrame(int i) const { return m_UVFrames[std::size_t(i)]; }
    // Widens the box by the tails of the particles' stretched quads.
    void ExtendBoundsByStretch(const LegacyParticleArray& particles, MinMaxAABB& box) const;

    std::int32_t m_StretchParticles = kLegacyRenderBillboard;
    float m_LengthScale = 2.0f;
    float m_VelocityScale = 0.0f;
    float m_MaxParticleSize = 0.25f;
    UVAnimation m_UVAnimation;
    float m_CameraVelocityScale = 0.0f;

private:
    ParticleEmitter* GetEmitter() const;

    int m_FrameCount = 0;
    dynamic_array<UVFrame> m_UVFrames{kMemParticles};
};

// What one draw of the older renderer needs besides the particles.
struct LegacyDrawParams
{
    int mode = kLegacyRenderBillboard;
    // Particle frame to view space.
    Matrix4x4f toView;
    // The camera's velocity in the particle frame.
    Vector3f cameraVelocity = Vector3f(0, 0, 0);
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
    // The largest drawn size at view depth z: slope · (−z) + constant.
    float sizeSlope = 0.0f;
    float sizeConstant = 1e30f;
    // The upright modes' axes in the particle frame.
    Vector3f axisA = Vector3f(1, 0, 0);
    Vector3f axisB = Vector3f(0, 0, 1);
    const UVFrame* frames = nullptr;
    int frameCount = 0;
    float totalFrames = 0.0f;
};

// The draw's settings for the camera: matrices, the size limit, the upright
// axes and the sheet.
LegacyDrawParams MakeLegacyDrawParams(const ParticleRenderer& renderer, const Camera& camera,
                                      const Matrix4x4f& view, const Transform* transform, bool worldSpace);
// Writes four vertices per particle.
void GenerateLegacyQuads(const LegacyDrawParams& params, const Particle* particles, std::size_t count,
                         LegacyParticleVertex* out);
// Sorts the particles back to front by view depth (the depths of the
// particles in the shared buffer): a stable order, particles at equal depths
// keep theirs, NaN depths last.
void SortLegacyParticles(const Matrix4x4f& toView, LegacyParticleArray& particles);

template <class TransferFunction> void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        // Stored first though declared last.
        transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
        transfer.Transfer(m_StretchParticles, "m_StretchParticles");
        transfer.Transfer(m_LengthScale, "m_LengthScale");
        transfer.Transfer(m_VelocityScale, "m_VelocityScale");
        transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
        transfer.Transfer(m_UVAnimation, "UV Animation");
    }
}
