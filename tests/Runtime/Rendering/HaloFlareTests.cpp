#include "Runtime/Rendering/FlareManager.h"
#include "Runtime/Rendering/HaloManager.h"
#include "Runtime/graphics/device/VBO.h"
#include "tests/Runtime/Rendering/LightingTestFixture.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <gtest/gtest.h>

namespace
{
class HaloFlareTests : public LightingFixture
{
};

float FlareTestDeltaTime()
{
    return 0.1f;
}
} // namespace

TEST_F(HaloFlareTests, HaloHandles_FollowTheLastEntry)
{
    HaloManager halos;
    EXPECT_EQ(halos.AddHalo(), 1);
    EXPECT_EQ(halos.AddHalo(), 2);
    EXPECT_EQ(halos.AddHalo(), 3);
    halos.DeleteHalo(3);
    EXPECT_EQ(halos.AddHalo(), 3);
    halos.DeleteHalo(2);
    EXPECT_EQ(halos.AddHalo(), 4);
    halos.DeleteHalo(99);
    ASSERT_EQ(halos.GetHalos().size(), 3u);
    EXPECT_EQ(halos.GetHalos()[0].handle, 1);
    EXPECT_EQ(halos.GetHalos()[1].handle, 3);
}

TEST_F(HaloFlareTests, LevelHaloManager_DrawsAtQueue3000AmongTheCamerasRenderablesUntilCleanedUp)
{
    RenderManager& manager = GetRenderManager();
    const size_t before = manager.GetRenderCallbacks().size();
    GetHaloManager();
    GetHaloManager();
    ASSERT_EQ(manager.GetRenderCallbacks().size(), before + 1);
    EXPECT_EQ(manager.GetRenderCallbacks().count(3000), 1u);
    CleanupHaloManager();
    EXPECT_EQ(manager.GetRenderCallbacks().size(), before);
}

TEST_F(HaloFlareTests, HaloVertices_FadeNearTheCameraAndRespectLayers)
{
    Matrix4x4f view;
    view.SetIdentity();
    struct Case
    {
        float z;
        std::uint32_t layers;
        int written;
        int expectedByte;
    };
    const Case cases[] = {
        {-2.0f, 1, 1, 0},                   // p.z = -s: t = 0
        {-3.0f, 1, 1, (200 * 129) >> 8},    // p.z = -1.5 s: t = 128
        {-5.0f, 1, 1, 200},                 // two sizes or more: unchanged
        {-1.0f, 1, 0, 0},                   // closer than its size
        {3.0f, 1, 0, 0},                    // behind the camera
        {-5.0f, 2, 0, 0},                   // not on the camera's layers
    };
    for (const Case& c : cases)
    {
        HaloManager halos;
        const int handle = halos.AddHalo();
        halos.UpdateHalo(handle, Vector3f(1, 0, c.z), ColorRGBA32(200, 200, 200, 200), 2.0f, c.layers);
        std::vector<HaloVertex> vertices(kHaloVerticesPerHalo);
        ASSERT_EQ(halos.WriteHaloVertices(view, 1, vertices.data()), c.written) << c.z;
        if (c.written == 0)
            continue;
        EXPECT_EQ(vertices[0].color.r, c.expectedByte) << c.z;
        EXPECT_EQ(vertices[20].color.a, c.expectedByte);
        // The centre is pulled a third of the size towards the camera; the
        // first rim vertex is the left one.
        EXPECT_FLOAT_EQ(vertices[0].position.z, c.z + 0.333f * 2.0f);
        EXPECT_EQ(vertices[2].position.x, 1.0f - 2.0f);
        EXPECT_EQ(vertices[2].u, 0.0f);
        EXPECT_EQ(vertices[2].v, 0.5f);
        EXPECT_EQ(vertices[18].position.x, vertices[2].position.x);
    }
}

TEST_F(HaloFlareTests, FlareBrightness_FadesInThenOut)
{
    FlareServices services;
    services.getDeltaTime = &FlareTestDeltaTime;
    const FlareLink link(services);
    // An orthographic camera of size 5 at the origin looking along +z (its
    // view space looks down -z): x = -5 is exactly on the left border.
    Camera* camera = NewObject<Camera>();
    camera->Reset();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    FlareManager& flares = FlareManager::Get();
    flares.AddCamera(camera);
    const int visible = flares.AddFlare();
    const int border = flares.AddFlare();
    const int ignored = flares.AddFlare();
    // In front of the camera, on the viewport border, and on layer 1.
    flares.UpdateFlare(visible, 1, Vector3f(0, 0, 10), false, 1, ColorRGBAf(1, 1, 1, 1), 3.0f, 1, 6);
    ASSERT_EQ(camera->WorldToViewportPoint(Vector3f(-5, 0, 10)).x, 0.0f);
    flares.UpdateFlare(border, 1, Vector3f(-5, 0, 10), false, 1, ColorRGBAf(1, 1, 1, 1), 3.0f, 1, 6);
    flares.UpdateFlare(ignored, 1, Vector3f(0, 0, 10), false, 1, ColorRGBAf(1, 1, 1, 1), 3.0f, 2, 6);

    std::vector<float> ramp;
    for (int i = 0; i < 4; ++i)
    {
        flares.UpdateVisibility(*camera);
        ramp.push_back((*flares.GetBrightness(camera))[size_t(visible)]);
    }
    flares.UpdateFlare(visible, 1, Vector3f(50, 0, 10), false, 1, ColorRGBAf(1, 1, 1, 1), 3.0f, 1, 6);
    for (int i = 0; i < 2; ++i)
    {
        flares.UpdateVisibility(*camera);
        ramp.push_back((*flares.GetBrightness(camera))[size_t(visible)]);
    }
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f, 0.85f, 0.7f};
    ASSERT_EQ(ramp.size(), 6u);
    for (size_t i = 0; i < ramp.size(); ++i)
        EXPECT_NEAR(ramp[i], expected[i], 1e-5f) << i;
    EXPECT_EQ((*flares.GetBrightness(camera))[size_t(border)], 0.0f);
    EXPECT_EQ((*flares.GetBrightness(camera))[size_t(ignored)], 0.0f);

    // A deleted slot is reused, and its brightness starts again at 0.
    flares.DeleteFlare(visible);
    EXPECT_EQ(flares.AddFlare(), visible);
    EXPECT_EQ((*flares.GetBrightness(camera))[size_t(visible)], 0.0f);
    flares.RemoveCamera(camera);
    EXPECT_EQ(flares.GetBrightness(camera), nullptr);
}

