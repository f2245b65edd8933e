/*
 * Runs video textures and webcam textures against a device that records uploads and cameras made
 * in code, so that sizes, pixels, log texts and playback state can be compared with fixed values.
 * A test fills in the fields of m_Cameras, makes a texture and calls Play, which opens a session
 * through the capture link. Send then delivers a frame from another thread, and the audio module's
 * UpdateVideoTextures takes it into the image buffer. The graphics caps, the device, the screen
 * manager and s_Cameras are global state, so whatever sets one of them must put it back.
 */
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "tests/Runtime/Audio/SyntheticCameras.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"

#include <cstring>
#include <optional>

namespace
{
// Values for npotTextureSupport: with 0 a 640 wide video gets a 1024 wide texture, with 2 it gets
// one of exactly 640.
constexpr int kNoArbitrarySizes = 0;
constexpr int kAnySize = 2;

// A plain video texture: Update draws nothing.
class TestVideoTexture final : public BaseVideoTexture
{
public:
    TestVideoTexture() : BaseVideoTexture(kMemTexture, ObjectCreationMode::CreateDefault) {}
    int GetClassID() const override { return 0; }
    void Update() override { ++updates; }
    int updates = 0;
};

// The capture link's lambda captures nothing, so it reaches the running test's cameras through
// this pointer. SetUp points it at the fixture's member and TearDown clears it.
SyntheticCameras* s_Cameras = nullptr;

// The orientation is a plain field, so a test can turn the screen between two queries without
// installing another manager.
class OrientedScreen final : public ScreenManager
{
public:
    int GetScreenOrientation() const override { return orientation; }
    int orientation = 1;
};
} // namespace

