/*
 * Keeps a camera's matrices, pixel rectangle and aspect in step with its settings, and uses them
 * to convert points between world, screen and viewport. Setters and the transform message only
 * store values and raise dirty flags; the const matrix getters rebuild their mutable caches on
 * demand, world-to-clip pulling in projection and view. A matrix set by hand clears its implicit
 * flag, and its getter then returns it untouched until the matching reset. Code that writes the
 * public fields directly has to raise the flags itself, or the getters go on returning old
 * matrices. The point conversions start from these getters and from the viewport clipped to the
 * target surface.
 */
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderLoop.h"

#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/graphics/device/RenderSurface.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kMinPerspectiveNear = 0.01f;
// Keeps far above near, so the divisions by (far - near) in the projection have a non-zero
// divisor.
constexpr float kMinNearFarGap = 0.01f;
constexpr float kMinViewportSize = 1e-5f;
constexpr float kMinProjectionValue = 1e-6f;
// Below this size a clip w is treated as zero, and the conversions report failure or a fallback
// instead of dividing by it.
constexpr float kMinClipW = 1e-7f;
// The clip depth at which a screen point is first unprojected. Its exact value does not decide the
// result, since ScreenToWorldPoint then moves the point to the depth asked for.
constexpr float kScreenToWorldDepth = 0.95f;

const ColorRGBAf kDefaultBackground(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);

void OnTransformChangedMessage(Object* receiver, int, MessageData&)
{
    // The cast holds because the callback is registered for Camera's own class ID.
    static_cast<Camera*>(receiver)->OnTransformChanged();
}

// Row r of a column-major matrix applied to (p, 1).
float RowDot(const Matrix4x4f& m, int row, const Vector3f& p)
{
    return m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
}

// Gives x, y and z of a column and drops its fourth element. Column 2 of the camera-to-world
// matrix is the axis pointing backwards out of the view.
Vector3f ColumnOf(const Matrix4x4f& m, int column)
{
    return Vector3f(m[4 * column], m[4 * column + 1], m[4 * column + 2]);
}
} // namespace

Camera::Camera(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_BackGroundColor(kDefaultBackground),
      m_IntermediateRenderers(std::make_unique<IntermediateRendererList>())
{
    // The dirty flags start out true, so the first query replaces the view, projection and
    // world-to-clip identities. The custom projection stays identity until SetProjectionMatrix
    // stores a matrix in it.
    m_WorldToCamera.SetIdentity();
    m_Projection.SetIdentity();
    m_WorldToClip.SetIdentity();
    m_CustomProjection.SetIdentity();
}

Camera::~Camera()
{
    ReleaseDepthTextures();
    m_IntermediateRenderers->Clear(0);
    RenderLoopContext::Destroy(m_RenderLoop);
}

void Camera::InitializeClass()
{
    // Data stored under the first name is read into the field that Transfer calls "orthographic".
    RegisterFieldNameConversion("Camera", "is ortho graphic", "orthographic");
    // Without this message the cached view matrix would not notice that the transform moved.
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnTransformChangedMessage,
                                            MessageIdentifier::kIntParameter);
}

void Camera::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Camera::RegisterClass, &Camera::InitializeClass, nullptr, nullptr);
}

void Camera::Reset()
{
    Behaviour::Reset();
    m_TargetDisplay = 0;
    m_ClearFlags = kSkybox;
    m_BackGroundColor = kDefaultBackground;
    m_NormalizedViewPortRect = Rectf(0, 0, 1, 1);
    m_Depth = 0.0f;
    m_OrthographicSize = 5.0f;
    m_FieldOfView = 60.0f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_Aspect = 1.0f;
    m_SortMode = 0;
    m_Orthographic = false;
    m_HDR = false;
    // The fields above are written without their setters, so the flags must be raised here.
    m_WorldToCameraDirty = m_ProjectionDirty = m_WorldToClipDirty = true;
}

// Near is corrected before far, because the limit for far is built on the corrected near. A
// perspective camera loaded with near 0 and far 0 ends up with 0.01 and 0.02. An orthographic
// camera may keep a zero or negative near plane.
void Camera::CheckConsistency()
{
    Behaviour::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, int(kRenderPathUsePlayerSettings), int(kRenderPathPrePass));
    if (!m_Orthographic && m_NearClip < kMinPerspectiveNear)
        m_NearClip = kMinPerspectiveNear;
    if (m_FarClip < m_NearClip + kMinNearFarGap)
        m_FarClip = m_NearClip + kMinNearFarGap;
}

