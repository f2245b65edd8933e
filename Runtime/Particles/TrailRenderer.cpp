/*
 * Draws a ribbon behind a moving object from a list of past world positions. A transform message
 * only marks the trail as moved; UpdateRenderer then drops expired points and records a new one at
 * the front. Points and their times are parallel lists, newest first, and must change together.
 * Render copies the points, puts the object's present position in the place of the newest and
 * builds a camera-dependent strip. The stored bounds grow in the update and are replaced by the
 * drawn ribbon's box in Render.
 */
#include "Runtime/Particles/TrailRenderer.h"

#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RendererPropertyBlock.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>

namespace
{
// Position, colour and texture coordinate 0.
constexpr std::uint32_t kStripChannels = 0x0D;
// Due at once: the destroy runs in the next pass.
constexpr float kDestroyAtOnce = -100.0f;

// Every trail there is. Main thread only.
IntrusiveList<TrailRenderer> gTrails;

void OnTrailTransformChanged(Object* receiver, int, MessageData&)
{
    // The cast relies on InitializeClass registering this callback for the trail's own class.
    static_cast<TrailRenderer*>(receiver)->OnTransformChanged();
}

float CurrentTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetCurTime()) : 0.0f;
}

// Falls back to the world origin when the component has no game object or the object has no
// transform.
Vector3f WorldPosition(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}
} // namespace

TrailRenderer::TrailRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererType, label, mode), m_TrailNode(this)
{
    gTrails.push_back(m_TrailNode);
}

// Takes trails that have not moved as well, because points expire with time alone.
void TrailRenderer::QueueTrailsForUpdate()
{
    for (IntrusiveListNode<TrailRenderer>* node = gTrails.first(); node != nullptr; node = gTrails.next(node))
    {
        TrailRenderer* trail = node->GetOwner();
        GameObject* gameObject = trail->GetGameObject();
        if (gameObject != nullptr && gameObject->IsActive())
            trail->QueueSceneUpdate(true);
    }
}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnTrailTransformChanged,
                                            MessageIdentifier::kIntParameter);
}

void TrailRenderer::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &TrailRenderer::RegisterClass, &TrailRenderer::InitializeClass, nullptr,
                                   nullptr);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(TrailRenderer)

void TrailRenderer::Reset()
{
    Super::Reset();
    // Treated as moved, so the next update records a first point even if the object stands still.
    m_TransformMoved = true;
    m_Points.clear();
    m_PointTimes.clear();
    // All keys are white and opaque except the last, whose alpha is 0, so the trail fades out
    // towards one end.
    for (int i = 0; i < TrailColors::kCount; ++i)
        m_Colors.keys[i] = ColorRGBA32(255, 255, 255, i + 1 < TrailColors::kCount ? 255 : 0);
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
}

void TrailRenderer::OnTransformChanged()
{
    TransformChanged();
    m_TransformMoved = true;
}

// Expires old points first, then records the movement, then decides on self-destruction from the
// number of points left.
void TrailRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    const float now = CurrentTime();
    // The oldest point is at the back, so the loop can stop at the first one still young enough.
    // With a time of 5, a point recorded at 10 goes once the clock is past 15.
    while (!m_Points.empty() && now > m_PointTimes.back() + m_Time)
    {
        m_Points.pop_back();
        m_PointTimes.pop_back();
    }
    if (m_TransformMoved)
    {
        const Vector3f p = WorldPosition(*this);
        // Compares squared lengths, so a minimum distance of 0.1 is tested as 0.01. Shorter moves
        // add no point, and the gap is covered by Render, which draws up to the present position.
        if (m_Points.empty() || SqrMagnitude(p - m_Points.front()) > m_MinVertexDistance * m_MinVertexDistance)
        {
            m_Points.push_front(p);
            m_PointTimes.push_front(now);
        }
        const float h = std::max(m_StartWidth, m_EndWidth) * 0.5f;
        // There is a point to read here: an empty list has just received one above.
        const Vector3f& q = m_Points.front();
        // The box only grows here, by half the larger width around the newest point. It shrinks
        // again when Render measures the whole ribbon.
        m_BoundsMin = Vector3f(std::min(m_BoundsMin.x, q.x - h), std::min(m_BoundsMin.y, q.y - h),
                               std::min(m_BoundsMin.z, q.z - h));
        m_BoundsMax = Vector3f(std::max(m_BoundsMax.x, q.x + h), std::max(m_BoundsMax.y, q.y + h),
                               std::max(m_BoundsMax.z, q.z + h));
        BoundsChanged();
    }
    // Having had several points is remembered, so a new trail that has not moved yet is not
    // destroyed. Once the points of a resting object have expired, its whole game object is
    // destroyed, not just this component.
    if (m_Points.size() > 1)
        m_HadSeveralPoints = true;
    else if (m_Autodestruct && m_HadSeveralPoints && IsGameRunning() &&
             GetManagerFromSlot(ManagerContext::kDelayedCallManager) != nullptr)
    {
        if (GameObject* gameObject = GetGameObject())
            DestroyObjectDelayed(gameObject, kDestroyAtOnce);
    }
    m_TransformMoved = false;
}

