/*
 * Tests the screenshot path from a queued request to the PNG on disk. QueueScreenshot stores a
 * single pending request, CaptureScreenshotNow reads the framebuffer or renders several shifted
 * passes for a larger image, and a writer stores the file afterwards, so tests call
 * WaitForScreenshotWriter before they look at it. A fake engine supplies cameras, textures and the
 * window, paints a colour pattern that identifies pixel and pass, and records the state in force
 * at each render. The framebuffer it paints and the read-back are real GL.
 */
#include "Classes/App/ScreenshotTextureServices.h"
#include "Classes/Engine/ScreenshotEngineServices.h"
#include "Classes/Nexil/ScreenshotServices.h"
#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/ScreenshotCapture.h"
#include "Classes/Nexil/ScreenshotImage.h"
#include "Classes/Platform/DisplayPlatform.h"
#include "Classes/Platform/GlesContext.h"
#include "tests/Classes/support/ShellTestFixture.h"
#include "tests/support/LogCapture.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A decoded PNG file.
struct PngFile
{
    // Becomes true only after the pixels are decoded; size and format are filled in earlier, from
    // the header.
    bool ok = false;
    int width = 0;
    int height = 0;
    int colorType = -1;
    int bitDepth = 0;
    std::vector<uint8_t> rgb;

