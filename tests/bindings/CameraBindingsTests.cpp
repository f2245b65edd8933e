/*
 * Checks that engine cameras and the camera class scripts use agree in both directions. A test
 * makes a camera with NewCamera, hands its wrapper to a CameraScenarios method through Call and
 * compares the text the script returns. Several tests also read the engine camera afterwards, so a
 * value that lived on the script side alone would not pass. Geometry comes back as a list of
 * floats, which Numbers parses for comparison within a tolerance.
 */
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "tests/bindings/RenderingFixture.h"

#include <cmath>
#include <numbers>

namespace
{
using CameraBindings = RenderingFixture;

TEST_F(CameraBindings, SettingsSetByAScriptReachTheEngineCamera)
{
    Camera* camera = NewCamera("Eye", 0);
    // The masks are printed in decimal: 15 is the 0x0F and 48 the 0x30 read back from the engine
    // camera below.
    EXPECT_EQ(Call("CameraScenarios", "SetSettings", {Wrapper(camera)}),
              "45 | 45 | 0.5 | 0.5 | 250 | 250 | 3 | True | True | 15 | 48 | SolidColor");
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(camera->GetNear(), 0.5f);
    EXPECT_FLOAT_EQ(camera->GetFar(), 250.0f);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 3.0f);
    EXPECT_TRUE(camera->GetOrthographic());
    EXPECT_EQ(camera->GetCullingMask(), 0x0Fu);
    EXPECT_EQ(camera->GetEventMask(), 0x30u);
    EXPECT_EQ(camera->GetClearFlags(), Camera::kSolidColor);
}

TEST_F(CameraBindings, ScriptsReadTheEngineCamerasSettings)
{
    // The reverse direction: the values are set on the engine camera and the script does the
    // reading.
    Camera* camera = NewCamera("Eye", 0);
    camera->SetFieldOfView(30.0f);
    camera->SetNear(2.0f);
    camera->SetFar(80.0f);
    camera->SetOrthographicSize(7.5f);
    camera->SetDepth(-3.0f);
    // Bits 0 and 8, so the script must print 256 + 1 = 257; a mask cut to its low byte would print
    // 1.
    camera->SetCullingMask(0x101u);
    camera->SetEventMask(0u);
    camera->SetClearFlags(4);
    EXPECT_EQ(Call("CameraScenarios", "Settings", {Wrapper(camera)}), "30 | 2 | 80 | 7.5 | False | -3 | 257 | 0 | Nothing");
}

// The normalized viewport of a screen camera (640 x 480 window) and of a
// camera drawing into a 256 x 128 texture: the pixel rectangle is the
// viewport clipped to its target, and the aspect follows it.
TEST_F(CameraBindings, ViewportGivesThePixelRectangleOfItsTarget)
{
    struct Row
    {
        // Zero by zero makes a screen camera; other sizes give the camera a target texture of that
        // size.
        int textureWidth, textureHeight;
        float x, y, width, height;
        const char* expected;
    };
    // First row: x is 0.25 * 640 = 160 and the width 0.5 * 640 = 320, so the aspect is 320 / 480 =
    // 0.667. In the third row the viewport starts at the middle with full size; half of it lies
    // outside the window, which leaves 320 x 240 pixels while the normalized rectangle still reads
    // 1 x 1. In the last row 0.5 * 128 = 64 pixels of height give 256 / 64 = 4.
    const Row rows[] = {
        {0, 0, 0.25f, 0, 0.5f, 1, "(0.25, 0, 0.5, 1) | (160, 0, 320, 480) | 320 | 480 | 0.667"},
        {0, 0, 0, 0, 1, 1, "(0, 0, 1, 1) | (0, 0, 640, 480) | 640 | 480 | 1.333"},
        {0, 0, 0.5f, 0.5f, 1, 1, "(0.5, 0.5, 1, 1) | (320, 240, 320, 240) | 320 | 240 | 1.333"},
        {256, 128, 0, 0.5f, 1, 0.5f, "(0, 0.5, 1, 0.5) | (0, 64, 256, 64) | 256 | 64 | 4"},
    };
    for (const Row& row : rows)
    {
        // A new camera for each row, so no row starts from the viewport set by the one before.
        Camera* camera = NewCamera("Eye", 0, row.textureWidth, row.textureHeight);
        // Floats are passed by address, and the runtime reads them during the call, so the row has
        // to stay alive until it returns.
        EXPECT_EQ(Call("CameraScenarios", "Viewport",
                       {Wrapper(camera), (void*)&row.x, (void*)&row.y, (void*)&row.width, (void*)&row.height}),
                  row.expected);
        // The engine keeps the width as it was set: the third row still holds 1 although its pixel
        // rectangle was clipped to half the window.
        EXPECT_FLOAT_EQ(camera->GetNormalizedViewportRect().width, row.width);
    }
}