TEST_F(HaloFlareTests, FlareTextureRects)
{
    struct Case
    {
        int layout, image;
        FlareTexRect expected;
    };
    const Case cases[] = {
        {0, 0, {0.0f, 1.0f, 0.0f, 0.5f}},       {0, 3, {0.0f, 0.5f, 0.75f, 1.0f}},
        {1, 2, {0.0f, 0.5f, 0.75f, 1.0f}},      {1, 4, {0.75f, 1.0f, 0.5f, 0.625f}},
        {3, 5, {0.5f, 1.0f, 1.0f, 1.5f}},       // row 2 of a 2 × 2 grid: outside the texture
    };
    for (const Case& c : cases)
    {
        const FlareTexRect r = ComputeFlareTexRect(c.layout, c.image, 0.0f, 0.0f);
        EXPECT_EQ(r.uLeft, c.expected.uLeft) << c.layout << "/" << c.image;
        EXPECT_EQ(r.uRight, c.expected.uRight);
        EXPECT_EQ(r.vTop, c.expected.vTop);
        EXPECT_EQ(r.vBottom, c.expected.vBottom);
    }
}

TEST_F(HaloFlareTests, FlareOnTheViewAxis_RotatesAsIfPointingRight)
{
    Flare& flare = *NewObject<Flare>();
    FlareElement element;
    element.rotate = true;
    element.size = 100.0f;
    element.position = 0.0f;
    flare.m_Elements = {element};
    FlareVertex v[4];
    WriteFlareVertices(flare, Vector3f(0, 0, 2), 1.0f, ColorRGBAf(1, 1, 1, 1), 0.0f, v);
    // s = 100 × 2 × 0.01 = 2, s' = 2.8, (A, B) = (0, 2.8).
    EXPECT_FLOAT_EQ(v[0].position.x, -2.8f);
    EXPECT_FLOAT_EQ(v[0].position.y, 0.0f);
    EXPECT_FLOAT_EQ(v[1].position.y, -2.8f);
    // Without a texture there is no half texel to keep the images apart.
    EXPECT_EQ(flare.m_HalfTexelX, 0.0f);
    EXPECT_EQ(flare.m_HalfTexelY, 0.0f);
    EXPECT_EQ(v[0].color.r, 255);
}

// Without the flare shader there is no flare material: nothing is drawn and
// the brightness is left as it was.
TEST_F(HaloFlareTests, RenderFlares_WithoutTheFlareShader_DrawsNothing)
{
    Camera* camera = NewObject<Camera>();
    camera->Reset();
    FlareManager& flares = FlareManager::Get();
    flares.AddCamera(camera);
    Flare* flare = NewObject<Flare>();
    flare->m_Elements = {FlareElement()};
    const int handle = flares.AddFlare();
    flares.UpdateFlare(handle, flare->GetInstanceID(), Vector3f(0, 0, 10), false, 0.5f, ColorRGBAf(1, 1, 1, 1), 3.0f,
                       1, 6);
    TestGfxDevice device;
    flares.RenderFlares(*camera, device);
    EXPECT_EQ((*flares.GetBrightness(camera))[size_t(handle)], 0.0f);
}

// A light takes a flare slot only while its reference names a flare, and
// gives it back when it names none.
TEST_F(HaloFlareTests, ALightTakesAFlareSlotOnlyForAFlare)
{
    Flare* flare = NewObject<Flare>();
    Light* light = NewLight(Light::kPoint, Vector3f(1, 2, 3));
    light->m_Flare.m_InstanceID = NewObject<Camera>()->GetInstanceID();
    light->SetupFlare();
    EXPECT_EQ(light->GetFlareHandle(), -1) << "a camera is no flare";

    light->m_Flare.m_InstanceID = flare->GetInstanceID();
    light->SetupFlare();
    ASSERT_NE(light->GetFlareHandle(), -1);
    const FlareSlot& slot = FlareManager::Get().GetSlots()[size_t(light->GetFlareHandle())];
    EXPECT_EQ(slot.flare, flare->GetInstanceID());
    EXPECT_EQ(slot.position, Vector3f(1, 2, 3));
    EXPECT_FALSE(slot.infinite);
    EXPECT_EQ(slot.ignoreMask, 6u);

    light->m_Flare.m_InstanceID = 0;
    light->SetupFlare();
    EXPECT_EQ(light->GetFlareHandle(), -1);
    EXPECT_FALSE(slot.used);
}