    // Counts y from the top row of the file, with three bytes per pixel: in an image 8 wide, pixel
    // (1, 2) starts at byte (2 * 8 + 1) * 3 = 51. The index is not checked, so tests first assert
    // that the file was read.
    std::array<int, 3> at(int x, int y) const
    {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

PngFile ReadPng(const std::string& path)
{
    PngFile file;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // A missing or unreadable file returns here with ok still false, so a test can use ok to ask
    // whether a valid file was written.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return file;
    // The file's own header, before the simplified reader converts anything.
    file.colorType = (image.format & PNG_FORMAT_FLAG_ALPHA) ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    file.bitDepth = (image.format & PNG_FORMAT_FLAG_LINEAR) ? 16 : 8;
    // From here on libpng converts to plain 8-bit RGB, whatever the file holds. The format fields
    // above must be taken before this line overwrites the header's value.
    image.format = PNG_FORMAT_RGB;
    file.width = int(image.width);
    file.height = int(image.height);
    // The size macro works from image.format, so it has to follow the assignment above. An 8 by 6
    // image needs 144 bytes.
    file.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows from the top down, which is the layout that at()
    // indexes.
    file.ok = png_image_finish_read(&image, nullptr, file.rgb.data(), 0, nullptr) != 0;
    return file;
}

struct FakeCamera
{
    Rectf viewport{0.0f, 0.0f, 1.0f, 1.0f};
    Rectf pixelRect{0.0f, 0.0f, 8.0f, 6.0f};
    bool orthographic = false;
    Matrix4x4f projection{};
    // Counts resetCameraProjection calls, so a test can tell one reset per pass from the extra one
    // at the end.
    int resets = 0;
    // The explicit projection in force at each render.
    std::vector<Matrix4x4f> renderedWith;
    // True from the moment a projection is set until the next reset. False after a capture means
    // that the camera is back on its automatic projection.
    bool hasExplicit = false;
};

struct FakeTexture
{
    FakeTexture() = default;
    FakeTexture(float initialBias, bool mipMapped) : bias(initialBias), hasMipMap(mipMapped) {}

    float bias = 0.0f;
    bool hasMipMap = false;
    // Counts how often the settings were applied; changing the bias alone does not raise it.
    int applies = 0;
    // The bias in force at each render.
    std::vector<float> renderedWith;
};

Matrix4x4f Identity()
{
    Matrix4x4f m;
    // The flat indices 0, 5, 10 and 15 form the diagonal of a 4 by 4 matrix, whether it is stored
    // by rows or by columns.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    return m;
}

// The engine side of a capture: cameras and textures by instance ID, a render
// that paints every pixel (c, r) of the bound framebuffer with (c * 16, r * 16,
// 10 + 20 * pass), and the device's read-back of the bound framebuffer.
class FakeScreenshotEngine : public ScreenshotEngineServices
{
public:
    Rectf windowRect() override { return window; }
    bool readbackImage(int x, int y, int width, int height, uint8_t* rgba) override
    {
        // Counted before the forced failure, so a count of 0 means that no read was even
        // attempted.
        ++readbacks;
        if (failReadback)
            return false;
        return ScreenshotEngineServices::readbackImage(x, y, width, height, rgba);
    }

    std::vector<int> onScreenCameras() override
    {
        std::vector<int> ids;
        for (const auto& [id, camera] : cameras)
            ids.push_back(id);
        return ids;
    }
    bool cameraExists(int id) override { return cameras.count(id) != 0; }
    // The accessors by ID use at(), which throws for an ID that is gone. A capture that touched a
    // destroyed camera or texture without asking whether it exists would therefore fail its test.
    Rectf cameraNormalizedViewport(int id) override { return cameras.at(id).viewport; }
    void setCameraNormalizedViewport(int id, const Rectf& viewport) override { cameras.at(id).viewport = viewport; }
    void resetCameraProjection(int id) override
    {
        FakeCamera& camera = cameras.at(id);
        ++camera.resets;
        camera.hasExplicit = false;
        camera.projection = Identity();
    }
    Rectf cameraPixelRect(int id) override { return cameras.at(id).pixelRect; }
    bool cameraIsOrthographic(int id) override { return cameras.at(id).orthographic; }
    Matrix4x4f cameraProjectionMatrix(int id) override { return cameras.at(id).projection; }
    void setCameraProjectionMatrix(int id, const Matrix4x4f& projection) override
    {
        cameras.at(id).projection = projection;
        cameras.at(id).hasExplicit = true;
    }

    std::vector<int> liveTextures() override
    {
        std::vector<int> ids;
        for (const auto& [id, texture] : textures)
            ids.push_back(id);
        return ids;
    }
    bool textureExists(int id) override { return textures.count(id) != 0; }
    float textureMipBias(int id) override { return textures.at(id).bias; }
    void setTextureMipBias(int id, float bias) override { textures.at(id).bias = bias; }
    bool textureHasMipMap(int id) override { return textures.at(id).hasMipMap; }
    void applyTextureSettings(int id) override { ++textures.at(id).applies; }

    void getAnisoLimits(int* minimum, int* maximum) override
    {
        *minimum = anisoMin;
        *maximum = anisoMax;
    }
    void setAnisoLimits(int minimum, int maximum) override
    {
        anisoMin = minimum;
        anisoMax = maximum;
        // Drops the limits seen at the last render, so they are gone once a capture puts the old
        // limits back. Tests that need them copy them from onRender.
        anisoDuringRender.clear();
    }

    void renderCameras() override
    {
        // The pass number is the count before this render, so a fresh engine starts with pass 0.
        const int pass = renders++;
        for (auto& [id, camera] : cameras)
            camera.renderedWith.push_back(camera.projection);
        for (auto& [id, texture] : textures)
            texture.renderedWith.push_back(texture.bias);
        anisoDuringRender = {anisoMin, anisoMax};
        if (paint)
            PaintPass(pass);
        // Runs last, after the state of cameras and textures has been recorded, so a callback may
        // erase entries and the loops above are already finished.
        if (onRender)
            onRender(pass);
    }
    void repaintGUI() override { ++guiRepaints; }
    std::string documentsFolder() override { return documents; }

    void PaintPass(int pass) const
    {
        // glClear fills the whole framebuffer unless the scissor test limits it, so a one-pixel
        // scissor box is what gives each pixel its own colour. Painting starts at the
        // framebuffer's origin and uses only the window's size, not its offset.
        glEnable(GL_SCISSOR_TEST);
        for (int r = 0; r < int(window.height); ++r)
        {
            for (int c = 0; c < int(window.width); ++c)
            {
                glScissor(c, r, 1, 1);
                // Dividing by 255 lets an 8-bit buffer return the same number: column 3 reads back
                // as red 48, and pass 2 as blue 50.
                glClearColor(float(c * 16) / 255.0f, float(r * 16) / 255.0f, float(10 + 20 * pass) / 255.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        }
        // Left enabled, the test would confine later clears to the last pixel painted.
        glDisable(GL_SCISSOR_TEST);
    }

    Rectf window{0.0f, 0.0f, 8.0f, 6.0f};
    bool failReadback = false;
    // Turned off by tests that look only at counts or recorded state, which saves one clear per
    // pixel and pass.
    bool paint = true;
    int readbacks = 0;
    int renders = 0;
    int guiRepaints = 0;
    int anisoMin = 2;
    int anisoMax = 8;
    std::vector<int> anisoDuringRender;
    std::map<int, FakeCamera> cameras;
    std::map<int, FakeTexture> textures;
    std::string documents;
    // Called with the pass number, so a test can look at the engine or change it between two
    // passes of one capture.
    std::function<void(int)> onRender;
};

// Gives each test its own folder, fake engine, GL context and bound framebuffer. The installed
// services point at the engine member, so TearDown takes the link down before the members are
// destroyed.
class ScreenshotCaptureTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // mkdtemp replaces the X characters in place, so this must be a writable array; afterwards
        // it holds the name of the new folder.
        char pattern[] = "/tmp/nexil-screenshots-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        engine.documents = pattern;
        ShellEngineServices withEngine = fakeEngine();
        withEngine.screenshotEngine = &engine;
        // Linked after the base SetUp, so that these services, with the fake screenshot engine
        // added, are the ones in force.
        screenshotLink = std::make_unique<ShellEngineLink>(withEngine);
        InstallScreenshotPNGEncoder();

        context = GetDisplayPlatform().createContext(kGlesRenderingAPI2, nullptr);
        ASSERT_TRUE(context);
        ASSERT_TRUE(GlesContext::setCurrentContext(context.get()));
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kFramebufferSide, kFramebufferSide);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }

    void TearDown() override
    {
        // The writer may still be busy with a file, and the steps below remove both the encoder
        // and the folder it works with.
        WaitForScreenshotWriter();
        // A request a test left pending is dropped without touching GL.
        if (IsScreenshotPending())
        {
            // A failing read-back makes the capture drop its request, so none is carried into the
            // next test. The window of one pixel keeps the image it allocates small.
            engine.failReadback = true;
            engine.window = Rectf(0, 0, 1, 1);
            CaptureScreenshotNow();
        }
        if (context)
        {
            // Deleting GL objects needs their context to be current, so this comes before the
            // context is released.
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &colorBuffer);
            GlesContext::setCurrentContext(nullptr);
        }
        context.reset();
        UninstallScreenshotPNGEncoder();
        screenshotLink.reset();
        std::filesystem::remove_all(engine.documents);
        ShellTest::TearDown();
    }

