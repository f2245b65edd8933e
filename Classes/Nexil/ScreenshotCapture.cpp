/*
 * Holds one pending screenshot request and turns it into a PNG. Queueing stores a path and a
 * factor; CaptureScreenshotNow later reads the frame, or renders it again n × n times with shifted
 * projections, and moves the pixels into a heap job. The writer thread then converts, encodes and
 * saves that job. The request state belongs to the main thread, and the wait before each new job
 * keeps the two threads from sharing an image.
 */
#include "Classes/Nexil/ScreenshotCapture.h"

#include "Classes/Engine/ScreenshotEngineServices.h"
#include "Classes/Nexil/ScreenshotImage.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Thread.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace
{
// The anisotropic limits during a super-sampled capture.
constexpr int kSuperSampleAniso = 16;

struct WriteJob
{
    std::string path;
    ScreenshotImage image;
};

// Main thread only.
struct ScreenshotState
{
    // An empty optional means no request; superSize has meaning only while a path is held.
    std::optional<std::string> pendingPath;
    int superSize = 0;
    // Idle until the first capture; runs one job at a time.
    Thread writer;
};

ScreenshotState& State()
{
    static ScreenshotState state;
    return state;
}

bool IsPlainFileName(const std::string& name)
{
    // "." and ".." contain no separator, so the search below would let them through; they are
    // tested by name.
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\") == std::string::npos;
}

void* WriteScreenshot(void* userData)
{
    // Takes ownership of the job, so it is freed on return whether or not the save succeeds. The
    // caller must not touch the pointer afterwards.
    std::unique_ptr<WriteJob> job(static_cast<WriteJob*>(userData));
    job->image.ConvertToRGB24();
    if (!SaveImageAsPNG(job->image, job->path))
        ErrorString("Failed to store screen shot");
    return nullptr;
}

struct CameraRecord
{
    int instanceID;
    Rectf viewport;
};

struct TextureRecord
{
    int instanceID;
    float mipBias;
};

// Reads the frame that is already rendered, without drawing anything. An empty result means that
// either the allocation or the read-back failed.
std::optional<ScreenshotImage> ReadFrame(ScreenshotEngineServices& engine, int x, int y, int width, int height)
{
    ScreenshotImage image;
    if (!image.Init(width, height, kScreenshotImageRGBA32))
        return std::nullopt;
    if (!engine.readbackImage(x, y, width, height, image.pixels()))
        return std::nullopt;
    return image;
}

// Shifts the camera's image by a fraction of a pixel for pass (u, v). Clip space is 2 units wide,
// so one pixel is 2 / width: with n = 2, u = 0 gives dx = -1 / width, half a pixel, and u = 1
// gives 0.
void OffsetProjection(ScreenshotEngineServices& engine, int camera, int u, int v, int n)
{
    // Starts from the camera's own projection, as the offsets of successive passes would otherwise
    // add up.
    engine.resetCameraProjection(camera);
    const Rectf pixels = engine.cameraPixelRect(camera);
    Matrix4x4f projection = engine.cameraProjectionMatrix(camera);
    const float dx = (float(u) / float(n) - 0.5f) / (pixels.width * 0.5f);
    const float dy = (float(v) / float(n) - 0.5f) / (pixels.height * 0.5f);
    if (engine.cameraIsOrthographic(camera))
    {
        projection.Get(0, 3) -= dx;
        projection.Get(1, 3) -= dy;
    }
    else
    {
        // A perspective divide is by -z, so adding to the z column moves the image by -dx, the
        // same direction as the subtraction in the orthographic case.
        projection.Get(0, 2) += dx;
        projection.Get(1, 2) += dy;
    }
    engine.setCameraProjectionMatrix(camera, projection);
}

std::optional<ScreenshotImage> SuperSample(ScreenshotEngineServices& engine, int x, int y, int width, int height,
                                           int n)
{
    ScreenshotImage result;
    ScreenshotImage buffer;
    // Both buffers are allocated before any engine setting changes, so this early return has
    // nothing to restore.
    if (!result.Init(width * n, height * n, kScreenshotImageRGBA32) ||
        !buffer.Init(width, height, kScreenshotImageRGBA32))
        return std::nullopt;

    std::vector<CameraRecord> cameras;
    for (int camera : engine.onScreenCameras())
        cameras.push_back({camera, engine.cameraNormalizedViewport(camera)});

    std::vector<TextureRecord> textures;
    // The finer sampling grid calls for sharper mip levels: n = 4 lowers each mipmapped texture's
    // bias by 1 + 2 = 3.
    const float biasDrop = 1.0f + std::log2(float(n));
    for (int texture : engine.liveTextures())
    {
        const float bias = engine.textureMipBias(texture);
        textures.push_back({texture, bias});
        if (engine.textureHasMipMap(texture))
            engine.setTextureMipBias(texture, bias - biasDrop);
        engine.applyTextureSettings(texture);
    }

    int anisoMin = 0;
    int anisoMax = 0;
    engine.getAnisoLimits(&anisoMin, &anisoMax);
    engine.setAnisoLimits(kSuperSampleAniso, kSuperSampleAniso);

    const size_t resultRowBytes = size_t(result.rowBytes());
    for (int v = 0; v < n; ++v)
    {
        for (int u = 0; u < n; ++u)
        {
            for (const CameraRecord& camera : cameras)
            {
                // Rendering may run code that destroys a camera, so existence is checked again in
                // each pass.
                if (engine.cameraExists(camera.instanceID))
                    OffsetProjection(engine, camera.instanceID, u, v, n);
            }
            engine.renderCameras();
            engine.repaintGUI();
            // The individual passes are not checked: a failed read leaves the
            // pass's pixels as they were.
            engine.readbackImage(x, y, width, height, buffer.pixels());
            for (int r = 0; r < height; ++r)
            {
                const uint8_t* from = buffer.pixels() + size_t(r) * size_t(buffer.rowBytes());
                // Pass (u, v) fills every n-th column and row, starting at (u, v). With n = 2, u =
                // 1, v = 0, buffer pixel column 3, row 5 lands in result column 7, row 10.
                // Together the passes cover each result pixel once.
                uint8_t* to = result.pixels() + size_t(r * n + v) * resultRowBytes + size_t(u) * 4;
                for (int c = 0; c < width; ++c, from += 4, to += size_t(n) * 4)
                    std::memcpy(to, from, 4);
            }
        }
    }

    // The limits are put back before the textures, so that the settings are reapplied under the
    // original limits.
    engine.setAnisoLimits(anisoMin, anisoMax);
    for (const TextureRecord& texture : textures)
    {
        if (!engine.textureExists(texture.instanceID))
            continue;
        engine.setTextureMipBias(texture.instanceID, texture.mipBias);
        engine.applyTextureSettings(texture.instanceID);
    }
    for (const CameraRecord& camera : cameras)
    {
        if (!engine.cameraExists(camera.instanceID))
            continue;
        engine.setCameraNormalizedViewport(camera.instanceID, camera.viewport);
        // Removes the offset left by the last pass.
        engine.resetCameraProjection(camera.instanceID);
    }
    return result;
}
} // namespace