// The texture classes and the webcam texture on the recording device, the
// synthetic cameras as the platform's camera layer.
class VideoTextureTest : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        InitializeObjectRegistry();
        // GetGraphicsCaps returns the global by reference and tests write npotTextureSupport
        // through it. The copy is taken before a test can do so, and TearDown writes it back.
        m_SavedCaps = GetGraphicsCaps();
        RegisterTextureClassCallbacks();
        Object::RegisterClassCallbacks(WebCamTexture::kClassID, &WebCamTexture::RegisterClass,
                                       &WebCamTexture::InitializeClass, nullptr, &WebCamTexture::CleanupClass);
        Object::RegisterAllClasses();
        SetGfxDevice(&device);
        s_Cameras = &m_Cameras;
        m_CaptureLink.emplace(CameraCaptureServices{[]() -> CameraCaptureSystem* { return s_Cameras; }});
        m_Log = std::make_unique<LogCapture>();
    }
    // Live objects are deleted while the device, the capture link and the cameras still exist,
    // because a webcam texture that is still playing has a session that refers to m_Cameras.
    // s_Cameras is cleared only after the link that reads it has ended.
    void TearDown() override
    {
        m_Log.reset();
        DeleteAllLiveObjects();
        SetGfxDevice(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
        ObjectModelFixture::TearDown();
        m_CaptureLink.reset();
        s_Cameras = nullptr;
    }
    WebCamTexture* NewWebCam()
    {
        // Relies on SetUp having registered the class. The caller does not own the result:
        // DeleteAllLiveObjects in TearDown removes it.
        return static_cast<WebCamTexture*>(
            Object::Produce(WebCamTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    }

    TextureRecordingDevice device;
    GraphicsCapabilities m_SavedCaps;
    // The audio module drives the video textures for the player loop.
    AudioModule module;
    SyntheticCameras m_Cameras;
    // Optional, so that a test can end the link early and see the behaviour without a camera
    // layer.
    std::optional<CameraCaptureLink> m_CaptureLink;
    std::unique_ptr<LogCapture> m_Log;
};

TEST_F(VideoTextureTest, TheTextureAndBufferSizesFollowTheDevicesSizeRule)
{
    struct Case
    {
        int video[2];
        int npot;
        int texture[2];
        int padded[2];
        float uv[2];
    };
    // In the first case 640x480 goes up to the powers of two 1024x512, the buffer gains one spare
    // column and row (641x481), and the UV scales are 640/1024 = 0.625 and 480/512 = 0.9375. The
    // other two fit their texture exactly, so they have no padding and a scale of 1.
    const Case cases[] = {
        {{640, 480}, kNoArbitrarySizes, {1024, 512}, {641, 481}, {0.625f, 0.9375f}},
        {{640, 480}, kAnySize, {640, 480}, {640, 480}, {1.0f, 1.0f}},
        {{512, 256}, kNoArbitrarySizes, {512, 256}, {512, 256}, {1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.video[0]) + "x" + std::to_string(c.video[1]) + " npot " + std::to_string(c.npot));
        GetGraphicsCaps().npotTextureSupport = c.npot;
        // The device outlives the single case, so the list is emptied to make the count of one
        // upload below belong to this case.
        device.uploads.clear();
        TestVideoTexture texture;
        texture.InitVideoMemory(c.video[0], c.video[1]);
        EXPECT_EQ(texture.GetTextureWidth(), c.texture[0]);
        EXPECT_EQ(texture.GetTextureHeight(), c.texture[1]);
        EXPECT_EQ(texture.GetPaddedWidth(), c.padded[0]);
        EXPECT_EQ(texture.GetPaddedHeight(), c.padded[1]);
        EXPECT_FLOAT_EQ(texture.GetUVScaleX(), c.uv[0]);
        EXPECT_FLOAT_EQ(texture.GetUVScaleY(), c.uv[1]);
        EXPECT_EQ(texture.GetRuntimeMemorySize(), int64_t(c.texture[0]) * c.texture[1] * 4);
        ASSERT_EQ(device.uploads.size(), 1u);
        EXPECT_EQ(device.uploads[0].width, c.texture[0]);
        EXPECT_EQ(device.uploads[0].format, int(ARGB32));
        // Whole: the buffer itself (its 255s); else a blank image of the texture's size.
        uint32_t first = 0;
        std::memcpy(&first, device.uploads[0].level0.data(), 4);
        EXPECT_EQ(first, 255u);
        EXPECT_NE(texture.GetImageBuffer(), nullptr);
        EXPECT_TRUE(texture.DidUpdateThisFrame());
    }
}

TEST_F(VideoTextureTest, OverflowingSizesAreRefusedWithTheirTextAndNothingIsAllocated)
{
    GetGraphicsCaps().npotTextureSupport = kAnySize;
    TestVideoTexture addition;
    // INT_MAX has no room for even one more row, so a sum with it overflows.
    addition.InitVideoMemory(4, INT_MAX);
    EXPECT_EQ(addition.GetImageBuffer(), nullptr);
    EXPECT_EQ(m_Log->CountContaining("integer overflow in addition"), 1);
    TestVideoTexture multiplication;
    // Each side is an ordinary int, but the product is 2^32 pixels, which a 32-bit int cannot
    // hold.
    multiplication.InitVideoMemory(65536, 65536);
    EXPECT_EQ(multiplication.GetImageBuffer(), nullptr);
    EXPECT_EQ(m_Log->CountContaining("integer overflow in multiplication"), 1);
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(VideoTextureTest, CamerasAreListedUniquelyAndFoundByName)
{
    // A repeated name has a number appended, and a further clash appends to the name already
    // tried: the third "Cam" finds "Cam 1" taken as well and ends as "Cam 1 2", not "Cam 2".
    m_Cameras.devices = {{"Cam", 1}, {"Cam", kCameraPositionFront}, {"Cam", 1}, {"Other", 1}};
    std::vector<WebCamTexture::Device> listed;
    WebCamTexture::GetDeviceNames(listed);
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].name, "Cam");
    EXPECT_EQ(listed[1].name, "Cam 1");
    EXPECT_EQ(listed[2].name, "Cam 1 2");
    EXPECT_EQ(listed[1].flags, WebCamTexture::kFrontFacingFlag);
    EXPECT_EQ(listed[0].flags, 0);
    EXPECT_EQ(WebCamTexture::FindDeviceIndex("Cam 1 2"), 2);
    // An empty name means the first camera; with no cameras at all it gives -1 and a message of
    // its own.
    EXPECT_EQ(WebCamTexture::FindDeviceIndex(""), 0);
    EXPECT_EQ(WebCamTexture::FindDeviceIndex("Nope"), -1);
    EXPECT_EQ(m_Log->CountContaining("Cannot find webcam device Nope."), 1);
    m_Cameras.devices.clear();
    EXPECT_EQ(WebCamTexture::FindDeviceIndex(""), -1);
    EXPECT_EQ(m_Log->CountContaining("No available webcams are found."), 1);

    // The list still holds the four earlier entries here, so finding it empty afterwards shows
    // that the call clears it even when there is no camera layer.
    m_CaptureLink.reset();
    WebCamTexture::GetDeviceNames(listed);
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(m_Log->CountContaining("Video Capture is not available on this device."), 1);
}

TEST_F(VideoTextureTest, PresetsAndFrameRatesAreChosenClosestToTheRequest)
{
    // The nearest width wins: 1000 is 280 away from 1280 but 360 away from 640. Requests beyond
    // either end get the smallest or the largest preset.
    const std::pair<int, int> presets[] = {{700, 640}, {1000, 1280}, {0, 192}, {5000, 1920}};
    for (const auto& [requested, width] : presets)
        EXPECT_EQ(CameraCaptureController::ChoosePreset(requested, nullptr)->width, width) << requested;
    m_Cameras.missingPresetWidth = 1920;
    m_Cameras.devices = {{"Cam", 1}};
    WebCamTexture* camera = NewWebCam();
    camera->SetRequestedWidth(5000);
    camera->SetRequestedFPS(24.9f);
    // Set before Play, since the session reports these ranges when the capture is set up. The
    // requested 24.9 lies only in 15..30.
    m_Cameras.ranges = {{2, 15}, {15, 30}, {30, 60}};
    camera->Play();
    EXPECT_EQ(m_Cameras.preset, (std::pair<int, int>{1280, 720})) << "a preset the session lacks is passed over";
    EXPECT_EQ(m_Cameras.chosenRange.minimumRate, 15.0) << "24 fps is reachable in 15..30";
    EXPECT_EQ(m_Cameras.queueName, "cameraQueue");
    EXPECT_TRUE(m_Cameras.running);
}

TEST_F(VideoTextureTest, AFrameFromTheCameraQueueIsFlippedPaddedAndUploadedByTheFrameUpdate)
{
    // Without arbitrary sizes a 3x2 frame needs a 4x2 texture, which leaves one spare column and
    // no spare row.
    GetGraphicsCaps().npotTextureSupport = kNoArbitrarySizes;
    m_Cameras.devices = {{"Cam", 1}};
    WebCamTexture* camera = NewWebCam();
    camera->Play();
    ASSERT_TRUE(camera->IsCreated());
    // Send joins its thread before returning, so the whole frame has been handed over and the test
    // needs no waiting.
    m_Cameras.last->Send(3, 2);
    EXPECT_EQ(m_Cameras.deliveredOn, "cameraQueue");
    device.uploads.clear();
    module.UpdateVideoTextures();
    EXPECT_TRUE(camera->DidUpdateThisFrame());
    ASSERT_EQ(camera->GetTextureWidth(), 4);
    ASSERT_EQ(camera->GetPaddedWidth(), 4);
    ASSERT_EQ(camera->GetPaddedHeight(), 2) << "the texture's height leaves no spare row";
    const uint32_t* buffer = camera->GetImageBuffer();
    // Bottom row first: the camera's last row (y 1) leads; the spare column repeats the edge.
    const uint32_t expected[] = {CameraTestPixel(0, 1), CameraTestPixel(1, 1), CameraTestPixel(2, 1), CameraTestPixel(2, 1),
                                 CameraTestPixel(0, 0), CameraTestPixel(1, 0), CameraTestPixel(2, 0), CameraTestPixel(2, 0)};
    EXPECT_EQ(std::vector<uint32_t>(buffer, buffer + 8),
              std::vector<uint32_t>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(camera->GetBufferFormat(), int(BGRA32));

    // No new frame: the next frame's update only clears the flag.
    module.UpdateVideoTextures();
    EXPECT_FALSE(camera->DidUpdateThisFrame());
    // Pausing must halt both the texture's playback and the session. Stopping must also undo the
    // creation and give up the image buffer, while the object itself stays alive for these checks.
    module.PauseVideoTextures();
    EXPECT_FALSE(camera->IsPlaying());
    EXPECT_FALSE(m_Cameras.running);
    module.StopVideoTextures();
    EXPECT_FALSE(camera->IsCreated());
    EXPECT_EQ(camera->GetImageBuffer(), nullptr);
}

TEST_F(VideoTextureTest, AnUnknownCameraLeavesTheTextureUncreatedButPlaying)
{
    m_Cameras.devices = {{"Cam", 1}};
    WebCamTexture* camera = NewWebCam();
    camera->SetDevice("Missing");
    // The failed lookup leaves no texture, yet the playing flag is set, and that flag alone is
    // enough for CanSetReadable to refuse below.
    camera->Play();
    EXPECT_FALSE(camera->IsCreated());
    EXPECT_TRUE(camera->IsPlaying());
    EXPECT_EQ(m_Log->CountContaining("Cannot find webcam device Missing."), 1);
    // Readable only here, and never while playing.
    EXPECT_FALSE(camera->CanSetReadable(true));
    EXPECT_EQ(m_Log->CountContaining("Can't change readable state while already playing."), 1);
    camera->Stop();
    EXPECT_FALSE(camera->CanSetReadable(false));
    EXPECT_EQ(m_Log->CountContaining("Can't change readable state because CVOpenGLESTextureCache is not supported."),
              1);
    EXPECT_TRUE(camera->CanSetReadable(true));
}

TEST_F(VideoTextureTest, TheRotationFollowsTheScreenAndTheCamerasFacing)
{
    OrientedScreen screen;
    SetScreenManager(&screen);
    m_Cameras.devices = {{"Back", 1}, {"Front", kCameraPositionFront}};
    WebCamTexture* back = NewWebCam();
    back->SetDevice("Back");
    back->Play();
    WebCamTexture* front = NewWebCam();
    front->SetDevice("Front");
    front->Play();
    // Each row is the screen orientation, then the angle for the back and for the front camera.
    // The two differ by 180 degrees in orientations 3 and 4 and agree in the others.
    const int expected[][3] = {{1, 90, 90}, {2, 270, 270}, {3, 0, 180}, {4, 180, 0}, {0, 0, 0}};
    for (const auto& row : expected)
    {
        // The cameras are already playing, so the angle has to come from the orientation at the
        // time of the query, not from the one at Play.
        screen.orientation = row[0];
        EXPECT_EQ(back->GetVideoRotationAngle(), row[1]) << row[0];
        EXPECT_EQ(front->GetVideoRotationAngle(), row[2]) << row[0];
    }
    // The screen is a local while the cameras live on until TearDown, so the global pointer must
    // be cleared before the function ends.
    SetScreenManager(nullptr);
}
