// The older particle renderer's draw: the particles of its emitter as one
// chunk of quads in the device's dynamic buffer, built on the CPU in the
// view space of the camera being drawn, by six render modes, under a size
// limit from the camera's view width, through the sheet's frames, sorted back
// to front first in the sorted mode.
#include "Runtime/Rendering/RendererPropertyBlock.h"
#include "Runtime/Particles/Legacy/LegacyMath.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace
{
// Position, normal, colour and texture coordinate 0.
constexpr std::uint32_t kQuadChannels = 0x0F;
// Compared with squared lengths, so it stands for a length of about 0.0032.
constexpr float kSmallSquare = 1e-5f;

// The depths and the order of the sorted mode, shared by every renderer:
// they grow to the largest count seen and are never shrunk. Main thread only.
dynamic_array<float> gSortDepths(kMemParticles);
dynamic_array<std::uint32_t> gSortOrder(kMemParticles);

// An offset from the particle's centre along the two axes of its quad. Billboards add it to view x
// and y; the horizontal and vertical modes scale axisA and axisB by it.
struct Corner
{
    float a, b;
};
// v0..v3: top-left, top-right, bottom-right, bottom-left in the billboard's axes.
Corner CornerOffset(int corner, float h)
{
    switch (corner)
    {
    case 0:
        return {-h, h};
    case 1:
        return {h, h};
    case 2:
        return {h, -h};
    default:
        return {-h, -h};
    }
}

// Positive angles turn clockwise in the (a, b) plane: a quarter turn takes the top-left corner
// (-1, 1) to (1, 1), the top-right one.
Corner Rotate(Corner c, float cosR, float sinR)
{
    return {c.a * cosR + c.b * sinR, -c.a * sinR + c.b * cosR};
}

float DrawnHalfSize(const LegacyDrawParams& params, float size, float z)
{
    // View space looks along negative z, so -z is the distance. With slope 0.5 and constant 0, a
    // particle of size 3 at z = -4 is limited to 2 and gets the half size 1.
    const float limit = params.sizeSlope * -z + params.sizeConstant;
    return std::min(size, limit) * 0.5f;
}

// A float setting or product as a frame index, saturated: NaN and negative
// values are frame 0.
std::uint32_t SaturatedFrame(float value)
{
    // Written as a negated test because a comparison with NaN is false; "value <= 0" would let NaN
    // through to the cast.
    if (!(value > 0.0f))
        return 0;
    // The bound is the largest float below 2^32. Casting a float that does not fit the integer is
    // undefined, so values from there on saturate instead.
    return value < 4294967040.0f ? std::uint32_t(value) : std::numeric_limits<std::uint32_t>::max();
}

void WriteTexCoords(const LegacyDrawParams& params, const Particle& p, LegacyParticleVertex* v)
{
    float x = 0.0f, y = 0.0f, w = 1.0f, h = 1.0f;
    if (params.frameCount >= 1)
    {
        // A particle born without life shows its first frame.
        float t = p.startEnergy > 0.0f ? p.energy / p.startEnergy : 1.0f;
        // Also turns a NaN share of life into 0, and keeps energy above the start value at the
        // first frame.
        t = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
        // With 4 frames and totalFrames 8, a particle with a quarter of its life left reaches 6,
        // which wraps to frame 2. At t = 0 the product is 8 and wraps to frame 0.
        const std::uint32_t frame = SaturatedFrame((1.0f - t) * params.totalFrames) % std::uint32_t(params.frameCount);
        const UVFrame& f = params.frames[frame];
        x = f.x;
        y = f.y;
        w = f.width;
        h = f.height;
    }
    // The first two corners, the top ones of a billboard, take the upper edge y + h of the frame.
    v[0].uv[0] = x;
    v[0].uv[1] = y + h;
    v[1].uv[0] = x + w;
    v[1].uv[1] = y + h;
    v[2].uv[0] = x + w;
    v[2].uv[1] = y;
    v[3].uv[0] = x;
    v[3].uv[1] = y;
}

// Builds a quad from head to tail, the head being the particle's own position. Corners 0 and 3 sit
// at the head, 1 and 2 at the tail, and (qx, qy) is the half width across that line on the screen.
void WriteStretched(const LegacyDrawParams& params, const Particle& p, bool trail, Vector3f corners[4])
{
    const Vector3f relative = p.velocity - params.cameraVelocity * params.cameraVelocityScale;
    const float speed2 = SqrMagnitude(relative);
    // The factor k turns the relative velocity into the stretch, whose length is velocityScale *
    // speed + lengthScale * size. For speed 4, scales 0.5 and 2 and size 1, k is 0.5 + 2 / 4 = 1
    // and the quad is 4 long. A nearly still particle gets k = 0, which avoids the division by its
    // speed.
    const float k = speed2 > kSmallSquare ? params.velocityScale + params.lengthScale * p.size / std::sqrt(speed2) : 0.0f;
    const Vector3f head = params.toView.MultiplyPoint3(p.position);
    // The trail lies behind the movement; the plain stretched mode puts the tail ahead of it.
    const Vector3f tail = params.toView.MultiplyPoint3(trail ? p.position - relative * k : p.position + relative * k);
    // Both ends share the width allowed at the tail's depth.
    const float h = DrawnHalfSize(params, p.size, tail.z);
    float qx = 0.0f, qy = 0.0f;
    if (!trail)
    {
        float dx = tail.x - head.x;
        float dy = tail.y - head.y;
        // Head and tail nearly coincide on the screen, so their direction is unreliable or
        // undefined. A fixed horizontal direction makes the half width (0, h) and avoids dividing
        // by zero.
        if (dx * dx + dy * dy < kSmallSquare)
        {
            dx = 1.0f;
            dy = 0.0f;
        }
        const float length = std::sqrt(dx * dx + dy * dy);
        qx = -dy * h / length;
        qy = dx * h / length;
    }
    else
    {
        // Across the screen projection of the plane through the eye, the head and the tail.
        const float ex = tail.y * head.z - head.y * tail.z;
        // ex and ey are the x and y parts of the cross product of tail and head, the normal of
        // that plane, because the eye is the origin of view space.
        const float ey = head.x * tail.z - tail.x * head.z;
        const float length = std::sqrt(ex * ex + ey * ey);
        // A zero length, as when head and tail are the same point, leaves the half width at 0 and
        // the quad without area.
        if (length != 0.0f)
        {
            qx = ex * h / length;
            qy = ey * h / length;
        }
    }
    corners[0] = Vector3f(head.x + qx, head.y + qy, head.z);
    corners[1] = Vector3f(tail.x + qx, tail.y + qy, tail.z);
    corners[2] = Vector3f(tail.x - qx, tail.y - qy, tail.z);
    corners[3] = Vector3f(head.x - qx, head.y - qy, head.z);
}

void WriteCorners(const LegacyDrawParams& params, const Particle& p, Vector3f corners[4])
{
    switch (params.mode)
    {
    case kLegacyRenderBillboard:
    case kLegacyRenderSortedBillboard:
    {
        // The offsets are added after the change to view space, so the quad stays parallel to the
        // screen however the camera turns.
        const Vector3f centre = params.toView.MultiplyPoint3(p.position);
        const float h = DrawnHalfSize(params, p.size, centre.z);
        const bool rotated = p.rotation != 0.0f;
        const float cosR = rotated ? std::cos(p.rotation) : 1.0f;
        const float sinR = rotated ? std::sin(p.rotation) : 0.0f;
        for (int c = 0; c < 4; ++c)
        {
            const Corner offset = rotated ? Rotate(CornerOffset(c, h), cosR, sinR) : CornerOffset(c, h);
            corners[c] = Vector3f(centre.x + offset.a, centre.y + offset.b, centre.z);
        }
        return;
    }
    case kLegacyRenderStretched:
        WriteStretched(params, p, false, corners);
        return;
    case kLegacyRenderTrailStretched:
        WriteStretched(params, p, true, corners);
        return;
    case kLegacyRenderHorizontalBillboard:
    case kLegacyRenderVerticalBillboard:
    {
        const float z = params.toView.MultiplyPoint3(p.position).z;
        const bool rotated = p.rotation != 0.0f;
        // An unrotated quad takes its limit from a point farther away by half its diagonal: for
        // size 2 at z = -10 that is z = -11.41. In perspective this allows it a slightly larger
        // size than a rotated one.
        const float h = DrawnHalfSize(params, p.size, rotated ? z : z - kHalfDiagonal * p.size);
        const float cosR = rotated ? std::cos(p.rotation) : 1.0f;
        const float sinR = rotated ? std::sin(p.rotation) : 0.0f;
        for (int c = 0; c < 4; ++c)
        {
            const Corner offset = rotated ? Rotate(CornerOffset(c, h), cosR, sinR) : CornerOffset(c, h);
            // Offsets along axisA and axisB are added in the particles' own space, before the view
            // transform, so the quad keeps its orientation there and is seen at an angle.
            corners[c] = params.toView.MultiplyPoint3(p.position + params.axisA * offset.a + params.axisB * offset.b);
        }
        return;
    }
    default:
        // An unknown mode draws an empty quad.
        for (int c = 0; c < 4; ++c)
            corners[c] = Vector3f(0, 0, 0);
        return;
    }
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}
} // namespace

