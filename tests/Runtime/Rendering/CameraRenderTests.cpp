#include "tests/Runtime/Rendering/CameraCullingFixture.h"

namespace
{
std::vector<std::string> gRenderLog;
std::function<void()> gOnPreRender;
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

// The culling fixture with the render messages and a recording device.
class CameraRenderTests : public CameraCullingTests
{
protected:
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
    }
    void TearDown() override
    {
        gOnPreRender = nullptr;
        DestroyRenderManager();
        CameraCullingTests::TearDown();
    }
    RenderingTestDevice device;
    RenderingTestScreen screen{640, 480};
};

TEST_F(CameraRenderTests, ClearFlagsChooseWhatIsClearedWithTheBackgroundColour)
{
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
        device.lastClearFlags = 99;
        camera->Clear();
        if (c.bits == 0)
        {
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
    const int savedLevel = caps.shaderLevel;
    const struct
    {
        int path;
        bool orthographic;
        int shaderLevel;
        int inForce;
    } cases[] = {
        {Camera::kRenderPathUsePlayerSettings, false, 20, Camera::kRenderPathForward},
        {Camera::kRenderPathPrePass, false, 20, Camera::kRenderPathForward},
        {Camera::kRenderPathPrePass, true, 20, Camera::kRenderPathForward},
        {Camera::kRenderPathForward, false, 19, Camera::kRenderPathVertex},
        {Camera::kRenderPathForward, false, 30, Camera::kRenderPathForward},
        {Camera::kRenderPathVertex, false, 30, Camera::kRenderPathVertex},
    };
    Camera* camera = AddCamera();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "path " << c.path << " ortho " << c.orthographic << " level " << c.shaderLevel);
        camera->SetRenderingPath(c.path);
        camera->SetOrthographic(c.orthographic);
        caps.shaderLevel = c.shaderLevel;
        EXPECT_EQ(camera->CalculateRenderingPath(), c.inForce);
    }
    caps.shaderLevel = savedLevel;
}

TEST_F(CameraRenderTests, RenderSendsTheMessagesUnlessToldNotToAndRefusesToRenderWhileRendering)
{
    Camera* camera = AddCamera();
    CullResults results;
    camera->Cull(results);
    ASSERT_TRUE(results.isValid);
    camera->Render(results, Camera::kRenderFlagSetRenderTarget);
    EXPECT_EQ(gRenderLog, (std::vector<std::string>{"OnPreRender", "OnPostRender"}));

    gRenderLog.clear();
    camera->Render(results, Camera::kRenderFlagDontSendMessages);
    EXPECT_EQ(gRenderLog, std::vector<std::string>{});

    // Cull results that are not valid draw nothing.
    CullResults notCulled;
    camera->Render(notCulled, 0);
    EXPECT_EQ(gRenderLog, std::vector<std::string>{});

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
    EXPECT_EQ(gCullingLog, std::vector<std::string>{"OnPreCull"});
    EXPECT_EQ(gRenderLog, (std::vector<std::string>{"OnPreRender", "OnPostRender"}));
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), camera);
    GetRenderManager().RemoveCamera(camera);
}
} // namespace
