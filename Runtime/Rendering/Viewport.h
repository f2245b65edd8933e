#pragma once

#include "Runtime/foundation/geometry/Plane.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Rectf.h"

class GfxDevice;

// A rectangle in whole pixels.
struct RectInt
{
    int x;
    int y;
    int width;
    int height;

    constexpr bool operator==(const RectInt& r) const
    {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
};

// Rounds the corners to the nearest pixel: the size is the rounded far edge
// minus the rounded origin, and a far edge below zero counts as zero.
void RectfToRectInt(const Rectf& rect, RectInt& out);
// rect := rect clipped to clip; an empty overlap keeps the larger origin and
// gets size 0.
void RectIntersection(Rectf& rect, const Rectf& clip);

// Moves a bottom-up rectangle into the device's viewport space: flipped
// against the screen height unless the device flips itself (and its
// projection is not inverted) or a render texture is active.
void SetupViewportFromRect(GfxDevice& device, RectInt& rect);
void SetViewportFromFloatRect(const Rectf& rect);

// Orthographic over the rectangle, near -1, far 100.
void OrthoMatrixFromRect(const Rectf& rect, Matrix4x4f& out);
// Shifts the projection by half a texel on devices that sample at texel
// corners; on the others the matrix is left alone.
void ApplyHalfTexelOffset(Matrix4x4f& matrix, bool flip);
void SetupPixelOrthoProjection(const Rectf& rect, GfxDevice& device, bool setIdentityView, bool flip);
void LoadFullScreenOrthoMatrix(float zNear, float zFar, bool noHalfTexelOffset, GfxDevice& device);
// Viewport and pixel projection over the render manager's window rectangle.
void SetupGUIViewportAndProjection();

// The six planes (left, right, bottom, top, near, far) of a column-major
// clip matrix, each divided by the length of its normal.
void ExtractProjectionPlanes(const Matrix4x4f& matrix, Plane planes[6]);
// The world-space clip planes of the device's current view and projection
// into the built-in vectors nexil_CameraWorldClipPlanes0 to 5.
void SetCameraWorldClipPlanes(GfxDevice& device);