// Gathers what stays the same for the whole draw, so that the vertex loop reads neither the camera
// nor the renderer.
LegacyDrawParams MakeLegacyDrawParams(const ParticleRenderer& renderer, const Camera& camera,
                                      const Matrix4x4f& view, const Transform* transform, bool worldSpace)
{
    LegacyDrawParams params;
    params.mode = renderer.m_StretchParticles;
    params.cameraVelocityScale = renderer.m_CameraVelocityScale;
    params.velocityScale = renderer.m_VelocityScale;
    params.lengthScale = renderer.m_LengthScale;

    // This is the one mode whose axes are worked out here. The horizontal mode draws with the
    // values that LegacyDrawParams starts with.
    if (params.mode == kLegacyRenderVerticalBillboard)
    {
        const Transform* cameraTransform =
            camera.GetGameObject() != nullptr ? camera.GetGameObject()->GetTransform() : nullptr;
        const Vector3f forward =
            cameraTransform != nullptr ? cameraTransform->TransformDirection(Vector3f(0, 0, 1)) : Vector3f(0, 0, 1);
        // The camera's forward turned a quarter around the vertical: (0, 0, 1) becomes (1, 0, 0).
        // A camera looking straight up or down has no such direction, so axisA becomes zero and
        // the quads collapse.
        const Vector3f flat(forward.z, 0.0f, -forward.x);
        const float length = Magnitude(flat);
        params.axisA = length > 1e-5f ? flat / length : Vector3f(0, 0, 0);
        params.axisB = Vector3f(0, 1, 0);
    }

    if (worldSpace || transform == nullptr)
    {
        params.toView = view;
        params.cameraVelocity = camera.GetVelocity();
    }
    else
    {
        Matrix4x4f world;
        // The matrix leaves out the scale, so a scaled object does not stretch its local particles
        // here.
        transform->GetLocalToWorldMatrixNoScale(world);
        MultiplyMatrices4x4(view, world, params.toView);
        // Brought into the particles' space because WriteStretched subtracts it from their
        // velocities.
        params.cameraVelocity = transform->InverseTransformDirection(camera.GetVelocity());
    }

    // The width of the view at the near plane.
    const Rectf rect = camera.GetPixelRect(false);
    const float nearClip = camera.GetNear();
    const Vector3f left = camera.ScreenToWorldPoint(Vector3f(rect.x, rect.y, nearClip));
    const Vector3f right = camera.ScreenToWorldPoint(Vector3f(rect.x + rect.width, rect.y, nearClip));
    // A view 0.2 wide with m_MaxParticleSize 0.25 gives the limit 0.05 at the near plane.
    const float limit = Magnitude(right - left) * renderer.m_MaxParticleSize;
    if (camera.GetOrthographic())
    {
        params.sizeSlope = 0.0f;
        params.sizeConstant = limit;
    }
    else
    {
        // A perspective view widens in proportion to the distance. A limit of 0.05 at a near plane
        // of 0.1 gives the slope 0.5, so 2 at distance 4; an orthographic view keeps one width and
        // thus one constant.
        params.sizeSlope = limit / nearClip;
        params.sizeConstant = 0.0f;
    }

    params.frameCount = renderer.GetFrameCount();
    // Points at the renderer's own frames, which must stay in place while the parameters are in
    // use. WriteTexCoords tests frameCount before it follows the pointer.
    params.frames = params.frameCount > 0 ? &renderer.GetUVFrame(0) : nullptr;
    // The cast drops the fraction: 4 frames at 2.4 cycles make 9.6, stored as 9.
    params.totalFrames = float(SaturatedFrame(float(params.frameCount) * renderer.m_UVAnimation.cycles));
    return params;
}