TEST_F(CameraBindings, TargetTextureIsTheEngineCamerasTexture)
{
    Camera* screenCamera = NewCamera("Screen", 0);
    Camera* textureCamera = NewCamera("Texture", 0, 64, 64);
    // The name is given to the engine's texture, so the script can answer Mirror only by reaching
    // that same object.
    textureCamera->GetTargetTexture()->SetName("Mirror");
    EXPECT_EQ(Call("CameraScenarios", "Target", {Wrapper(screenCamera)}), "<none>");
    EXPECT_EQ(Call("CameraScenarios", "Target", {Wrapper(textureCamera)}), "Mirror");
}

// A perspective camera at the origin looking along +z (60 degrees, 4:3):
// the point ahead lands in the middle; a point off the axis where the
// projection puts it, and both conversions back give the point again.
TEST_F(CameraBindings, PointsConvertBetweenWorldScreenAndViewport)
{
    Camera* camera = NewCamera("Eye", 0);
    const std::vector<float> values = Numbers(Call("CameraScenarios", "Conversions", {Wrapper(camera)}));
    // Fatal on purpose: the loop below indexes the 21 expected values by the size of the answer,
    // and a longer answer would read past their end.
    ASSERT_EQ(values.size(), 21u);
    // Half the height of the view at distance 10 is 10 * tan(30) = 5.77, and half its width is 4/3
    // of that, 7.70. The point (1, -2, 10) therefore lies at 0.5 * (1 + 1 / 7.70) = 0.565 across
    // and 0.5 * (1 - 2 / 5.77) = 0.327 up, which is about pixel (361.6, 156.9).
    const float halfHeight = 10.0f * std::tan(30.0f * std::numbers::pi_v<float> / 180.0f);
    const float asideX = 0.5f * (1.0f + 1.0f / (halfHeight * 4.0f / 3.0f));
    const float asideY = 0.5f * (1.0f - 2.0f / halfHeight);
    // Seven points of three values. The third value of a screen or viewport point is the distance
    // along the view, 10 here, and not a depth between 0 and 1.
    const float expected[] = {320,    240,    10,  0.5f,   0.5f, 10, asideX * 640, asideY * 480, 10, asideX, asideY,
                              10,     1,      -2,  10,     1,    -2, 10,           0.25f,        0.25f, 3};
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 0.002f) << "value " << i;
}

// Rays start on the near plane (0.3) and run through the screen point: along
// +z through the middle, and at the half-angle times the aspect through the
// right edge.
TEST_F(CameraBindings, ScreenPointToRayRunsFromTheNearPlaneThroughThePoint)
{
    Camera* camera = NewCamera("Eye", 0);
    const std::vector<float> values = Numbers(Call("CameraScenarios", "ScreenRays", {Wrapper(camera)}));
    ASSERT_EQ(values.size(), 12u);
    // The right edge leans by tan(30) * 4/3 = 0.770 in x for each unit of z.
    const float slope = std::tan(30.0f * std::numbers::pi_v<float> / 180.0f) * 4.0f / 3.0f;
    const float length = std::sqrt(slope * slope + 1.0f);
    // Two rays, each as origin then direction. The second origin has z = 0.3 and x = 0.3 * 0.770 =
    // 0.231, so 0.3 is measured along the view axis and not along the ray. Its direction is
    // divided by its length 1.262, giving about (0.610, 0, 0.792).
    const float expected[] = {0, 0, 0.3f, 0, 0, 1, 0.3f * slope, 0, 0.3f, slope / length, 0, 1.0f / length};
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 0.002f) << "value " << i;
}

TEST_F(CameraBindings, ViewSetByAScriptStaysUntilReset)
{
    Camera* camera = NewCamera("Eye", 0);
    EXPECT_EQ(Call("CameraScenarios", "DetachedView", {Wrapper(camera)}), "5 | 0 | 9");
    // The 9 that ends the script's text is still in the engine's matrix after the call has
    // returned.
    EXPECT_FLOAT_EQ(camera->GetWorldToCameraMatrix().Get(2, 3), 9.0f);
}

TEST_F(CameraBindings, MainCameraIsTheFirstEnabledTaggedCamera)
{
    // The test makes no camera and passes none, so First and Second are cameras the scenario sets
    // up itself.
    EXPECT_EQ(Call("CameraScenarios", "MainCamera"), "<none> | Second | <none> | First | First");
}