    std::string documentsFile(const std::string& name) const { return engine.documents + "/" + name; }

    // Queues, captures and waits for the file.
    PngFile captureAndRead(const std::string& name, int factor)
    {
        QueueScreenshot(name, factor);
        CaptureScreenshotNow();
        // The capture returns before the file is necessarily complete, so reading without this
        // wait could find no file or only part of one.
        WaitForScreenshotWriter();
        return ReadPng(documentsFile(name));
    }

    static constexpr int kFramebufferSide = 64;
    FakeScreenshotEngine engine;
    std::unique_ptr<ShellEngineLink> screenshotLink;
    std::unique_ptr<GlesContext> context;
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
};

// The factor passed to QueueScreenshot and the one that must result from clamping. Effective 0 and
// 1 both mean a single capture at window size.
struct FactorCase
{
    int requested;
    int effective;
};

class ScreenshotFactorTest : public ScreenshotCaptureTest, public ::testing::WithParamInterface<FactorCase>
{
};
} // namespace

TEST_P(ScreenshotFactorTest, Factor_IsClampedAndSizesTheFile)
{
    const FactorCase factor = GetParam();
    engine.window = Rectf(0, 0, 3, 2);
    engine.paint = false;
    const PngFile file = captureAndRead("shot.png", factor.requested);
    ASSERT_TRUE(file.ok);
    // For the 3 by 2 window a factor of 3 gives a 9 by 6 file from 9 renders. A request of 17 is
    // cut to 16, which gives 48 by 32 from 256 renders.
    const int n = factor.effective < 2 ? 1 : factor.effective;
    EXPECT_EQ(file.width, 3 * n);
    EXPECT_EQ(file.height, 2 * n);
    // Only a super-sampled capture renders the scene again, once per pass.
    EXPECT_EQ(engine.renders, factor.effective < 2 ? 0 : n * n);
    EXPECT_EQ(engine.guiRepaints, engine.renders);
}

