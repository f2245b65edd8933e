/*
 * Turns float rectangles into whole-pixel viewports and matching orthographic projections, and
 * derives the camera's clip planes for shaders. Viewport rectangles are rounded first and then
 * flipped in place, while projections are built from the unrounded, unflipped rectangle. Several
 * functions read the device's current state (active render texture, viewport, view and
 * projection), so that state has to be set before they run.
 */
#include "Runtime/Rendering/Viewport.h"

#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/graphics/device/GfxDevice.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kGUIOrthoNear = -1.0f;
constexpr float kGUIOrthoFar = 100.0f;

// Float to unsigned with the conversion's intent kept: negatives (and NaN)
// become 0 and values past the range saturate, where a bare cast wraps.
unsigned int FloatToUnsignedClamped(float value)
{
    // Written as a negated test because every comparison with NaN is false, which sends NaN down
    // this branch too.
    if (!(value > 0.0f))
        return 0u;
    // As a float this constant is 2^32, so any value that gets past the test fits the cast below.
    if (value >= 4294967295.0f)
        return 4294967295u;
    return static_cast<unsigned int>(value);
}

int FloorToInt(float value)
{
    // Floor rather than a bare cast, which truncates toward zero: with the callers' + 0.5f, -1.7
    // becomes floor(-1.2) = -2, where a cast would give -1.
    return static_cast<int>(std::floor(value));
}

int ClipPlanesVectorIndex()
{
    // Looked up once and kept for the life of the program. This outlasts a cleanup of the name
    // tables, because the slot comes from a constant array.
    static const int index = [] {
        int found = -1;
        IsBuiltinVectorParam("nexil_CameraWorldClipPlanes0", &found);
        return found;
    }();
    return index;
}
} // namespace

void RectfToRectInt(const Rectf& rect, RectInt& out)
{
    out.x = FloorToInt(rect.x + 0.5f);
    out.y = FloorToInt(rect.y + 0.5f);
    // Rounding the far edge instead of the width keeps rectangles that share an edge free of gaps.
    // For x 10.4 and width 10.3 the origin is 10, the far edge 21 and the width 11.
    out.width = static_cast<int>(FloatToUnsignedClamped(rect.x + rect.width + 0.5f)) - out.x;
    out.height = static_cast<int>(FloatToUnsignedClamped(rect.y + rect.height + 0.5f)) - out.y;
}

void RectIntersection(Rectf& rect, const Rectf& clip)
{
    // The far edges must be taken before rect.x and rect.y are overwritten below. With rect 0 to
    // 10 and clip 4 to 14, right is 10, x becomes 4 and the width 6.
    const float right = std::min(rect.x + rect.width, clip.x + clip.width);
    const float top = std::min(rect.y + rect.height, clip.y + clip.height);
    rect.x = std::max(rect.x, clip.x);
    rect.y = std::max(rect.y, clip.y);
    rect.width = std::max(0.0f, right - rect.x);
    rect.height = std::max(0.0f, top - rect.y);
}

void SetupViewportFromRect(GfxDevice& device, RectInt& rect)
{
    if ((device.HandlesVerticalFlip() && !device.GetInvertProjectionMatrix()) ||
        device.GetActiveRenderTexture() != nullptr)
        return;
    const int screenHeight = GetScreenManager().GetHeight();
    // The two edges measured from the other end of the screen. At screen height 480, y 10 and
    // height 100 give 470 and 370, so y becomes 370. With y 400 they are 80 and -20: y is clamped
    // to 0 and the height shrinks to 80.
    const int a = screenHeight - rect.y;
    const int b = a - rect.height;
    rect.y = std::max(0, std::min(a, b));
    rect.height = std::max(a, b) - rect.y;
}

void SetViewportFromFloatRect(const Rectf& rect)
{
    GfxDevice& device = GetGfxDevice();
    RectInt viewport;
    viewport.x = FloorToInt(rect.x + 0.5f);
    viewport.y = FloorToInt(rect.y + 0.5f);
    // Here the size is rounded on its own, unlike in RectfToRectInt: x 10.4 and width 10.3 give
    // width 10, not 11. A negative size becomes 0.
    viewport.width = static_cast<int>(FloatToUnsignedClamped(rect.width + 0.5f));
    viewport.height = static_cast<int>(FloatToUnsignedClamped(rect.height + 0.5f));
    SetupViewportFromRect(device, viewport);
    device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void OrthoMatrixFromRect(const Rectf& rect, Matrix4x4f& out)
{
    out.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, kGUIOrthoNear, kGUIOrthoFar);
}

