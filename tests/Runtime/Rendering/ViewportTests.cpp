/*
 * Checks the conversion of rectangles to device viewports, the projections built for them, the
 * extraction of clip planes and the saving of device matrices. Most tests create a recording
 * device, and a screen of known size where a flip is involved, then call one function and read the
 * result from the device's fields. Rectangles count y from the bottom, so a device that needs
 * flipping gets screen height - y - height. The device's flags for flipping, inversion and texel
 * offset select the branch under test.
 */
#include "Runtime/Rendering/DeviceMatricesState.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "tests/Runtime/Rendering/RenderingTestDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct RectCase
{
    Rectf in;
    RectInt out;
};

TEST(ViewportTests, RectfToRectInt_RoundsCornersAndClampsNegativeFarEdges)
{
    // Both corners are rounded and the size is their difference. In the first row 0.5 rounds to 1
    // and the far edge 10.7 to 11, which leaves 10; in the second, -0.6 becomes -1 and 0.4 becomes
    // 0, which leaves 1.
    const RectCase cases[] = {
        {{0.5f, 0.5f, 10.2f, 10.2f}, {1, 1, 10, 10}},
        {{-0.6f, 0.0f, 1.0f, 1.0f}, {-1, 0, 1, 1}},
        {{2.4f, 3.6f, 5.0f, 5.0f}, {2, 4, 5, 5}},
        // The far edge -4.5 + 0.5 is negative: it counts as 0, not as a wrapped value.
        {{-10.0f, -10.0f, 5.5f, 5.5f}, {-10, -10, 10, 10}},
    };
    for (const RectCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.width << ", " << c.in.height);
        // Starts from values that no case expects, so a field left unwritten would fail.
        RectInt out{99, 99, 99, 99};
        RectfToRectInt(c.in, out);
        EXPECT_EQ(out.x, c.out.x);
        EXPECT_EQ(out.y, c.out.y);
        EXPECT_EQ(out.width, c.out.width);
        EXPECT_EQ(out.height, c.out.height);
    }
}

TEST(ViewportTests, RectIntersection_ClipsAndNeverGoesNegative)
{
    Rectf inside(512.0f, 0.0f, 768.0f, 768.0f);
    RectIntersection(inside, Rectf(0, 0, 1024, 768));
    // The right edge 512 + 768 = 1280 is cut back to 1024, which leaves a width of 512.
    EXPECT_EQ(inside, Rectf(512, 0, 512, 768));

    Rectf disjoint(100.0f, 200.0f, 10.0f, 10.0f);
    RectIntersection(disjoint, Rectf(0, 0, 50, 50));
    // The origin stays where it was and only the size collapses: 50 - 100 would be -50, so the
    // width becomes 0.
    EXPECT_EQ(disjoint, Rectf(100, 200, 0, 0));
}