// The caller provides room for 4 * count vertices; particle i fills those from 4 * i on.
void GenerateLegacyQuads(const LegacyDrawParams& params, const Particle* particles, std::size_t count,
                         LegacyParticleVertex* out)
{
    Vector3f corners[4];
    for (std::size_t i = 0; i < count; ++i)
    {
        const Particle& p = particles[i];
        LegacyParticleVertex* v = out + 4 * i;
        WriteCorners(params, p, corners);
        for (int c = 0; c < 4; ++c)
        {
            v[c].position = corners[c];
            v[c].normal = Vector3f(0, 0, 1);
            v[c].color = p.color;
        }
        WriteTexCoords(params, p, v);
    }
}

// Reorders the emitter's own array, which is why the next frame usually finds it nearly in order.
// When memory runs out the particles keep the order they had.
void SortLegacyParticles(const Matrix4x4f& toView, LegacyParticleArray& particles)
{
    const std::size_t n = particles.size();
    if (n < 2)
        return;
    if (gSortDepths.size() < n)
    {
        // Both reservations must succeed before either array is resized, as the size test above
        // looks at gSortDepths alone and relies on the two growing together.
        if (!gSortDepths.reserve(n) || !gSortOrder.reserve(n))
            return;
        gSortDepths.resize_uninitialized(n);
        gSortOrder.resize_uninitialized(n);
    }
    // The z row without its translation: that part would add the same amount to each depth and
    // cannot change the order.
    const Vector3f row(toView.Get(2, 0), toView.Get(2, 1), toView.Get(2, 2));
    float* depth = gSortDepths.data();
    for (std::size_t i = 0; i < n; ++i)
        depth[i] = Dot(particles[i].position, row);
    // Farthest (most negative) first; NaN depths after all others.
    const auto before = [depth](std::uint32_t a, std::uint32_t b) {
        // NaN needs a place of its own, since plain "<" with NaN breaks the consistent ordering
        // that the sort requires.
        const bool nanA = std::isnan(depth[a]);
        const bool nanB = std::isnan(depth[b]);
        return nanA != nanB ? nanB : (!nanA && depth[a] < depth[b]);
    };
    std::uint32_t* order = gSortOrder.data();
    std::iota(order, order + n, 0u);
    // The usual case: last frame's order still holds.
    bool sorted = true;
    for (std::size_t i = 0; i + 1 < n && sorted; ++i)
        sorted = !before(order[i + 1], order[i]);
    if (sorted)
        return;
    // Stable, so particles of equal depth keep their order from frame to frame and do not flicker.
    std::stable_sort(order, order + n, before);
    dynamic_array<Particle> copy(kMemTempAlloc);
    if (!copy.reserve(n))
        return;
    copy.resize_uninitialized(n);
    std::copy(particles.begin(), particles.end(), copy.begin());
    // Reads from the copy because writing in place would overwrite particles still to be moved.
    for (std::size_t i = 0; i < n; ++i)
        particles[i] = copy[order[i]];
}

