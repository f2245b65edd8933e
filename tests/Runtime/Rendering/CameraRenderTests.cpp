/*
 * Renders through a Camera, directly and through the render manager, and checks messages, clears,
 * matrices and device state on a recording test device. The fixture adds render message callbacks
 * and a GUI layer hook to the culling fixture, all writing to one log, so the tests can compare
 * the order of a whole frame. Render takes the results of an earlier Cull and draws nothing if
 * they are not valid, while StandaloneRender and the render manager need no cull by the caller.
 * Several tests change global state, which the fixture's TearDown or the test itself puts back.
 */
#include "tests/Runtime/Rendering/CameraCullingFixture.h"

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/graphics/materials/Shader.h"

#include <optional>

namespace
{
// Kept apart from the culling log, so the expected render order need not mention OnPreCull.
std::vector<std::string> gRenderLog;
std::function<void()> gOnPreRender;
// The hook runs while the camera is in the middle of rendering. One test uses it to start a nested
// render, another to read the matrices set for the current eye.
void LogPreRender(Object*, int, MessageData&)
{
    gRenderLog.push_back("OnPreRender");
    if (gOnPreRender)
        gOnPreRender();
}
void LogPostRender(Object*, int, MessageData&)
{
    gRenderLog.push_back("OnPostRender");
}
void LogGUILayer(Camera&)
{
    gRenderLog.push_back("GUI layer");
}
void LogStereoEye(int eye)
{
    gRenderLog.push_back("eye " + std::to_string(eye));
}
// A plain function, because CameraServices holds function pointers. Together with LogStereoEye it
// stands for a screen that shows two eyes.
bool StereoOutput()
{
    return true;
}
int LinearColorSpace()
{
    return kLinearColorSpace;
}
bool LinearRenderingSupported()
{
    return true;
}

// The culling fixture with the render messages and a recording device.
class CameraRenderTests : public CameraCullingTests
{
protected:
    void RegisterExtraClasses() override
    {
        // The base registrations have to be repeated by this call, since the override replaces
        // them and the tests still need the Camera class.
        CameraCullingTests::RegisterExtraClasses();
        Shader::ClassRegistrationStub();
        PlayerSettings::ClassRegistrationStub();
    }
    void RegisterExtraMessages() override
    {
        CameraCullingTests::RegisterExtraMessages();
        MessageHandler::RegisterMessageCallback(Camera::kClassID, kOnPreRender, &LogPreRender,
                                                MessageIdentifier::kNoParameter);
        MessageHandler::RegisterMessageCallback(Camera::kClassID, kOnPostRender, &LogPostRender,
                                                MessageIdentifier::kNoParameter);
    }
    void SetUp() override
    {
        CameraCullingTests::SetUp();
        gRenderLog.clear();
        gOnPreRender = nullptr;
        // Setting the hook returns the one it replaces, which TearDown installs again.
        m_PreviousGUILayerHook = SetCameraGUILayerHook(&LogGUILayer);
    }
    void TearDown() override
    {
        gOnPreRender = nullptr;
        SetCameraGUILayerHook(m_PreviousGUILayerHook);
        // A default-constructed source takes away the linear colour space that one of the tests
        // installs, so later tests see the default again.
        SetColorSpaceSource(ColorSpaceSource());
        SetManagerInSlot(ManagerContext::kPlayerSettings, nullptr);
        // Done here for every test, so those that create a render manager don't destroy it
        // themselves. They do remove their registered cameras first.
        DestroyRenderManager();
        CameraCullingTests::TearDown();
    }
    // Looks up the parameter's index by its name and reads the value the device currently holds
    // for it, which is what a shader would get.
    static Vector4f BuiltinVector(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(IsBuiltinVectorParam(name, &index)) << name;
        return GetGfxDevice().GetBuiltinParamValues().vectors[index];
    }