INSTANTIATE_TEST_SUITE_P(Factors, ScreenshotFactorTest,
                         ::testing::Values(FactorCase{-3, 0}, FactorCase{0, 0}, FactorCase{1, 1}, FactorCase{2, 2},
                                           FactorCase{3, 3}, FactorCase{16, 16}, FactorCase{17, 16},
                                           FactorCase{1000, 16}),
                         [](const ::testing::TestParamInfo<FactorCase>& param) {
                             // Test names may not contain a minus sign, so -3 becomes
                             // RequestedMinus3.
                             return "Requested" + std::string(param.param.requested < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(param.param.requested));
                         });

TEST_F(ScreenshotCaptureTest, QueueScreenshot_ClampsTheFactorAndJoinsTheDocumentsFolder)
{
    QueueScreenshot("a.png", 40);
    EXPECT_TRUE(IsScreenshotPending());
    EXPECT_EQ(GetPendingScreenshotPath(), documentsFile("a.png"));
    EXPECT_EQ(GetPendingScreenshotSuperSize(), kMaxScreenshotSuperSize);
    // The second request replaces the first completely, path as well as factor, and a negative
    // factor is raised to 0.
    QueueScreenshot("b.png", -1);
    EXPECT_EQ(GetPendingScreenshotPath(), documentsFile("b.png"));
    EXPECT_EQ(GetPendingScreenshotSuperSize(), 0);
}

TEST_F(ScreenshotCaptureTest, FactorOne_WritesTheFrameAsRgb24TheWayUpTheWindowShowsIt)
{
    engine.window = Rectf(0, 0, 8, 6);
    // Painted by hand, because a capture at factor 1 reads the frame that is already there and
    // does not render.
    engine.PaintPass(0);
    const PngFile file = captureAndRead("frame.png", 1);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.colorType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(file.bitDepth, 8);
    ASSERT_EQ(file.width, 8);
    ASSERT_EQ(file.height, 6);
    // The file's first row is the read-back's last, the framebuffer's top.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(file.at(c, 5 - r), (std::array<int, 3>{c * 16, r * 16, 10})) << c << "," << r;
}

TEST_F(ScreenshotCaptureTest, WindowOffset_IsReadFromTheWindowRectangle)
{
    engine.window = Rectf(0, 0, 8, 6);
    engine.PaintPass(0);
    // Set after painting, so the full 8 by 6 pattern lies in the framebuffer and only the capture
    // sees the smaller rectangle. Its four numbers are cut down separately, to offset (2, 1) and
    // size 4 by 3.
    engine.window = Rectf(2.9f, 1.5f, 4.7f, 3.2f);
    const PngFile file = captureAndRead("offset.png", 0);
    ASSERT_TRUE(file.ok);
    ASSERT_EQ(file.width, 4);
    ASSERT_EQ(file.height, 3);
    // Rows 1 to 3 of the frame, the top one first.
    EXPECT_EQ(file.at(0, 0), (std::array<int, 3>{2 * 16, 3 * 16, 10}));
    // The file's last pixel is column 2 + 3 = 5 of the window's lowest row, which is row 1.
    EXPECT_EQ(file.at(3, 2), (std::array<int, 3>{5 * 16, 1 * 16, 10}));
}