void Camera::AwakeAfterLoad(int awakeMode)
{
    Behaviour::AwakeAfterLoad(awakeMode);
    RenderManager* manager = GetRenderManagerPtr();
    // A camera the manager already holds is taken out and added again, as in SetDepth, so that it
    // is filed by the values now in its fields. With bit 0 of the mode set this is skipped.
    if ((awakeMode & 1) == 0 && manager != nullptr && manager->HasCamera(this))
    {
        manager->RemoveCamera(this);
        manager->AddCamera(this);
    }
    m_WorldToCameraDirty = m_ProjectionDirty = m_WorldToClipDirty = true;
    if (m_ImplicitAspect)
        ResetAspect();
    if (m_HDR)
        CheckHDRSupport();
}

void Camera::AddToManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->AddCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0, 0, 0);
    // Without the service there is one display, number 0. A negative count is raised to 0 before
    // the unsigned comparison, where it would otherwise turn into a huge number and let every
    // display through.
    const int displays = GetCameraServices().getDisplayCount != nullptr ? GetCameraServices().getDisplayCount() : 1;
    if (m_TargetDisplay >= UInt32(std::max(displays, 0)))
        SetEnabled(false);
}

void Camera::RemoveFromManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(this);
}

void Camera::SetFieldOfView(float degrees)
{
    m_FieldOfView = degrees;
    MarkProjectionDirty();
}

void Camera::SetNear(float value)
{
    m_NearClip = value;
    MarkProjectionDirty();
}

void Camera::SetFar(float value)
{
    m_FarClip = value;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float value)
{
    m_OrthographicSize = value;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool value)
{
    m_Orthographic = value;
    MarkProjectionDirty();
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_ImplicitAspect = false;
    MarkProjectionDirty();
}

// Takes the aspect from the clipped pixel rectangle, so an 800 by 600 area gives 1.333, and an
// area of no height gives 1. It also makes the aspect implicit again, undoing an earlier
// SetAspect.
void Camera::ResetAspect()
{
    const Rectf rect = GetPixelRect(true);
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    MarkProjectionDirty();
    m_ImplicitAspect = true;
}

void Camera::UpdateImplicitAspect()
{
    if (m_ImplicitAspect)
        ResetAspect();
}

// The camera is re-added only while its object is active and it is enabled; otherwise the depth is
// just stored, and a camera outside the manager is not added by accident.
void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    GameObject* gameObject = GetGameObject();
    RenderManager* manager = GetRenderManagerPtr();
    if (manager != nullptr && gameObject != nullptr && gameObject->IsActive() && GetEnabled())
    {
        manager->RemoveCamera(this);
        manager->AddCamera(this);
    }
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        ResetAspect();
}

Vector3f Camera::GetPosition() const
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

// Raised even while a view set by hand is in force: the getter also tests the implicit flag, so
// that matrix survives and the pending flag takes effect only after a reset.
void Camera::OnTransformChanged()
{
    m_WorldToCameraDirty = true;
    m_WorldToClipDirty = true;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCamera = matrix;
    m_WorldToClipDirty = true;
    m_ImplicitWorldToCamera = false;
}