    RenderingTestDevice device;
    RenderingTestScreen screen{640, 480};
    CameraGUILayerHook m_PreviousGUILayerHook = nullptr;
};

TEST_F(CameraRenderTests, ClearFlagsChooseWhatIsClearedWithTheBackgroundColour)
{
    // Bit 1 stands for the colour. A depth-only camera has 6, everything but colour, and a camera
    // that clears nothing has 0. The raw values 0 and 9 clear everything, just as the skybox and
    // solid colour do.
    const struct
    {
        int clearFlags;
        uint32_t bits;
    } cases[] = {{Camera::kSkybox, 7}, {Camera::kSolidColor, 7}, {Camera::kDepthOnly, 6}, {Camera::kDontClear, 0},
                 {0, 7}, {9, 7}};
    Camera* camera = AddCamera();
    camera->SetBackgroundColor(ColorRGBAf(0.5f, 0.25f, 1.0f, 0.75f));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.clearFlags);
        EXPECT_EQ(Camera::GetClearBits(c.clearFlags), c.bits);
        camera->SetClearFlags(c.clearFlags);
        device.calls.clear();
        // No case expects 99, so a clear that never reached the device can't pass on a value left
        // by the case before.
        device.lastClearFlags = 99;
        camera->Clear();
        if (c.bits == 0)
        {
            // With no bits set the device must not be called at all, not even with an empty clear.
            EXPECT_EQ(device.calls, std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(device.lastClearFlags, c.bits);
        // Gamma space: the colour goes out as it is.
        EXPECT_EQ(std::vector<float>(device.lastClearColor, device.lastClearColor + 4),
                  (std::vector<float>{0.5f, 0.25f, 1.0f, 0.75f}));
        // Colour only: a depth-only camera then clears nothing.
        device.calls.clear();
        camera->Clear(true);
        // The result depends on the camera's own bits: 7 & 1 gives one clear, 6 & 1 gives none.
        EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "Clear"), (c.bits & 1u) != 0 ? 1 : 0);
        if ((c.bits & 1u) != 0)
        {
            EXPECT_EQ(device.lastClearFlags, 1u);
        }
    }
}

TEST_F(CameraRenderTests, RenderingPathInForceIsDemotedToWhatTheDeviceCanDo)
{
    GraphicsCapabilities& caps = GetGraphicsCaps();
    // The capabilities are global and taken by reference, so a copy is kept and written back at
    // the end for the tests that follow.
    const GraphicsCapabilities saved = caps;
    // The pre-pass needs its render loop, render textures and a perspective camera; lacking any
    // one of them it becomes forward. Forward in turn needs shader level 20, so 19 takes it down
    // to vertex-lit. A path is only ever lowered here: vertex-lit stays vertex-lit even at level
    // 30.
    const struct
    {
        int path;
        bool orthographic;
        int shaderLevel;
        bool prePassLoop, renderTextures;
        int inForce;
    } cases[] = {
        {Camera::kRenderPathUsePlayerSettings, false, 20, true, true, Camera::kRenderPathForward},
        {Camera::kRenderPathPrePass, false, 20, true, true, Camera::kRenderPathPrePass},
        {Camera::kRenderPathPrePass, false, 20, false, true, Camera::kRenderPathForward},
        {Camera::kRenderPathPrePass, true, 20, true, true, Camera::kRenderPathForward},
        {Camera::kRenderPathPrePass, false, 20, true, false, Camera::kRenderPathForward},
        // A demoted pre-pass goes on down to vertex-lit on a weak device.
        {Camera::kRenderPathPrePass, true, 19, true, true, Camera::kRenderPathVertex},
        {Camera::kRenderPathForward, false, 19, false, true, Camera::kRenderPathVertex},
        {Camera::kRenderPathForward, false, 30, false, true, Camera::kRenderPathForward},
        {Camera::kRenderPathVertex, false, 30, true, true, Camera::kRenderPathVertex},
    };
    Camera* camera = AddCamera();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "path " << c.path << " ortho " << c.orthographic << " level "
                                        << c.shaderLevel << " pre-pass " << c.prePassLoop << " textures "
                                        << c.renderTextures);
        camera->SetRenderingPath(c.path);
        camera->SetOrthographic(c.orthographic);
        caps.shaderLevel = c.shaderLevel;
        caps.hasPrePassRenderLoop = c.prePassLoop;
        caps.hasRenderToTexture = c.renderTextures;
        EXPECT_EQ(camera->CalculateRenderingPath(), c.inForce);
    }
    caps = saved;
}