TEST_F(ScreenshotCaptureTest, FactorTwo_InterleavesThePassesIntoATwiceLargerImage)
{
    engine.window = Rectf(0, 0, 8, 6);
    const PngFile file = captureAndRead("super.png", 2);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.colorType, PNG_COLOR_TYPE_RGB);
    ASSERT_EQ(file.width, 16);
    ASSERT_EQ(file.height, 12);
    ASSERT_EQ(engine.renders, 4);
    // Passes run row offset first: pass = v * 2 + u. The file starts with the top row.
    for (int v = 0; v < 2; ++v)
        for (int u = 0; u < 2; ++u)
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 8; ++c)
                {
                    SCOPED_TRACE(testing::Message() << "pass " << u << "," << v << " pixel " << c << "," << r);
                    // Neighbouring pixels of the file come from different passes. With u = 1, v =
                    // 0 and pixel (3, 2), the place is column 7, row 11 - 4 = 7, and the colour is
                    // (48, 32, 30), as pass 1 paints blue 30.
                    EXPECT_EQ(file.at(c * 2 + u, 11 - (r * 2 + v)),
                              (std::array<int, 3>{c * 16, r * 16, 10 + 20 * (v * 2 + u)}));
                }
}

TEST_F(ScreenshotCaptureTest, SuperSampling_OffsetsEachCameraByItsPassAndRestoresEverything)
{
    constexpr int n = 2;
    FakeCamera perspective;
    perspective.viewport = Rectf(0.1f, 0.2f, 0.5f, 0.6f);
    perspective.pixelRect = Rectf(0, 0, 40, 20);
    perspective.projection = Identity();
    FakeCamera orthographic = perspective;
    orthographic.orthographic = true;
    engine.cameras = {{11, perspective}, {12, orthographic}};
    engine.textures = {{21, FakeTexture{0.25f, true}}, {22, FakeTexture{-0.5f, false}}};
    engine.paint = false;

    captureAndRead("cams.png", n);
    ASSERT_EQ(engine.renders, n * n);
    for (int pass = 0; pass < n * n; ++pass)
    {
        SCOPED_TRACE(pass);
        const int u = pass % n;
        const int v = pass / n;
        // The shift is a fraction of a pixel, -0.5 or 0 for n = 2, divided by half the camera's
        // pixel width because clip space spans 2 units. For u = 0 and a width of 40 this gives
        // -0.5 / 20 = -0.025.
        const float dx = (float(u) / n - 0.5f) / (40 * 0.5f);
        const float dy = (float(v) / n - 0.5f) / (20 * 0.5f);
        const Matrix4x4f& p = engine.cameras.at(11).renderedWith[pass];
        EXPECT_FLOAT_EQ(p.Get(0, 2), dx);
        EXPECT_FLOAT_EQ(p.Get(1, 2), dy);
        EXPECT_FLOAT_EQ(p.Get(0, 3), 0.0f);
        // A perspective shift sits in the third column, where it is scaled by depth and evened out
        // again by the perspective divide. An orthographic projection has no such divide, so its
        // shift is a plain translation in the fourth column. The sign is reversed so that both
        // kinds move the image the same way.
        const Matrix4x4f& o = engine.cameras.at(12).renderedWith[pass];
        EXPECT_FLOAT_EQ(o.Get(0, 3), -dx);
        EXPECT_FLOAT_EQ(o.Get(1, 3), -dy);
        EXPECT_FLOAT_EQ(o.Get(0, 2), 0.0f);
        // Only a mipmapped texture is sharpened, by 1 + log2(n).
        EXPECT_FLOAT_EQ(engine.textures.at(21).renderedWith[pass], 0.25f - 2.0f);
        EXPECT_FLOAT_EQ(engine.textures.at(22).renderedWith[pass], -0.5f);
    }
    EXPECT_EQ(engine.anisoMin, 2);
    EXPECT_EQ(engine.anisoMax, 8);
    for (int id : {11, 12})
    {
        const FakeCamera& camera = engine.cameras.at(id);
        // Both cameras began with the same viewport, so one comparison serves for the two;
        // equality means that the capture left it as it was.
        EXPECT_EQ(camera.viewport, perspective.viewport);
        EXPECT_FALSE(camera.hasExplicit);
        // Once per pass, and once more when the capture ends.
        EXPECT_EQ(camera.resets, n * n + 1);
    }
    EXPECT_FLOAT_EQ(engine.textures.at(21).bias, 0.25f);
    EXPECT_FLOAT_EQ(engine.textures.at(22).bias, -0.5f);
    // Every texture is applied before the passes and again after them.
    EXPECT_EQ(engine.textures.at(21).applies, 2);
    EXPECT_EQ(engine.textures.at(22).applies, 2);
}

