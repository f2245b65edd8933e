#pragma once

#include "Runtime/Audio/CameraCapture.h"
#include "Runtime/Audio/VideoTexture.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One camera's capture for a webcam texture: the session on its device and
// the latest frame. The session's queue ("cameraQueue") writes the frame into
// a staging buffer under a lock and raises the new-frame flag; the main
// thread copies it into the texture's buffer under the same lock, so neither
// side sees half a frame.
class CameraCaptureController
{
public:
    CameraCaptureController() = default;
    ~CameraCaptureController();
    CameraCaptureController(const CameraCaptureController&) = delete;
    CameraCaptureController& operator=(const CameraCaptureController&) = delete;

    // Opens the device and configures its frame rate, output and preset.
    bool InitCapture(int index, int width, int height, int fps, bool readable);
    // True while the texture's buffer is not known yet.
    bool NeedInitTexture() const { return m_PixelBuffer == nullptr; }
    // The texture's buffer (bottom row first, paddedWidth pixels a row) to copy frames into.
    void InitTexture(uint32_t* pixelBuffer, int paddedWidth, int paddedHeight);
    // Copies the latest frame into the texture's buffer; false without a new one.
    bool TakeFrame();
    bool HasNewFrame() const { return m_IsUpdated.load(std::memory_order_acquire); }
    int GetFrameWidth() const;
    int GetFrameHeight() const;
    bool IsFrontFacing() const { return m_IsFrontFacing; }
    void Start();
    void Pause();
    void Stop();

    // The preset the table gives for a requested width among those the session can use.
    struct Preset
    {
        int width, height;
    };
    static const Preset* ChoosePreset(int requestedWidth, const CameraCaptureSession* session);
    // The range whose reachable rate is closest to fps (the first on ties); null for none.
    static const CameraFrameRateRange* ChooseFrameRateRange(const std::vector<CameraFrameRateRange>& ranges,
                                                            double fps);

private:
    void OnFrame(const uint8_t* pixels, int width, int height, size_t rowBytes);

    std::unique_ptr<CameraCaptureSession> m_Session;
    mutable std::mutex m_FrameLock;
    std::vector<uint32_t> m_Staging; // bottom row first, frame width a row
    int m_FrameWidth = 0;
    int m_FrameHeight = 0;
    uint32_t* m_PixelBuffer = nullptr;
    int m_BufferWidth = 0;
    int m_BufferHeight = 0;
    bool m_IsFrontFacing = false;
    std::atomic<bool> m_IsUpdated{false};
};

// Owns the device name the webcam texture captures from.
class BaseWebCamTexture : public BaseVideoTexture
{
public:
    using BaseVideoTexture::BaseVideoTexture;
    const std::string& GetDevice() const { return m_DeviceName; }
    void SetDevice(const std::string& name) { m_DeviceName = name; }

protected:
    std::string m_DeviceName;
};

// The live image of one of the device's cameras, picked by name. This
// platform has no zero-copy texture cache, so the texture is readable only:
// each rendered frame copies the latest camera frame into its buffer.
class WebCamTexture : public BaseWebCamTexture
{
    NEXIL_DECLARE_OBJECT_CLASS(WebCamTexture, Texture, 158, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    // A camera for scripts: its name, unique in the list, and 1 when it faces the user.
    struct Device
    {
        std::string name;
        int flags = 0;
    };
    static constexpr int kFrontFacingFlag = 1;

    WebCamTexture(MemoryLabel label, ObjectCreationMode mode);
    ~WebCamTexture() override;
    static void InitializeClass() {}
    static void CleanupClass() {}

    static void GetDeviceNames(std::vector<Device>& devices);
    // The index of the named camera; 0 for an empty name; -1 (logged) for none.
    static int FindDeviceIndex(const std::string& name);
    void Create();

    void Update() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int GetVideoRotationAngle() const override;
    bool IsVideoVerticallyMirrored() const override { return false; }
    int GetBufferFormat() const override;
    bool CanSetReadable(bool readable) const override;
    bool IsCreated() const { return m_IsCreated; }

    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    float GetRequestedFPS() const { return m_RequestedFPS; }
    const CameraCaptureController* GetController() const { return m_Controller.get(); }

private:
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    bool m_IsCreated = false;
    std::unique_ptr<CameraCaptureController> m_Controller;
};

template <class TransferFunction> void WebCamTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