TEST_F(CameraRenderTests, InLinearColourSpaceTheBackgroundIsConvertedFromSRGBBeforeTheClear)
{
    // The colour space is known once the player settings exist.
    SetManagerInSlot(ManagerContext::kPlayerSettings, NewObject<PlayerSettings>());
    SetColorSpaceSource(ColorSpaceSource{&LinearColorSpace, &LinearRenderingSupported});
    // 0.5 lies on the curved part of sRGB: ((0.5 + 0.055) / 1.055)^2.4 is about 0.2140. 0.04 is in
    // the straight part near black and is divided by 12.92. Above 1 the expected value is a plain
    // power: 1.5^2.4 is about 2.646.
    const struct
    {
        float gamma, linear;
    } cases[] = {{0.5f, 0.214041f}, {0.04f, 0.04f / 12.92f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 2.646178f}};
    Camera* camera = AddCamera();
    camera->SetClearFlags(Camera::kSolidColor);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gamma);
        camera->SetBackgroundColor(ColorRGBAf(c.gamma, c.gamma, 0.5f, 0.5f));
        camera->Clear();
        EXPECT_NEAR(device.lastClearColor[0], c.linear, 1e-5f);
        EXPECT_NEAR(device.lastClearColor[1], c.linear, 1e-5f);
        // Blue stays at 0.5 in every case while red and green vary, so a mix-up of channels would
        // show.
        EXPECT_NEAR(device.lastClearColor[2], 0.214041f, 1e-5f);
        // Alpha is not a colour channel.
        EXPECT_EQ(device.lastClearColor[3], 0.5f);
    }
}

TEST_F(CameraRenderTests, DepthTexturesFollowTheModeAndTheLightPrePassMakesItsOwn)
{
    // The two modes are separate bits and can be asked for together, as the third case does.
    constexpr int depth = Camera::kDepthTexDepthBit;
    constexpr int normals = Camera::kDepthTexDepthNormalsBit;
    const struct
    {
        int mode, path;
        bool nativeDepth;
        int drawn;
    } cases[] = {
        {0, Camera::kRenderPathForward, true, 0},
        {depth, Camera::kRenderPathForward, false, depth},
        {depth | normals, Camera::kRenderPathForward, true, depth | normals},
        {normals, Camera::kRenderPathVertex, true, normals},
        // The pre-pass has a depth texture of its own where the device can
        // sample depth, and must draw one where it cannot; it always makes
        // its own normals.
        {depth | normals, Camera::kRenderPathPrePass, true, 0},
        {0, Camera::kRenderPathPrePass, false, depth},
        {normals, Camera::kRenderPathPrePass, false, depth},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " path " << c.path << " native " << c.nativeDepth);
        // The choice needs no camera, only the three inputs. For example, a pre-pass asked for
        // normals on a device that can't sample depth draws depth alone: the depth it lacks, but
        // not the normals it makes itself.
        EXPECT_EQ(Camera::DepthTexturesToDraw(c.mode, c.path, c.nativeDepth), c.drawn);
    }
}