void Camera::ResetWorldToCameraMatrix()
{
    m_WorldToCameraDirty = true;
    m_WorldToClipDirty = true;
    m_ImplicitWorldToCamera = true;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_ImplicitProjection = false;
    m_WorldToClipDirty = true;
    // Oblique near planes put terms in [2] and [6]; such a projection cannot
    // be rebuilt with another near plane, so the last plain one is kept.
    if (matrix[2] == 0.0f && matrix[6] == 0.0f)
    {
        m_CustomProjection = matrix;
        m_ImplicitCustomProjection = false;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = true;
    m_ImplicitCustomProjection = true;
    m_ProjectionDirty = true;
    m_WorldToClipDirty = true;
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    if (m_WorldToCameraDirty && m_ImplicitWorldToCamera)
    {
        Matrix4x4f worldToLocal;
        worldToLocal.SetIdentity();
        GameObject* gameObject = GetGameObject();
        if (Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr)
            transform->GetWorldToLocalMatrixNoScale(worldToLocal);
        // The z flip is applied after the world-to-local matrix, so view space looks down negative
        // z: a point 5 units ahead of the camera gets view z -5. Scale is left out, so a scaled
        // object does not distort the view. Without a transform only the flip remains.
        m_WorldToCamera.SetScale(Vector3f(1, 1, -1));
        m_WorldToCamera *= worldToLocal;
        m_WorldToCameraDirty = false;
    }
    return m_WorldToCamera;
}

// The orthographic size is half the height of the view: size 5 with aspect 2 spans -10 to 10
// across and -5 to 5 up.
void Camera::CalculateProjectionMatrix(float zNear, float zFar, Matrix4x4f& out) const
{
    if (m_Orthographic)
        out.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                     m_OrthographicSize, zNear, zFar);
    else
        out.SetPerspective(m_FieldOfView, m_Aspect, zNear, zFar);
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    if (m_ProjectionDirty && m_ImplicitProjection)
    {
        CalculateProjectionMatrix(m_NearClip, m_FarClip, m_Projection);
        m_ProjectionDirty = false;
    }
    return m_Projection;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    if (m_WorldToClipDirty)
    {
        // Order matters: the product is projection times view, so a point goes through the view
        // first. Both getters refresh their own caches, which is why this flag must be raised
        // whenever either input changes.
        m_WorldToClip = GetProjectionMatrix();
        m_WorldToClip *= GetWorldToCameraMatrix();
        m_WorldToClipDirty = false;
    }
    return m_WorldToClip;
}

Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    Matrix4x4f out;
    Matrix4x4f::Invert_Full(GetWorldToCameraMatrix(), out);
    return out;
}

// Rebuilds the last plain custom projection with another near plane, keeping its field of view and
// off-centre shift. Without one it uses the camera's settings.
void Camera::CalculateCustomProjectionWithNear(float zNear, Matrix4x4f& out) const
{
    if (m_ImplicitCustomProjection)
    {
        CalculateProjectionMatrix(zNear, m_FarClip, out);
        return;
    }
    const Matrix4x4f& p = m_CustomProjection;
    const float n0 = m_NearClip;
    const float f = m_FarClip;
    // The window's edges are recovered at the camera's near plane and scaled to the new one. Going
    // from 0.3 to 0.6 gives s = 2 and a window twice as wide at twice the distance, so [0], [5],
    // [8] and [9] come out as they were and only the depth terms change.
    const float s = zNear / n0;
    const float kx = 2.0f * n0 / p[0];
    const float right = s * kx * (p[8] + 1.0f) * 0.5f;
    const float left = s * kx * ((p[8] + 1.0f) * 0.5f - 1.0f);
    const float ky = 2.0f * n0 / p[5];
    const float top = s * ky * (p[9] + 1.0f) * 0.5f;
    const float bottom = s * ky * ((p[9] + 1.0f) * 0.5f - 1.0f);
    out.SetZero();
    out[0] = 2.0f * zNear / (right - left);
    out[8] = (right + left) / (right - left);
    out[5] = 2.0f * zNear / (top - bottom);
    out[9] = (top + bottom) / (top - bottom);
    out[10] = -(f + zNear) / (f - zNear);
    out[14] = -(2.0f * f * zNear) / (f - zNear);
    out[11] = -1.0f;
}

float Camera::GetProjectionNear() const
{
    if (m_ImplicitProjection)
        return m_NearClip;
    const Matrix4x4f& p = m_Projection;
    if (p[1] != 0.0f || p[2] != 0.0f || p[4] != 0.0f || p[6] != 0.0f || p[8] != 0.0f || p[9] != 0.0f)
        return m_NearClip;
    // The near plane is the sum of the matrix's third and fourth rows; its offset over the length
    // of its normal is the distance. For near 0.3 and far 1000 this is 600 / 2000 = 0.3. Skewed or
    // off-centre matrices were sent back to the setting above.
    return -(p[14] + p[15]) / Magnitude(Vector3f(p[2] + p[3], p[6] + p[7], p[10] + p[11]));
}