// Screen cameras in ascending depth, then texture cameras; a disabled camera is not listed.
TEST_F(CameraBindings, AllCamerasListsScreenCamerasBeforeTextureCameras)
{
    // Made first and with a depth between the two screen cameras, so neither creation order nor
    // depth alone would put it last.
    NewCamera("Texture", -1, 64, 64);
    Camera* back = NewCamera("Back", 2);
    NewCamera("Front", -5);
    // Its depth is the lowest of all, so it would head the list if disabled cameras were counted.
    NewCamera("Off", -9)->SetEnabled(false);
    EXPECT_EQ(Call("CameraScenarios", "AllCameras"), "3 | [Front, Back, Texture]");
    // Back moves from 2 to -10, below Front's -5, so the two swap; the texture camera stays last.
    const float deeper = -10.0f;
    EXPECT_EQ(Call("CameraScenarios", "Redepth", {Wrapper(back), (void*)&deeper}), "[Back, Front, Texture]");
    // The render manager's own list holds just the two enabled screen cameras. The check is fatal
    // because the next line reads the first entry.
    ASSERT_EQ(GetRenderManager().GetCameras().size(), 2u);
    EXPECT_EQ(GetRenderManager().GetCameras()[0], back);
}

// GetAllCameras into arrays of 3 (exact), 2 (short), 5 (longer) and null,
// with three cameras.
TEST_F(CameraBindings, GetAllCamerasFillsAnArrayLargeEnough)
{
    NewCamera("Texture", -1, 64, 64);
    NewCamera("Back", 2);
    NewCamera("Front", -5);
    struct Row
    {
        int length;
        const char* expected;
    };
    // The Marker entries show what was left alone: a short array is refused before anything is
    // written, and a longer one keeps its entries past the third. Length -1 stands for the null
    // array.
    const Row rows[] = {
        {3, "ok | 3 | [Front, Back, Texture]"},
        {2, "System.ArgumentException: Passed in array to fill with cameras is to small to hold the number of "
            "cameras. Use Camera.allCamerasCount to get the needed size. | 0 | [Marker, Marker]"},
        {5, "ok | 3 | [Front, Back, Texture, Marker, Marker]"},
        {-1, "System.NullReferenceException: (null)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Call("CameraScenarios", "FillAllCameras", {(void*)&row.length}), row.expected) << row.length;
}

TEST_F(CameraBindings, LayerCullDistancesTakeExactly32Floats)
{
    struct Row
    {
        int count;
        const char* expected;
        float lastLayer;
    };
    // Lengths on both sides of 32 are refused, and the zeros after the message show that a refused
    // array changes no distance. Length -1 stands for the null array.
    const Row rows[] = {
        {32, "ok | 32 | 0 | 1 | 31", 31.0f},
        {31, "NexilEngine.NexilException:  Array needs to contain exactly 32 floats for layerCullDistances. | 32 | 0 | 0 | 0",
         0.0f},
        {33, "NexilEngine.NexilException:  Array needs to contain exactly 32 floats for layerCullDistances. | 32 | 0 | 0 | 0",
         0.0f},
        {-1, "System.NullReferenceException: (null) | 32 | 0 | 0 | 0", 0.0f},
    };
    for (const Row& row : rows)
    {
        // The first row stores 31 for the last layer, so reusing its camera would break the zeros
        // expected from the refused rows.
        Camera* camera = NewCamera("Eye", 0);
        EXPECT_EQ(Call("CameraScenarios", "CullDistances", {Wrapper(camera), (void*)&row.count}), row.expected)
            << row.count;
        EXPECT_FLOAT_EQ(camera->GetLayerCullDistances()[31], row.lastLayer) << row.count;
    }
}

// A destroyed camera raises from every member; a wrong distance array is
// reported before the camera is looked at.
TEST_F(CameraBindings, DestroyedCameraRaises)
{
    const std::string gone = "System.NullReferenceException: ";
    const std::string members = gone + " | " + gone + " | " + gone + " | " + gone;
    // An array of 32 passes the length check, so the fifth error is the destroyed camera's own;
    // with 31 the length error comes first.
    const int exact = 32;
    EXPECT_EQ(Call("CameraScenarios", "DestroyedCamera", {(void*)&exact}), members + " | " + gone);
    const int shortArray = 31;
    EXPECT_EQ(Call("CameraScenarios", "DestroyedCamera", {(void*)&shortArray}),
              members + " | NexilEngine.NexilException:  Array needs to contain exactly 32 floats for layerCullDistances.");
}
} // namespace