TEST_F(CameraRenderTests, ShaderDeltaTimesStayWithinFiveMillisecondsAndAFifthOfASecond)
{
    // Each expected vector holds delta, 1/delta, smooth and 1/smooth, clamped to 0.005 to 0.2
    // before the division. A delta of 0 thus shows as 0.005 and 200 instead of dividing by zero,
    // and 0.5 shows as 0.2 and 5.
    const struct
    {
        float delta, smooth;
        Vector4f shown;
    } cases[] = {
        {0.02f, 0.025f, Vector4f(0.02f, 50.0f, 0.025f, 40.0f)},
        {0.0f, 0.001f, Vector4f(0.005f, 200.0f, 0.005f, 200.0f)},
        {-1.0f, 0.2f, Vector4f(0.005f, 200.0f, 0.2f, 5.0f)},
        {0.5f, 3.0f, Vector4f(0.2f, 5.0f, 0.2f, 5.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.delta << " " << c.smooth);
        const Vector4f v = Camera::ShaderDeltaTime(c.delta, c.smooth);
        EXPECT_FLOAT_EQ(v.x, c.shown.x);
        EXPECT_FLOAT_EQ(v.y, c.shown.y);
        EXPECT_FLOAT_EQ(v.z, c.shown.z);
        EXPECT_FLOAT_EQ(v.w, c.shown.w);
    }
    // The camera's set-up hands them to the shaders; without a clock the
    // frame took no time, which shows as the shortest step.
    Camera* camera = AddCamera(Vector3f(1, 2, 3));
    // Writes the values to the device's built-in parameters, where BuiltinVector reads them back.
    // The camera position is the one given to AddCamera.
    camera->SetupShaderParams();
    const Vector4f delta = BuiltinVector("nexil_DeltaTime");
    EXPECT_FLOAT_EQ(delta.x, 0.005f);
    EXPECT_FLOAT_EQ(delta.y, 200.0f);
    const Vector4f position = BuiltinVector("_WorldSpaceCameraPos");
    EXPECT_EQ(std::vector<float>({position.x, position.y, position.z}), std::vector<float>({1, 2, 3}));
}

TEST_F(CameraRenderTests, RenderSendsTheMessagesUnlessToldNotToAndRefusesToRenderWhileRendering)
{
    Camera* camera = AddCamera();
    CullResults results;
    // Render does not cull by itself; it needs these results, and the same ones serve all the
    // valid renders below.
    camera->Cull(results);
    ASSERT_TRUE(results.isValid);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    EXPECT_EQ(gRenderLog, (std::vector<std::string>{"OnPreRender", "OnPostRender", "GUI layer"}));

    gRenderLog.clear();
    // The flag silences the GUI layer as well as the two messages.
    camera->Render(results, Camera::kRenderFlagDontSendMessages);
    EXPECT_EQ(gRenderLog, std::vector<std::string>{});

    // Cull results that are not valid draw nothing.
    CullResults notCulled;
    camera->Render(notCulled, 0);
    EXPECT_EQ(gRenderLog, std::vector<std::string>{});

    // The nested render must be refused before it sends OnPreRender. Otherwise that message would
    // run this hook again, and so on without end.
    gOnPreRender = [&] { camera->Render(results, 0); };
    LogCapture log;
    camera->Render(results, 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    // The text is kept as players have always seen it.
    EXPECT_EQ(log.Entries()[0].message, "Attempting to render from a camera that is currently rendering. Create a copy "
                                        "of the camera (Camear.CopyFrom) if you wish to do this.");
    EXPECT_EQ(log.Entries()[0].mode, 512);
    EXPECT_FALSE(camera->IsRendering());
}

TEST_F(CameraRenderTests, TheRenderManagerCullsAndRendersEachCameraItself)
{
    CreateRenderManager();
    Camera* camera = AddCamera();
    GetRenderManager().AddCamera(camera);
    GetRenderManager().RenderCameras();
    // The test never calls Cull, so this message shows that the manager did the culling.
    EXPECT_EQ(gCullingLog, std::vector<std::string>{"OnPreCull"});
    EXPECT_EQ(gRenderLog, (std::vector<std::string>{"OnPreRender", "OnPostRender", "GUI layer"}));
    // The camera stays current after the loop has finished.
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), camera);
    GetRenderManager().RemoveCamera(camera);
}

