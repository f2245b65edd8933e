#pragma once

#include "Runtime/Audio/CameraCapture.h"

#include <pthread.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A BGRA pixel whose bytes say where it came from: x in blue, y in green.
inline uint32_t CameraTestPixel(int x, int y)
{
    return 0xFF000000u | (uint32_t(y & 0xFF) << 8) | uint32_t(x & 0xFF);
}

// A camera layer made in code: its cameras' names and positions, the presets
// its sessions accept, and frames sent from a thread named "cameraQueue" when
// the test asks.
class SyntheticCameras final : public CameraCaptureSystem
{
public:
    class Session final : public CameraCaptureSession
    {
    public:
        explicit Session(SyntheticCameras& owner) : m_Owner(owner) {}
        std::vector<CameraFrameRateRange> FrameRateRanges() const override { return m_Owner.ranges; }
        void SetFrameRateRange(const CameraFrameRateRange& range) override { m_Owner.chosenRange = range; }
        bool CanUsePreset(int width, int) const override { return width != m_Owner.missingPresetWidth; }
        void SetPreset(int width, int height) override { m_Owner.preset = {width, height}; }
        void SetFrameSink(FrameSink sink, const char* queueName) override
        {
            m_Sink = std::move(sink);
            m_Owner.queueName = queueName;
        }
        void Start() override { m_Owner.running = true; }
        void Stop() override { m_Owner.running = false; }
        // One frame of w x h, top row first, delivered on the named queue.
        void Send(int width, int height)
        {
            std::vector<uint32_t> frame(size_t(width) * size_t(height));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    frame[size_t(y) * size_t(width) + size_t(x)] = CameraTestPixel(x, y);
            std::thread queue(
                [&]
                {
                    pthread_setname_np(pthread_self(), m_Owner.queueName.c_str());
                    char name[32] = {};
                    pthread_getname_np(pthread_self(), name, sizeof(name));
                    m_Owner.deliveredOn = name;
                    m_Sink(reinterpret_cast<const uint8_t*>(frame.data()), width, height, size_t(width) * 4);
                });
            queue.join();
        }

    private:
        SyntheticCameras& m_Owner;
        FrameSink m_Sink;
    };

    std::vector<CameraDeviceDescription> VideoDevices() override { return devices; }
    std::unique_ptr<CameraCaptureSession> OpenDevice(int) override
    {
        auto session = std::make_unique<Session>(*this);
        last = session.get();
        return session;
    }

    std::vector<CameraDeviceDescription> devices;
    std::vector<CameraFrameRateRange> ranges;
    CameraFrameRateRange chosenRange;
    int missingPresetWidth = -1;
    std::pair<int, int> preset{0, 0};
    std::string queueName;
    std::string deliveredOn;
    bool running = false;
    Session* last = nullptr;
};