float Camera::GetProjectionFar() const
{
    if (m_ImplicitProjection)
        return m_FarClip;
    const Matrix4x4f& p = m_Projection;
    if (p[1] != 0.0f || p[2] != 0.0f || p[4] != 0.0f || p[6] != 0.0f || p[8] != 0.0f || p[9] != 0.0f)
        return m_FarClip;
    return (p[15] - p[14]) / Magnitude(Vector3f(p[3] - p[2], p[7] - p[6], p[11] - p[10]));
}

// The target texture wins, then the first colour buffer unless it is the back buffer, then the
// window. Only the window can have an origin other than zero, which zeroOrigin removes.
Rectf Camera::GetTargetSurfaceRect(bool zeroOrigin) const
{
    if (const RenderTexture* target = m_TargetTexture)
        return Rectf(0, 0, float(target->GetWidth()), float(target->GetHeight()));
    if (const RenderSurfaceHandle first = m_TargetColorBuffers[0]; first != nullptr && !first->backBuffer)
        return Rectf(0, 0, float(first->width), float(first->height));
    RenderManager* manager = GetRenderManagerPtr();
    Rectf window = manager != nullptr ? manager->GetWindowRect() : Rectf(0, 0, 0, 0);
    if (zeroOrigin)
        window.x = window.y = 0.0f;
    return window;
}

Rectf Camera::GetPixelRect(bool zeroOrigin) const
{
    const Rectf t = GetTargetSurfaceRect(zeroOrigin);
    const Rectf& n = m_NormalizedViewPortRect;
    // A viewport of (0.5, 0, 1, 1) on an 800 by 600 surface starts as 400, 0, 800, 600 and is cut
    // to 400 wide, so the rectangle stays on the surface.
    Rectf r(n.x * t.width + t.x, n.y * t.height + t.y, n.width * t.width, n.height * t.height);
    RectIntersection(r, t);
    return r;
}

bool Camera::IsValidToRender() const
{
    const Rectf& n = m_NormalizedViewPortRect;
    if (n.width <= kMinViewportSize || n.height <= kMinViewportSize)
        return false;
    if (n.x >= 1.0f || n.x + n.width <= 0.0f || n.y >= 1.0f || n.y + n.height <= 0.0f)
        return false;
    if (m_NearClip >= m_FarClip)
        return false;
    // The size may be negative but not near zero, since the projection divides by it. Only a
    // perspective camera needs a near plane above zero.
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= kMinProjectionValue;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= kMinProjectionValue;
}

Vector3f Camera::WorldToScreenPoint(const Vector3f& p, bool* success) const
{
    RectInt v;
    RectfToRectInt(GetPixelRect(true), v);
    const Matrix4x4f& m = GetWorldToClipMatrix();
    const float w = RowDot(m, 3, p);
    if (std::fabs(w) <= kMinClipW)
    {
        if (success != nullptr)
            *success = false;
        return Vector3f(0, 0, 0);
    }
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f translation(cameraToWorld[12], cameraToWorld[13], cameraToWorld[14]);
    const float x = float(v.x) + float(v.width) * (RowDot(m, 0, p) / w + 1.0f) * 0.5f;
    const float y = float(v.y) + float(v.height) * (RowDot(m, 1, p) / w + 1.0f) * 0.5f;
    // The returned z is the distance along the view axis in world units, not a clip depth; the
    // minus is there because column 2 points backwards. A point behind the camera still counts as
    // a success, and its negative z gives it away.
    const float z = -Dot(p - translation, ColumnOf(cameraToWorld, 2));
    if (success != nullptr)
        *success = true;
    return Vector3f(x, y, z);
}