TEST_F(CameraRenderTests, StandaloneRenderDrawsEvenADisabledCameraButAReplacementSendsNoMessagesAndNoGUI)
{
    // A replacement shader silences messages and GUI for enabled and disabled cameras alike, so
    // the cases cross both choices.
    Shader* replacement = NewObject<Shader>();
    const struct
    {
        const char* name;
        bool enabled;
        Shader* shader;
        std::vector<std::string> log;
    } cases[] = {
        {"enabled", true, nullptr, {"OnPreRender", "OnPostRender", "GUI layer"}},
        {"disabled", false, nullptr, {"OnPreRender", "OnPostRender", "GUI layer"}},
        {"enabled, replacement", true, replacement, {}},
        {"disabled, replacement", false, replacement, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera* camera = AddCamera();
        camera->SetEnabled(c.enabled);
        gRenderLog.clear();
        camera->StandaloneRender(0, c.shader, "RenderType");
        EXPECT_EQ(gRenderLog, c.log);
        camera->GetGameObject()->SetActive(false);
    }
    // From the camera loop a disabled camera would draw no GUI layer.
    Camera* camera = AddCamera();
    CullResults results;
    // Culled while still enabled, because Cull gives a disabled camera invalid results and Render
    // would then draw nothing whatever the GUI rule is.
    camera->Cull(results);
    camera->SetEnabled(false);
    gRenderLog.clear();
    camera->Render(results, 0);
    EXPECT_EQ(gRenderLog, (std::vector<std::string>{"OnPreRender", "OnPostRender"}));
}

TEST_F(CameraRenderTests, StandaloneRenderPutsTheDeviceStateBackUnlessToldNotTo)
{
    CreateRenderManager();
    GetRenderManager().SetWindowRect(Rectf(0, 0, 640, 480));
    Camera* current = AddCamera();
    Camera* standalone = AddCamera(Vector3f(5, 0, 0));
    // A different camera from the one that renders, so the check can tell whether the current
    // camera was put back or replaced.
    GetRenderManager().SetCurrentCamera(current);
    const struct
    {
        int flags;
        bool restored;
    } cases[] = {{Camera::kRenderFlagSetRenderTarget, true},
                 {Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagDontRestoreRenderState, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        // This viewport and the matrix below are values the standalone camera would not set
        // itself, so finding them afterwards means they were restored.
        device.SetViewport(1, 2, 3, 4);
        Matrix4x4f marker;
        marker.SetTranslate(Vector3f(7, 8, 9));
        device.SetWorldMatrix(marker);
        standalone->StandaloneRender(c.flags, nullptr, "");
        const std::vector<int> viewport(device.m_Viewport, device.m_Viewport + 4);
        if (c.restored)
        {
            EXPECT_EQ(viewport, (std::vector<int>{1, 2, 3, 4}));
            // Element 12 is the x translation, 7 in the marker matrix.
            EXPECT_EQ(device.GetWorldMatrix()[12], 7.0f);
            EXPECT_EQ(GetRenderManager().GetCurrentCamera(), current);
        }
        else
        {
            // Without the restore, the standalone camera's own viewport remains, which covers the
            // whole 640 by 480 window.
            EXPECT_EQ(viewport, (std::vector<int>{0, 0, 640, 480}));
            EXPECT_EQ(GetRenderManager().GetCurrentCamera(), standalone);
        }
        // The unrestored case leaves the standalone camera current, so the starting state is set
        // again for whatever runs next.
        GetRenderManager().SetCurrentCamera(current);
    }
}

TEST_F(CameraRenderTests, StereoRendersTheLeftEyeThenTheRightWithShiftedViewsAndProjections)
{
    CameraServices services;
    services.isStereoOutput = &StereoOutput;
    services.setStereoEye = &LogStereoEye;
    // The services are in force as long as the link exists. Holding it in an optional lets the
    // test end it early with reset() and check that stereo goes away with it.
    std::optional<CameraLink> stereo(std::in_place, services);
    CreateRenderManager();
    Camera* camera = AddCamera();
    GetRenderManager().AddCamera(camera);
    // AddCamera set the aspect to 2, and a 90 degree field of view gives tan(45°) = 1. The divisor
    // for the projection's lean is therefore 2 × 5 × 2 × 1 = 20.
    camera->m_StereoSeparation = 0.1f;
    camera->m_StereoConvergence = 5.0f;
    camera->SetFieldOfView(90.0f);
    ASSERT_TRUE(camera->IsStereoEnabled());
    std::vector<float> viewShifts;
    std::vector<float> projectionShifts;
    // OnPreRender comes once per eye, after that eye's matrices have reached the device, so each
    // list ends up with the left value first and the right one second.
    gOnPreRender = [&] {
        viewShifts.push_back(device.GetViewMatrix()[12]);
        projectionShifts.push_back(device.GetProjectionMatrix()[8]);
    };
    GetRenderManager().RenderCameras();
    // Each eye gets a full set of messages and its own GUI layer. The last entry selects the left
    // eye again, so whatever renders next doesn't start out on the right one.
    EXPECT_EQ(gRenderLog, (std::vector<std::string>{"eye 0", "OnPreRender", "OnPostRender", "GUI layer", "eye 1",
                                                    "OnPreRender", "OnPostRender", "GUI layer", "eye 0"}));
    // Half the separation to either side; the projection leans by
    // separation / (2 convergence aspect tan(fov / 2)) = 0.1 / 20.
    ASSERT_EQ(viewShifts.size(), 2u);
    EXPECT_NEAR(viewShifts[0], -0.05f, 1e-6f);
    EXPECT_NEAR(viewShifts[1], 0.05f, 1e-6f);
    EXPECT_NEAR(projectionShifts[0], 0.005f, 1e-6f);
    EXPECT_NEAR(projectionShifts[1], -0.005f, 1e-6f);
    // Afterwards the camera follows its transform again.
    camera->GetGameObject()->GetTransform()->SetPosition(Vector3f(2, 0, 0));
    EXPECT_NEAR(camera->GetWorldToCameraMatrix()[12], -2.0f, 1e-6f);
    EXPECT_NEAR(camera->GetProjectionMatrix()[8], 0.0f, 1e-6f);
    // Without a screen that shows two eyes there is no stereo.
    stereo.reset();
    EXPECT_FALSE(camera->IsStereoEnabled());
    GetRenderManager().RemoveCamera(camera);
}
} // namespace