void ApplyHalfTexelOffset(Matrix4x4f& matrix, bool flip)
{
    GfxDevice& device = GetGfxDevice();
    if (!device.UsesHalfTexelOffset())
        return;
    float offsetX = 0.5f;
    float offsetY = device.GetActiveRenderTexture() != nullptr ? 0.5f : -0.5f;
    if (flip)
    {
        offsetX = -offsetX;
        offsetY = -offsetY;
    }
    // Elements 12 and 13 are the translation, 0 and 5 the scale, so this equals moving the input
    // by half a unit, which is half a pixel in a pixel projection. For a rectangle from 0 to 100,
    // element 0 is 0.02 and element 12 goes from -1 to -1.01.
    matrix[12] -= matrix[0] * offsetX;
    matrix[13] -= matrix[5] * offsetY;
}

void SetupPixelOrthoProjection(const Rectf& rect, GfxDevice& device, bool setIdentityView, bool flip)
{
    Matrix4x4f projection;
    OrthoMatrixFromRect(rect, projection);
    ApplyHalfTexelOffset(projection, flip);
    device.SetProjectionMatrix(projection);
    if (setIdentityView)
    {
        Matrix4x4f identity;
        device.SetViewMatrix(identity.SetIdentity());
    }
}

void LoadFullScreenOrthoMatrix(float zNear, float zFar, bool noHalfTexelOffset, GfxDevice& device)
{
    float c = 0.0f;
    float d = 0.0f;
    if (device.UsesHalfTexelOffset() && !noHalfTexelOffset)
    {
        int viewport[4];
        device.GetViewport(viewport);
        // The projection spans 0 to 1, so half a texel is 0.5 divided by the viewport size: 0.0025
        // at width 200. A zero size gets no offset instead of a division by zero.
        c = viewport[2] != 0 ? 0.5f / static_cast<float>(viewport[2]) : 0.0f;
        const float e = viewport[3] != 0 ? 0.5f / static_cast<float>(viewport[3]) : 0.0f;
        d = device.GetActiveRenderTexture() != nullptr ? e : -e;
    }
    Matrix4x4f projection;
    projection.SetOrtho(c, c + 1.0f, d, d + 1.0f, zNear, zFar);
    device.SetProjectionMatrix(projection);
    Matrix4x4f identity;
    device.SetViewMatrix(identity.SetIdentity());
}

void SetupGUIViewportAndProjection()
{
    GfxDevice& device = GetGfxDevice();
    const Rectf window = GetRenderManager().GetWindowRect();
    RectInt viewport;
    RectfToRectInt(window, viewport);
    SetupViewportFromRect(device, viewport);
    device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    SetupPixelOrthoProjection(window, device, true, false);
}

void ExtractProjectionPlanes(const Matrix4x4f& m, Plane planes[6])
{
    float rows[4][4];
    for (int i = 0; i < 4; ++i)
    {
        // Storage is column-major, so one row is gathered with a stride of four.
        rows[i][0] = m[i];
        rows[i][1] = m[4 + i];
        rows[i][2] = m[8 + i];
        rows[i][3] = m[12 + i];
    }
    // Left, right, bottom, top, near, far: row 3 plus or minus rows 0, 1, 2.
    for (int plane = 0; plane < 6; ++plane)
    {
        // A point is inside when -w <= x <= w, and likewise for y and z, so even planes add the
        // row and odd ones subtract it. Plane 3 takes row 3 minus row 1, the top. The normals
        // point inward.
        const float sign = (plane & 1) == 0 ? 1.0f : -1.0f;
        const float* row = rows[plane / 2];
        float v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = sign > 0.0f ? rows[3][k] + row[k] : rows[3][k] - row[k];
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        planes[plane] = Plane(v[0] / length, v[1] / length, v[2] / length, v[3] / length);
    }
}

void SetCameraWorldClipPlanes(GfxDevice& device)
{
    Matrix4x4f viewProjection = device.GetDeviceProjectionMatrix();
    // Projection times view maps world space to clip space, which is what makes the extracted
    // planes world-space ones.
    viewProjection *= device.GetViewMatrix();
    Plane planes[6];
    ExtractProjectionPlanes(viewProjection, planes);
    const int first = ClipPlanesVectorIndex();
    if (first < 0)
        return;
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // Relies on the six plane names holding consecutive slots in the vector name table, 79 to 84.
    for (int i = 0; i < 6; ++i)
        values.vectors[first + i] =
            Vector4f(planes[i].normal.x, planes[i].normal.y, planes[i].normal.z, planes[i].distance);
}