void QueueScreenshot(const std::string& fileName, int superSize)
{
    if (!IsPlainFileName(fileName))
    {
        ErrorString("Screen shot file name must be a plain file name inside the documents folder");
        return;
    }
    ScreenshotState& state = State();
    // The full path is built now, so the capture needs no further lookup of the folder.
    state.pendingPath = AppendPathName(GetScreenshotEngineServices().documentsFolder(), fileName);
    state.superSize = std::clamp(superSize, 0, kMaxScreenshotSuperSize);
}

void QueueScreenshotToPath(const std::string& path)
{
    ScreenshotState& state = State();
    state.pendingPath = path;
    state.superSize = 0;
}

bool IsScreenshotPending()
{
    return State().pendingPath.has_value();
}

void CaptureScreenshotNow()
{
    ScreenshotState& state = State();
    if (!state.pendingPath)
        return;
    ScreenshotEngineServices& engine = GetScreenshotEngineServices();
    const Rectf window = engine.windowRect();
    const int x = static_cast<int>(window.x);
    const int y = static_cast<int>(window.y);
    const int width = static_cast<int>(window.width);
    const int height = static_cast<int>(window.height);

    // Factors 0 and 1 both mean a plain read of the existing frame; extra rendering starts at 2.
    std::optional<ScreenshotImage> image = state.superSize < 2
                                               ? ReadFrame(engine, x, y, width, height)
                                               : SuperSample(engine, x, y, width, height, state.superSize);
    if (image)
    {
        auto job = std::make_unique<WriteJob>();
        job->path = *state.pendingPath;
        job->image = std::move(*image);
        // The previous job must end before the thread object is reused, so a capture can block
        // here while an earlier file is written.
        state.writer.WaitForExit(false);
        // Ownership leaves the unique_ptr here because WriteScreenshot deletes the job, on
        // whichever thread it runs.
        WriteJob* handedOver = job.release();
        state.writer.Run(WriteScreenshot, handedOver);
        // Without a thread the file is still written, on this thread.
        if (!state.writer.HasHandle())
            WriteScreenshot(handedOver);
    }
    else
    {
        ErrorString("Failed to capture screen shot");
    }
    state.pendingPath.reset();
}

void WaitForScreenshotWriter()
{
    State().writer.WaitForExit(false);
}

std::string GetPendingScreenshotPath()
{
    return State().pendingPath.value_or(std::string());
}

int GetPendingScreenshotSuperSize()
{
    // Capturing clears the path but not the factor, so check IsScreenshotPending first.
    return State().superSize;
}
