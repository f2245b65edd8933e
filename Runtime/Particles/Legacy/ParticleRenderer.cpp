/*
 * Keeps the older particle renderer's visibility, bounds and texture sheet in step with the
 * emitter on its game object. UpdateRenderer switches visibility by the emitter's particle count
 * and marks the bounds as changed. UpdateTransformInfo rebuilds the world and local boxes from the
 * emitter's box, padded for particle size and, in trail mode, for the stretched tails. The table
 * of sheet frames is built when the object awakes, so GenerateUVFrames has to run again when the
 * tile counts change.
 */
#include "Runtime/Particles/Legacy/LegacyMath.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"

#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
// Compared with a squared speed, so the cut-off is a speed of about 0.0032.
constexpr float kSlowest = 1e-5f;
} // namespace

ParticleRenderer::ParticleRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererType, label, mode)
{
    // Outside the culling scene until its emitter has particles.
    m_Visible = false;
}

ParticleRenderer::~ParticleRenderer() = default;

void ParticleRenderer::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &ParticleRenderer::RegisterClass, nullptr, nullptr, nullptr);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ParticleRenderer)

ParticleEmitter* ParticleRenderer::GetEmitter() const
{
    GameObject* gameObject = GetGameObject();
    // The query goes by the abstract base's class ID, so either concrete emitter is found.
    return gameObject != nullptr ? static_cast<ParticleEmitter*>(gameObject->QueryComponentDerived(kParticleEmitterClassID))
                                 : nullptr;
}

void ParticleRenderer::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // The frame table is not serialized, only the sheet's settings are, so it is rebuilt here.
    GenerateUVFrames();
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Written as a comparison so that NaN, which fails it, also becomes 0.
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
    m_UVAnimation.xTile = m_UVAnimation.xTile > 1 ? m_UVAnimation.xTile : 1;
    m_UVAnimation.yTile = m_UVAnimation.yTile > 1 ? m_UVAnimation.yTile : 1;
    m_UVAnimation.cycles = m_UVAnimation.cycles > 0.0f ? m_UVAnimation.cycles : 0.0f;
}

void ParticleRenderer::Reset()
{
    Super::Reset();
    m_StretchParticles = kLegacyRenderBillboard;
    m_LengthScale = 2.0f;
    m_VelocityScale = 0.0f;
    m_MaxParticleSize = 0.25f;
    m_UVAnimation = UVAnimation();
    m_CameraVelocityScale = 0.0f;
}

void ParticleRenderer::GenerateUVFrames()
{
    UVAnimation& sheet = m_UVAnimation;
    // The tile counts are divisors below, and this method can be called without CheckConsistency
    // having run.
    sheet.xTile = std::max(sheet.xTile, 1);
    sheet.yTile = std::max(sheet.yTile, 1);
    m_UVFrames.clear();
    // Stays 0 on each early return below, which means no animation; the real count is set only
    // once the table is full.
    m_FrameCount = 0;
    // In 64 bits: the tiles come from files.
    const std::int64_t count = std::int64_t(sheet.xTile) * std::int64_t(sheet.yTile);
    if (count == 1)
        return;
    if (count > kMaxUVFrames)
    {
        ErrorStringObject(FormatString("The particle renderer's sheet of %lld frames is more than %lld; it is drawn "
                                       "without animation.",
                                       static_cast<long long>(count), static_cast<long long>(kMaxUVFrames))
                              .c_str(),
                          GetInstanceID());
        return;
    }
    if (!m_UVFrames.reserve(std::size_t(count)))
        return;
    const float w = 1.0f / float(sheet.xTile);
    const float h = 1.0f / float(sheet.yTile);
    for (std::int64_t i = 0; i < count; ++i)
    {
        const float column = float(i % sheet.xTile);
        const float row = float(i / sheet.xTile);
        // Frames run left to right from the top row, while y grows upwards. In a sheet of 4 by 2,
        // frame 5 is column 1, row 1: x = 0.25, y = 1 - 0.5 - 0.5 = 0, width 0.25, height 0.5.
        m_UVFrames.push_back(UVFrame{column / float(sheet.xTile), 1.0f - h - row / float(sheet.yTile), w, h});
    }
    m_FrameCount = int(count);
}

void ParticleRenderer::ExtendBoundsByStretch(const LegacyParticleArray& particles, MinMaxAABB& box) const
{
    for (const Particle& p : particles)
    {
        const float speed2 = SqrMagnitude(p.velocity);
        // The negated test also skips a NaN speed, and it keeps the division below away from zero.
        if (!(speed2 > kSlowest))
            continue;
        // k is in seconds of travel. With speed 4, size 0.5, length scale 2 and velocity scale 0,
        // k is 0.25 and the tail ends 1 unit behind the particle.
        const float k = m_VelocityScale + m_LengthScale * p.size / std::sqrt(speed2);
        GrowLegacyBox(box, p.position - p.velocity * k);
    }
}

void ParticleRenderer::UpdateTransformInfo()
{
    Transform* transform = GetRenderTransform();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformInfoDirty && transform != nullptr)
    {
        info.invScale = 1.0f;
        info.transformType = transform->GetLocalToWorldMatrix(info.worldMatrix);
    }
    // Matrix and bounds have separate flags: a moved transform refreshes the matrix above even
    // when the boxes are still current.
    if (!m_BoundsDirty)
        return;
    ParticleEmitter* emitter = GetEmitter();
    if (emitter == nullptr || transform == nullptr)
    {
        info.localAABB = AABB::zero;
        info.worldAABB = AABB::zero;
        return;
    }
    const ParticleEmitterInfo& emitterInfo = emitter->GetInfo();
    MinMaxAABB box = emitterInfo.box;
    if (m_StretchParticles == kLegacyRenderTrailStretched)
        ExtendBoundsByStretch(emitter->GetParticles(), box);
    // The emitter's box holds particle centres only, so it is widened for the quads around them.
    const float pad = emitterInfo.maxParticleSize * kHalfDiagonal;
    const Vector3f reach(pad, pad, pad);
    const Vector3f lo = box.m_Min - reach;
    const Vector3f hi = box.m_Max + reach;
    const AABB bounds((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    Vector3f position;
    Quaternionf rotation;
    // Only position and rotation link the two boxes; the object's scale does not resize them.
    transform->GetPositionAndRotation(position, rotation);
    if (emitterInfo.useWorldSpace)
    {
        info.worldAABB = bounds;
        InverseTransformAABBByTR(bounds, position, rotation, info.localAABB);
    }
    else
    {
        info.localAABB = bounds;
        TransformAABBByTR(bounds, position, rotation, info.worldAABB);
    }
}

void ParticleRenderer::UpdateRenderer()
{
    if (ParticleEmitter* emitter = GetEmitter())
    {
        const bool hasParticles = emitter->GetParticleCount() > 0;
        SetVisible(hasParticles);
        // Skipped for an empty emitter, whose +inf / -inf box has no centre to compute.
        if (hasParticles)
            BoundsChanged();
    }
    else
        QueueSceneUpdate(false);
    Super::UpdateRenderer();
}