TEST_F(ScreenshotCaptureTest, SuperSampling_RaisesTheAnisoLimitsDuringThePasses)
{
    engine.paint = false;
    std::vector<std::vector<int>> seen;
    // The limits are copied inside each pass, since the engine forgets them when the capture sets
    // the old ones again.
    engine.onRender = [&](int) { seen.push_back(engine.anisoDuringRender); };
    captureAndRead("aniso.png", 2);
    ASSERT_EQ(seen.size(), 4u);
    for (const std::vector<int>& limits : seen)
        EXPECT_EQ(limits, (std::vector<int>{16, 16}));
    EXPECT_EQ(engine.anisoMin, 2);
    EXPECT_EQ(engine.anisoMax, 8);
}

TEST_F(ScreenshotCaptureTest, SuperSampling_SkipsCamerasAndTexturesDestroyedDuringThePasses)
{
    engine.paint = false;
    FakeCamera camera;
    camera.projection = Identity();
    engine.cameras = {{11, camera}, {12, camera}};
    engine.textures = {{21, FakeTexture{0.0f, true}}, {22, FakeTexture{0.0f, true}}};
    engine.onRender = [&](int pass) {
        // The camera and the texture vanish after the first of four passes, so passes 1 to 3 and
        // the final restore must do without them. Touching either would throw.
        if (pass == 0)
        {
            engine.cameras.erase(12);
            engine.textures.erase(22);
        }
    };
    const PngFile file = captureAndRead("gone.png", 2);
    EXPECT_TRUE(file.ok);
    EXPECT_EQ(engine.cameras.at(11).renderedWith.size(), 4u);
    // Four passes and the closing reset make 5, so the camera that survives is still handled in
    // full.
    EXPECT_EQ(engine.cameras.at(11).resets, 5);
    EXPECT_FLOAT_EQ(engine.textures.at(21).bias, 0.0f);
}

TEST_F(ScreenshotCaptureTest, TwoRequestsInOneFrame_OnlyTheSecondIsWritten)
{
    engine.PaintPass(0);
    QueueScreenshot("first.png", 1);
    // There is one pending slot, so this call overwrites the first request before anything is
    // captured.
    QueueScreenshot("second.png", 1);
    CaptureScreenshotNow();
    WaitForScreenshotWriter();
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_FALSE(std::filesystem::exists(documentsFile("first.png")));
    EXPECT_TRUE(ReadPng(documentsFile("second.png")).ok);
}

TEST_F(ScreenshotCaptureTest, CapturesInConsecutiveFrames_BothFilesAreWritten)
{
    engine.PaintPass(0);
    QueueScreenshot("one.png", 1);
    CaptureScreenshotNow();
    // Pass 3 paints blue 10 + 60 = 70 where pass 0 painted 10. The first file may still be in the
    // writer's hands at this point, so the two values prove that it kept its own pixels.
    engine.PaintPass(3);
    QueueScreenshot("two.png", 1);
    CaptureScreenshotNow();
    WaitForScreenshotWriter();
    const PngFile one = ReadPng(documentsFile("one.png"));
    const PngFile two = ReadPng(documentsFile("two.png"));
    ASSERT_TRUE(one.ok);
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(one.at(1, 1)[2], 10);
    EXPECT_EQ(two.at(1, 1)[2], 70);
}

TEST_F(ScreenshotCaptureTest, FailedReadBack_LogsAndDropsTheRequest)
{
    LogCapture log;
    engine.failReadback = true;
    QueueScreenshot("failed.png", 1);
    CaptureScreenshotNow();
    WaitForScreenshotWriter();
    EXPECT_EQ(log.CountContaining("Failed to capture screen shot"), 1);
    // A failed request is dropped and not kept for another try, so a lasting failure does not
    // repeat in later frames.
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_FALSE(std::filesystem::exists(documentsFile("failed.png")));
}