TEST(ViewportTests, SetupViewportFromRect_FlipsOnlyForTheBackBufferOfAFlippingDevice)
{
    RenderingTestDevice device;
    RenderingTestScreen screen(640, 480);
    // With a height of 480 the bottom strip moves to 480 - 0 - 50 = 430. The second strip would
    // start at 480 - 450 - 50 = -20, so the 20 rows outside are cut off and 30 remain from y = 0.
    const struct
    {
        const char* name;
        RectInt in;
        RectInt out;
    } cases[] = {
        {"bottom strip", {0, 0, 100, 50}, {0, 430, 100, 50}},
        {"sticks out at the top", {0, 450, 100, 50}, {0, 0, 100, 30}},
        {"full screen", {0, 0, 640, 480}, {0, 0, 640, 480}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RectInt rect = c.in;
        SetupViewportFromRect(device, rect);
        EXPECT_EQ(rect, c.out);
    }

    // A device that flips itself keeps the rectangle, unless it inverts its projection.
    device.SetHandlesVerticalFlip(true);
    // The same rectangle serves both calls: the first must leave it untouched for the second to
    // flip it to 430.
    RectInt kept{0, 0, 100, 50};
    SetupViewportFromRect(device, kept);
    EXPECT_EQ(kept, (RectInt{0, 0, 100, 50}));
    device.SetInvertProjection(true);
    SetupViewportFromRect(device, kept);
    EXPECT_EQ(kept, (RectInt{0, 430, 100, 50}));
}

TEST(ViewportTests, SetViewportFromFloatRect_ClampsNegativeSizesAndSetsTheDevice)
{
    RenderingTestDevice device;
    RenderingTestScreen screen(640, 480);
    SetViewportFromFloatRect(Rectf(10.4f, 20.6f, 100.4f, 49.6f));
    // Position and size are rounded separately here, unlike in RectfToRectInt: rounding the
    // corners 10.4 and 110.8 would give a width of 101 instead of 100.
    EXPECT_EQ(device.m_Viewport[0], 10);
    EXPECT_EQ(device.m_Viewport[1], 480 - 21 - 50);
    EXPECT_EQ(device.m_Viewport[2], 100);
    EXPECT_EQ(device.m_Viewport[3], 50);

    // Without a flip the rectangle's y passes straight through, and only the clamping of the
    // negative sizes is left to check.
    device.SetHandlesVerticalFlip(true);
    SetViewportFromFloatRect(Rectf(0.0f, 0.0f, -5.5f, -1.0f));
    EXPECT_EQ(device.m_Viewport[2], 0);
    EXPECT_EQ(device.m_Viewport[3], 0);
}

TEST(ViewportTests, HalfTexelOffset_OnlyOnDevicesThatAskForIt)
{
    RenderingTestDevice device;
    Matrix4x4f m;
    OrthoMatrixFromRect(Rectf(0, 0, 200, 100), m);
    const Matrix4x4f original = m;
    ApplyHalfTexelOffset(m, false);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], original[i]) << i;

    device.SetUsesHalfTexelOffset(true);
    ApplyHalfTexelOffset(m, false);
    // Elements 12 and 13 hold the translation. For a width of 200, m[0] is 2 / 200 = 0.01, so the
    // shift is 0.005 in clip space, half a pixel. The flag reverses the direction on both axes.
    EXPECT_FLOAT_EQ(m[12], original[12] - original[0] * 0.5f);
    EXPECT_FLOAT_EQ(m[13], original[13] + original[5] * 0.5f);
    // Starts again from the unshifted matrix, since the offset adds to whatever is already there.
    m = original;
    ApplyHalfTexelOffset(m, true);
    EXPECT_FLOAT_EQ(m[12], original[12] + original[0] * 0.5f);
    EXPECT_FLOAT_EQ(m[13], original[13] - original[5] * 0.5f);
}

TEST(ViewportTests, PixelAndFullScreenOrtho_MapTheRectangleOntoClipSpace)
{
    RenderingTestDevice device;
    device.m_View.SetScale(Vector3f(3, 3, 3));
    SetupPixelOrthoProjection(Rectf(0, 0, 200, 100), device, false, false);
    // The first flag decides about the view matrix: false leaves the scale of 3 alone, true
    // replaces it with the identity.
    EXPECT_EQ(device.m_View[0], 3.0f);
    const Vector3f corner = device.m_Projection.MultiplyPoint3(Vector3f(200, 100, 0));
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, 1.0f);
    SetupPixelOrthoProjection(Rectf(0, 0, 200, 100), device, true, false);
    EXPECT_EQ(device.m_View[0], 1.0f);

    device.SetUsesHalfTexelOffset(true);
    device.SetViewport(0, 0, 100, 0);
    LoadFullScreenOrthoMatrix(-1.0f, 1.0f, false, device);
    // Left 0.005, right 1.005; a zero-height viewport gives no vertical offset.
    const Vector3f origin = device.m_Projection.MultiplyPoint3(Vector3f(0.005f, 0.5f, 0));
    EXPECT_NEAR(origin.x, -1.0f, 1e-6f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-6f);
    LoadFullScreenOrthoMatrix(-1.0f, 1.0f, true, device);
    // With the flag set the offset is left out even on this device: 0 maps to -1, where a shift of
    // 0.005 would have moved it by 0.01.
    EXPECT_NEAR(device.m_Projection.MultiplyPoint3(Vector3f(0, 0, 0)).x, -1.0f, 1e-6f);
}

