#include "Runtime/Audio/WebCamTexture.h"

#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char* kCameraQueueName = "cameraQueue";

// The capture presets by width, in the order they are tried.
constexpr CameraCaptureController::Preset kPresets[] = {{192, 144}, {480, 360}, {640, 480}, {1280, 720}, {1920, 1080}};

CameraCaptureSystem* CaptureSystem()
{
    const CameraCaptureServices& services = CameraCaptureLink::Current();
    return services.captureSystem != nullptr ? services.captureSystem() : nullptr;
}
} // namespace

// The controller

CameraCaptureController::~CameraCaptureController()
{
    Stop();
}

const CameraCaptureController::Preset* CameraCaptureController::ChoosePreset(int requestedWidth,
                                                                             const CameraCaptureSession* session)
{
    const Preset* chosen = nullptr;
    for (const Preset& preset : kPresets)
    {
        if (session != nullptr && !session->CanUsePreset(preset.width, preset.height))
            continue;
        if (chosen == nullptr ||
            std::abs(int64_t(preset.width) - requestedWidth) < std::abs(int64_t(chosen->width) - requestedWidth))
            chosen = &preset;
    }
    return chosen;
}

const CameraFrameRateRange*
CameraCaptureController::ChooseFrameRateRange(const std::vector<CameraFrameRateRange>& ranges, double fps)
{
    const CameraFrameRateRange* chosen = nullptr;
    double chosenDistance = 0.0;
    for (const CameraFrameRateRange& range : ranges)
    {
        const double reachable = fps > range.maximumRate   ? range.maximumRate
                                 : fps > range.minimumRate ? fps
                                                           : range.minimumRate;
        const double distance = std::fabs(reachable - fps);
        if (chosen == nullptr || distance < chosenDistance)
        {
            chosen = &range;
            chosenDistance = distance;
        }
    }
    return chosen;
}

bool CameraCaptureController::InitCapture(int index, int width, int /*height*/, int fps, bool /*readable*/)
{
    {
        std::lock_guard<std::mutex> lock(m_FrameLock);
        m_PixelBuffer = nullptr;
        m_BufferWidth = m_BufferHeight = 0;
        m_FrameWidth = m_FrameHeight = 0;
        m_Staging.clear();
    }
    CameraCaptureSystem* system = CaptureSystem();
    if (system == nullptr)
        return false;
    const std::vector<CameraDeviceDescription> devices = system->VideoDevices();
    if (index < 0 || size_t(index) >= devices.size())
        return false;
    m_Session = system->OpenDevice(index);
    if (m_Session == nullptr)
        return false;
    m_IsFrontFacing = devices[size_t(index)].position == kCameraPositionFront;
    if (const CameraFrameRateRange* range = ChooseFrameRateRange(m_Session->FrameRateRanges(), double(fps)))
        m_Session->SetFrameRateRange(*range);
    // Without a texture cache frames always come on the capture queue.
    m_Session->SetFrameSink([this](const uint8_t* pixels, int frameWidth, int frameHeight, size_t rowBytes)
                            { OnFrame(pixels, frameWidth, frameHeight, rowBytes); },
                            kCameraQueueName);
    if (const Preset* preset = ChoosePreset(width, m_Session.get()))
        m_Session->SetPreset(preset->width, preset->height);
    return true;
}

void CameraCaptureController::InitTexture(uint32_t* pixelBuffer, int paddedWidth, int paddedHeight)
{
    std::lock_guard<std::mutex> lock(m_FrameLock);
    m_PixelBuffer = pixelBuffer;
    m_BufferWidth = paddedWidth;
    m_BufferHeight = paddedHeight;
}

void CameraCaptureController::OnFrame(const uint8_t* pixels, int width, int height, size_t rowBytes)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || rowBytes < size_t(width) * 4 ||
        int64_t(width) * height >= (int64_t(1) << 28))
        return;
    std::lock_guard<std::mutex> lock(m_FrameLock);
    m_FrameWidth = width;
    m_FrameHeight = height;
    m_Staging.resize(size_t(width) * size_t(height));
    // The camera's last row becomes the texture's first.
    for (int row = 0; row < height; ++row)
        std::memcpy(m_Staging.data() + size_t(row) * size_t(width), pixels + size_t(height - 1 - row) * rowBytes,
                    size_t(width) * 4);
    m_IsUpdated.store(true, std::memory_order_release);
}

bool CameraCaptureController::TakeFrame()
{
    std::lock_guard<std::mutex> lock(m_FrameLock);
    if (!m_IsUpdated.exchange(false, std::memory_order_acq_rel))
        return false;
    if (m_PixelBuffer == nullptr)
        return true;
    const int rows = std::min(m_FrameHeight, m_BufferHeight);
    const size_t columns = size_t(std::min(m_FrameWidth, m_BufferWidth));
    for (int row = 0; row < rows; ++row)
        std::memcpy(m_PixelBuffer + size_t(row) * size_t(m_BufferWidth),
                    m_Staging.data() + size_t(row) * size_t(m_FrameWidth), columns * 4);
    return true;
}

