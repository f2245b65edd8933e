#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the webcam texture needs of a platform's camera layer: the video
// capture devices in the system's order, and a capture session per device
// that delivers 32-bit BGRA frames on a serial queue of its own.
struct CameraDeviceDescription
{
    std::string localizedName;
    // 2 front-facing (the position codes of the camera layer), else back or unknown.
    int position = 0;
};

struct CameraFrameRateRange
{
    double minimumRate = 0.0;
    double maximumRate = 0.0;
};

constexpr int kCameraPositionFront = 2;

class CameraCaptureSession
{
public:
    // Rows top row first, rowBytes apart, width x 4 bytes of BGRA each. Called
    // on the session's queue; the frame is valid during the call only.
    using FrameSink = std::function<void(const uint8_t* pixels, int width, int height, size_t rowBytes)>;

    virtual ~CameraCaptureSession() = default;
    // The device's active format's frame-rate ranges; empty when it has none.
    virtual std::vector<CameraFrameRateRange> FrameRateRanges() const { return {}; }
    // Sets the active frame durations from the range (1 / maximum and 1 / minimum rate).
    virtual void SetFrameRateRange(const CameraFrameRateRange& range) { (void)range; }
    // Whether the session can capture at the preset of this size.
    virtual bool CanUsePreset(int width, int height) const = 0;
    virtual void SetPreset(int width, int height) = 0;
    // Where frames go: late frames are dropped, never queued.
    virtual void SetFrameSink(FrameSink sink, const char* queueName) = 0;
    virtual void Start() = 0;
    // Stops delivering; no sink call runs once this returns.
    virtual void Stop() = 0;
};

class CameraCaptureSystem
{
public:
    virtual ~CameraCaptureSystem() = default;
    virtual std::vector<CameraDeviceDescription> VideoDevices() = 0;
    // A session on the device of the index; null when no input can be made for it.
    virtual std::unique_ptr<CameraCaptureSession> OpenDevice(int index) = 0;
};

// The platform's camera layer. Null (the default): this platform has no
// video capture at all, and the webcam texture lists no camera.
struct CameraCaptureServices
{
    CameraCaptureSystem* (*captureSystem)() = nullptr;
};
// The webcam texture's link to it (ServiceLink.h); only tests make one so far.
// Main thread.
using CameraCaptureLink = ServiceLink<CameraCaptureServices>;