void TrailRenderer::UpdateTransformInfo()
{
    Transform* transform = GetRenderTransform();
    TransformInfo& info = m_TransformInfo;
    if (transform == nullptr)
        return;
    info.invScale = 1.0f;
    info.transformType = transform->GetLocalToWorldMatrix(info.worldMatrix);
    // The points are in world space: the world box is the stored one.
    info.worldAABB = AABB((m_BoundsMin + m_BoundsMax) * 0.5f, (m_BoundsMax - m_BoundsMin) * 0.5f);
    // The local box is derived from the world box by undoing position and rotation only, in
    // keeping with the scale of 1 set above.
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    InverseTransformAABBByTR(info.worldAABB, position, rotation, info.localAABB);
}

void TrailRenderer::Render(int, const ChannelAssigns& channels)
{
    const std::size_t n = m_Points.size();
    const Camera* camera = GetRenderManagerPtr() != nullptr ? GetRenderManager().GetCurrentCamera() : nullptr;
    // A strip needs at least two points, and its vertices are built from the current camera's view
    // matrix.
    if (n < 2 || camera == nullptr)
        return;
    // The ribbon always reaches the object where it is now.
    Vector3f onStack[kStackPoints];
    dynamic_array<Vector3f> onHeap(kMemTempAlloc);
    Vector3f* points = onStack;
    if (n > std::size_t(kStackPoints))
    {
        // Longer trails use temporary heap memory; if that cannot be had, the trail is not drawn
        // this time.
        if (!onHeap.reserve(n))
            return;
        onHeap.resize_uninitialized(n);
        points = onHeap.data();
    }
    std::copy(m_Points.begin(), m_Points.end(), points);
    // Changes only the copy. The recorded point stays where it was, so the minimum distance is
    // still measured from it.
    points[0] = WorldPosition(*this);

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    // Two vertices for each point, one for each edge of the ribbon: 10 points take 20 vertices.
    if (!vbo.GetChunk(kStripChannels, std::uint32_t(2 * n), 0, kDrawTriangleStrip, &vertices, nullptr))
        return;
    MinMaxAABB box;
    TrailStripParams params;
    params.vertices = static_cast<TrailStripVertex*>(vertices);
    params.bounds = &box;
    params.colors = m_Colors.keys;
    params.viewMatrix = camera->GetWorldToCameraMatrix();
    // The widths are carried by value, read as the strip is built.
    params.m_StartWidth = m_StartWidth;
    params.m_EndWidth = m_EndWidth;
    BuildTrailStrip(params, points, int(n));
    vbo.ReleaseChunk(std::uint32_t(2 * n), 0);

    // The strip's box is widened by half the larger width on every axis. It replaces the stored
    // bounds, so space left by expired points is given up.
    const float h = std::max(m_StartWidth, m_EndWidth) * 0.5f;
    const Vector3f reach(h, h, h);
    const Vector3f lo = box.m_Min - reach;
    const Vector3f hi = box.m_Max + reach;
    // Reported only on a real change, so a resting trail does not announce new bounds at every
    // draw.
    if (!(lo == m_BoundsMin) || !(hi == m_BoundsMax))
    {
        m_BoundsMin = lo;
        m_BoundsMax = hi;
        BoundsChanged();
    }
    // The strip was built with the view matrix, so the camera's own matrix serves as the world
    // matrix to bring it back to world space.
    device.SetWorldMatrix(camera->GetCameraToWorldMatrix());
    if (const MaterialPropertyBlock* block = GetCustomProperties())
        SetRendererPropertiesOnDevice(device, *block);
    vbo.DrawChunk(channels);
}