void ParticleRenderer::Render(int, const ChannelAssigns& channels)
{
    ParticleEmitter* emitter = GetEmitter();
    if (emitter == nullptr || emitter->GetParticleCount() == 0)
        return;
    const Camera* camera = GetRenderManagerPtr() != nullptr ? GetRenderManager().GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f view = device.GetViewMatrix();
    GameObject* gameObject = GetGameObject();
    // Built before the sort, which needs toView, and before the view matrix is replaced further
    // down.
    const LegacyDrawParams params = MakeLegacyDrawParams(
        *this, *camera, view, gameObject != nullptr ? gameObject->GetTransform() : nullptr,
        emitter->GetInfo().useWorldSpace);
    LegacyParticleArray& particles = emitter->GetParticles();
    if (params.mode == kLegacyRenderSortedBillboard)
        SortLegacyParticles(params.toView, particles);

    const std::size_t count = particles.size();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    // Four vertices per particle and no indices. On failure nothing has been changed on the device
    // yet, so returning needs no cleanup.
    if (!vbo.GetChunk(kQuadChannels, std::uint32_t(4 * count), 0, kDrawQuads, &vertices, nullptr))
        return;
    GenerateLegacyQuads(params, particles.data(), count, static_cast<LegacyParticleVertex*>(vertices));
    vbo.ReleaseChunk(std::uint32_t(4 * count), 0);
    // The vertices are already in view space; the camera's matrix would transform them a second
    // time.
    device.SetViewMatrix(Identity());
    if (const MaterialPropertyBlock* block = GetCustomProperties())
        SetRendererPropertiesOnDevice(device, *block);
    vbo.DrawChunk(channels);
    // Puts the camera's matrix back for whatever is drawn next.
    device.SetViewMatrix(view);
}