// Unprojects the pixel at a fixed clip depth to find a point q on its line of sight, then slides
// along that line until the distance along the view axis is p.z. Failure returns the origin, so
// callers that must tell it from a real point need the success flag.
Vector3f Camera::ScreenToWorldPoint(const Vector3f& p, bool* success) const
{
    if (success != nullptr)
        *success = false;
    RectInt v;
    RectfToRectInt(GetPixelRect(true), v);
    Matrix4x4f clipToWorld;
    Matrix4x4f::Invert_Full(GetWorldToClipMatrix(), clipToWorld);
    const float nx = (p.x - float(v.x)) * 2.0f / float(v.width) - 1.0f;
    const float ny = (p.y - float(v.y)) * 2.0f / float(v.height) - 1.0f;
    const Vector3f clip(nx, ny, kScreenToWorldDepth);
    const float w = RowDot(clipToWorld, 3, clip);
    if (std::fabs(w) <= kMinClipW)
        return Vector3f(0, 0, 0);
    const Vector3f q(RowDot(clipToWorld, 0, clip) / w, RowDot(clipToWorld, 1, clip) / w,
                     RowDot(clipToWorld, 2, clip) / w);
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f eye(cameraToWorld[12], cameraToWorld[13], cameraToWorld[14]);
    const Vector3f forward = ColumnOf(cameraToWorld, 2);
    const Vector3f d = q - eye;
    // How far q lies in front of the eye; the vector named forward is the backward axis, hence the
    // minus.
    const float t = -Dot(forward, d);
    if (std::fabs(t) < kMinProjectionValue)
        return Vector3f(0, 0, 0);
    if (success != nullptr)
        *success = true;
    // The inverse of an orthographic matrix keeps a last row of exactly 0, 0, 0, 1, and its w
    // needs no divide.
    const bool orthographic =
        clipToWorld[3] == 0.0f && clipToWorld[7] == 0.0f && clipToWorld[11] == 0.0f && clipToWorld[15] == 1.0f;
    // Orthographic sight lines are parallel, so q moves along the view axis: with t = 10 and p.z =
    // 4 it goes back 6 units.
    if (orthographic)
        return q + forward * (t - p.z);
    // Perspective sight lines meet at the eye, so the offset is scaled: with t = 10 and p.z = 5
    // the result is halfway to q.
    return eye + d * (p.z / t);
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& p) const
{
    return ScreenToViewportPoint(WorldToScreenPoint(p));
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& p) const
{
    const Rectf r = GetPixelRect(true);
    return Vector3f((p.x - r.x) / r.width, (p.y - r.y) / r.height, p.z);
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& p) const
{
    const Rectf r = GetPixelRect(true);
    return ScreenToWorldPoint(Vector3f(r.width * p.x + r.x, r.height * p.y + r.y, p.z));
}

// The ray starts on the near plane, not at the eye, and takes its direction from a second point
// one unit deeper. If either point fails, it starts at the camera's position and runs along world
// z.
void Camera::ScreenPointToRay(const Vector3f& p, Vector3f& origin, Vector3f& direction) const
{
    bool nearOk = false, farOk = false;
    const Vector3f a = ScreenToWorldPoint(Vector3f(p.x, p.y, m_NearClip), &nearOk);
    const Vector3f b = ScreenToWorldPoint(Vector3f(p.x, p.y, m_NearClip + 1.0f), &farOk);
    if (!nearOk || !farOk)
    {
        origin = GetPosition();
        direction = Vector3f(0, 0, 1);
        return;
    }
    origin = a;
    direction = Normalize(b - a);
}

// Only x and y pass through the inverse projection; p.z is handed back as it came, also when w is
// too small to divide by.
Vector3f Camera::ViewportToCameraPoint(const Vector3f& p) const
{
    Matrix4x4f inverse;
    Matrix4x4f::Invert_Full(GetProjectionMatrix(), inverse);
    const Vector3f clip(2.0f * p.x - 1.0f, 2.0f * p.y - 1.0f, 2.0f * ((p.z - m_NearClip) / m_FarClip) - 1.0f);
    const float w = RowDot(inverse, 3, clip);
    if (std::fabs(w) > kMinClipW)
        return Vector3f(RowDot(inverse, 0, clip) / w, RowDot(inverse, 1, clip) / w, p.z);
    return Vector3f(0, 0, p.z);
}

// Measures between the two lower corners of the pixel rectangle at the far distance. An
// orthographic camera of size 5 and aspect 2 filling its target gives 20.
float Camera::GetFarPlaneWorldWidth() const
{
    const Rectf r = GetPixelRect(true);
    const Vector3f a = ScreenToWorldPoint(Vector3f(r.x, r.y, m_FarClip));
    const Vector3f b = ScreenToWorldPoint(Vector3f(r.x + r.width, r.y, m_FarClip));
    return Magnitude(b - a);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Camera)