TEST(ViewportTests, GUIViewport_CoversTheRenderManagersWindow)
{
    RenderingTestDevice device;
    RenderingTestScreen screen(320, 240);
    CreateRenderManager();
    GetRenderManager().SetWindowRect(Rectf(0, 0, 320, 200));
    SetupGUIViewportAndProjection();
    DestroyRenderManager();
    // The window is 200 high on a screen of 240, so after the flip it starts at 240 - 0 - 200 =
    // 40.
    EXPECT_EQ(device.m_Viewport[1], 40);
    EXPECT_EQ(device.m_Viewport[3], 200);
    const Vector3f corner = device.m_Projection.MultiplyPoint3(Vector3f(320, 200, 0));
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, 1.0f);
}

TEST(ViewportTests, ExtractProjectionPlanes_OfTheIdentityAreTheUnitCube)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    Plane planes[6];
    ExtractProjectionPlanes(identity, planes);
    // Normals point inwards, so a point inside gives a positive distance to every plane. The order
    // is left, right, bottom, top, near, far, and other code here relies on near being number 4.
    const float expected[6][4] = {{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1},
                                  {0, -1, 0, 1}, {0, 0, 1, 1}, {0, 0, -1, 1}};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(planes[i].normal, Vector3f(expected[i][0], expected[i][1], expected[i][2]));
        EXPECT_EQ(planes[i].distance, expected[i][3]);
    }

    // A perspective: every plane's normal is unit length, the near plane sits at z = -0.5.
    Matrix4x4f perspective;
    perspective.SetPerspective(90.0f, 1.0f, 0.5f, 50.0f);
    ExtractProjectionPlanes(perspective, planes);
    for (const Plane& p : planes)
        EXPECT_NEAR(Magnitude(p.normal), 1.0f, 1e-6f);
    EXPECT_NEAR(planes[4].GetDistanceToPoint(Vector3f(0, 0, -0.5f)), 0.0f, 1e-5f);
    // The far plane comes out of a difference between nearly equal terms, about -1 and -1.02,
    // which magnifies rounding and calls for the wider tolerance.
    EXPECT_NEAR(planes[5].GetDistanceToPoint(Vector3f(0, 0, -50.0f)), 0.0f, 1e-3f);
}

TEST(ViewportTests, MatricesState_RestoresInOrderAndRefreshesClipPlanes)
{
    RenderingTestDevice device;
    device.m_World.SetTranslate(Vector3f(1, 2, 3));
    device.m_View.SetTranslate(Vector3f(0, 0, -10));
    device.m_Projection.SetOrtho(-1, 1, -1, 1, 0.1f, 100.0f);
    DeviceMatricesState saved;
    DeviceMatricesState::Save(saved, device);
    DeviceViewProjectionState savedViewProjection;
    DeviceViewProjectionState::Save(savedViewProjection, device);

    device.m_World.SetIdentity();
    device.m_View.SetIdentity();
    device.m_Projection.SetIdentity();
    // The matrices above were changed through the fields, and the log is emptied so that it holds
    // nothing but the calls made by Restore.
    device.calls.clear();
    DeviceMatricesState::Restore(saved);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"SetViewMatrix", "SetWorldMatrix", "SetProjectionMatrix"}));
    EXPECT_EQ(device.m_World[12], 1.0f);
    EXPECT_EQ(device.m_View[14], -10.0f);
    EXPECT_FLOAT_EQ(device.m_Projection[0], 1.0f);

    // The near plane of the restored camera lies 0.1 in front of z = 10 in world space.
    int first = -1;
    // The lookup yields the index of the first clip plane; the six follow one another in the order
    // of ExtractProjectionPlanes, so the near plane is at first + 4.
    ASSERT_TRUE(IsBuiltinVectorParam("nexil_CameraWorldClipPlanes0", &first));
    const Vector4f nearPlane = device.GetBuiltinParamValues().vectors[first + 4];
    EXPECT_NEAR(nearPlane.x * 0 + nearPlane.y * 0 + nearPlane.z * 9.9f + nearPlane.w, 0.0f, 1e-4f);

    device.m_World.SetIdentity();
    device.calls.clear();
    DeviceViewProjectionState::Restore(savedViewProjection);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"SetViewMatrix", "SetProjectionMatrix"}));
    // The world matrix is not part of this smaller state, so it keeps the identity set just before
    // instead of returning to the saved x of 1.
    EXPECT_EQ(device.m_World[12], 0.0f);
}
} // namespace