TEST_F(ScreenshotCaptureTest, ImageTooLargeToAllocate_FailsWithoutRendering)
{
    LogCapture log;
    engine.window = Rectf(0, 0, 100000, 100000);
    // The image would measure 1600000 pixels a side, 2.56 trillion in all. The zero counts below
    // show that memory is requested before the first pass is rendered.
    QueueScreenshot("huge.png", 16);
    CaptureScreenshotNow();
    // No wait is needed, because this failure is logged by the capture itself before it returns.
    EXPECT_EQ(log.CountContaining("Failed to capture screen shot"), 1);
    EXPECT_EQ(engine.renders, 0);
    EXPECT_EQ(engine.readbacks, 0);
    EXPECT_FALSE(IsScreenshotPending());
}

TEST_F(ScreenshotCaptureTest, EmptyWindow_FailsToCapture)
{
    LogCapture log;
    // A window without area leaves no pixels to store, which counts as a failed capture and not as
    // an empty file.
    engine.window = Rectf(0, 0, 0, 0);
    QueueScreenshot("empty.png", 1);
    CaptureScreenshotNow();
    EXPECT_EQ(log.CountContaining("Failed to capture screen shot"), 1);
}

TEST_F(ScreenshotCaptureTest, UnwritableFolder_LogsStoreFailureFromTheWriter)
{
    LogCapture log;
    // SetUp created only the upper folder, so reading the frame succeeds and opening the file
    // fails.
    engine.documents += "/missing/folder";
    engine.PaintPass(0);
    QueueScreenshot("lost.png", 1);
    CaptureScreenshotNow();
    // Storing fails inside the writer, so the log can be counted only after it has finished.
    WaitForScreenshotWriter();
    EXPECT_EQ(log.CountContaining("Failed to store screen shot"), 1);
}

TEST_F(ScreenshotCaptureTest, WithoutAnEncoder_LogsStoreFailureAndWritesNoFile)
{
    LogCapture log;
    // Without an encoder the frame is still captured, so the message expected is about storing and
    // not about capturing.
    UninstallScreenshotPNGEncoder();
    engine.PaintPass(0);
    QueueScreenshot("unencoded.png", 1);
    CaptureScreenshotNow();
    WaitForScreenshotWriter();
    EXPECT_EQ(log.CountContaining("Failed to store screen shot"), 1);
    EXPECT_FALSE(std::filesystem::exists(documentsFile("unencoded.png")));
}

TEST_F(ScreenshotCaptureTest, FileNameThatLeavesTheDocumentsFolder_IsRefused)
{
    // A valid request is queued first as a witness: after every refused name its path and its
    // factor of 3 must still be the pending ones.
    QueueScreenshot("kept.png", 3);
    for (const char* name : {"../escape.png", "sub/shot.png", "..\\escape.png", "/etc/shot.png", "..", ".", ""})
    {
        SCOPED_TRACE(name);
        // A new log for each name makes the count of 1 mean one message per refusal.
        LogCapture log;
        QueueScreenshot(name, 1);
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(GetPendingScreenshotPath(), documentsFile("kept.png"));
        EXPECT_EQ(GetPendingScreenshotSuperSize(), 3);
    }
    // Dots inside a plain name are fine.
    QueueScreenshot("shot..v2.png", 1);
    EXPECT_EQ(GetPendingScreenshotPath(), documentsFile("shot..v2.png"));
}

TEST_F(ScreenshotCaptureTest, ShellEntryPoints_AnswerFromTheCaptureByDefault)
{
    // Takes down the fixture's own screenshot services, so that the entry points fall back to the
    // capture tested here.
    screenshotServicesLink.reset();
    EXPECT_FALSE(ShellIsScreenshotPending());
    engine.PaintPass(0);
    // Factor 0 takes the same single-frame path as factor 1, so the frame painted above is what
    // ends up in the file.
    QueueScreenshot("entry.png", 0);
    EXPECT_TRUE(ShellIsScreenshotPending());
    ShellCaptureScreenshot();
    WaitForScreenshotWriter();
    EXPECT_FALSE(ShellIsScreenshotPending());
    EXPECT_TRUE(ReadPng(documentsFile("entry.png")).ok);
}