int CameraCaptureController::GetFrameWidth() const
{
    std::lock_guard<std::mutex> lock(m_FrameLock);
    return m_FrameWidth;
}

int CameraCaptureController::GetFrameHeight() const
{
    std::lock_guard<std::mutex> lock(m_FrameLock);
    return m_FrameHeight;
}

void CameraCaptureController::Start()
{
    if (m_Session != nullptr)
        m_Session->Start();
}

void CameraCaptureController::Pause()
{
    if (m_Session != nullptr)
        m_Session->Stop();
}

void CameraCaptureController::Stop()
{
    if (m_Session == nullptr)
        return;
    m_Session->Stop();
    m_Session.reset();
    std::lock_guard<std::mutex> lock(m_FrameLock);
    m_PixelBuffer = nullptr;
}

// The texture

WebCamTexture::WebCamTexture(MemoryLabel label, ObjectCreationMode mode) : BaseWebCamTexture(label, mode) {}

WebCamTexture::~WebCamTexture()
{
    Stop();
}

void WebCamTexture::GetDeviceNames(std::vector<Device>& devices)
{
    devices.clear();
    CameraCaptureSystem* system = CaptureSystem();
    if (system == nullptr)
    {
        ErrorString("Video Capture is not available on this device. Make sure you are running iOS 4.0 or newer");
        return;
    }
    for (const CameraDeviceDescription& description : system->VideoDevices())
    {
        std::string name = description.localizedName;
        // Alike names get " 1", then " 2" appended, each to the name as extended so far.
        for (int suffix = 1;
             std::any_of(devices.begin(), devices.end(), [&name](const Device& listed) { return listed.name == name; });
             ++suffix)
            name += " " + std::to_string(suffix);
        devices.push_back({name, description.position == kCameraPositionFront ? kFrontFacingFlag : 0});
    }
}

int WebCamTexture::FindDeviceIndex(const std::string& name)
{
    std::vector<Device> devices;
    GetDeviceNames(devices);
    if (name.empty())
    {
        if (!devices.empty())
            return 0;
        ErrorString("No available webcams are found. Either there is no webcam connected, or they are all in use by "
                    "other applications (like a video-chat application).");
        return -1;
    }
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].name == name)
            return int(i);
    ErrorString(("Cannot find webcam device " + name + ".").c_str());
    return -1;
}

void WebCamTexture::Create()
{
    const int index = FindDeviceIndex(m_DeviceName);
    if (index == -1)
        return;
    m_Controller = std::make_unique<CameraCaptureController>();
    m_IsCreated =
        m_Controller->InitCapture(index, m_RequestedWidth, m_RequestedHeight, int(m_RequestedFPS), IsReadable());
    if (!m_IsCreated)
        Stop();
}

void WebCamTexture::Update()
{
    if (m_Controller == nullptr || !m_Controller->HasNewFrame())
        return;
    if (m_Controller->NeedInitTexture())
    {
        InitVideoMemory(m_Controller->GetFrameWidth(), m_Controller->GetFrameHeight());
        if (GetImageBuffer() == nullptr)
            return;
        m_Controller->InitTexture(GetImageBuffer(), GetPaddedWidth(), GetPaddedHeight());
    }
    m_Controller->TakeFrame();
    UploadTextureData();
}

void WebCamTexture::Play()
{
    if (!m_IsCreated)
        Create();
    if (m_IsCreated)
        m_Controller->Start();
    BaseVideoTexture::Play();
}

void WebCamTexture::Pause()
{
    if (m_IsCreated)
        m_Controller->Pause();
    BaseVideoTexture::Pause();
}

void WebCamTexture::Stop()
{
    if (m_Controller != nullptr)
    {
        m_Controller->Stop();
        m_Controller.reset();
        m_IsCreated = false;
        ReleaseVideoMemory();
    }
    BaseVideoTexture::Stop();
}

int WebCamTexture::GetVideoRotationAngle() const
{
    const ScreenManager* screen = GetScreenManagerPtr();
    const bool front = m_Controller != nullptr && m_Controller->IsFrontFacing();
    switch (screen != nullptr ? screen->GetScreenOrientation() : 0)
    {
    case 1:
        return 90;
    case 2:
        return 270;
    case 3:
        return front ? 180 : 0;
    case 4:
        return front ? 0 : 180;
    default:
        return 0;
    }
}

int WebCamTexture::GetBufferFormat() const
{
    return BGRA32;
}

bool WebCamTexture::CanSetReadable(bool readable) const
{
    if (IsPlaying())
    {
        ErrorString("Can't change readable state while already playing.");
        return false;
    }
    if (readable)
        return true;
    // Not readable needs a zero-copy texture cache, which this platform lacks.
    WarningString("Can't change readable state because CVOpenGLESTextureCache is not supported.");
    return false;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(WebCamTexture)
