/*
 * Polls an SDL accelerometer on a worker thread and hands each sample, in units of g, to the
 * handler given at the start. The factory takes the sensor subsystem and opens a sensor, and the
 * source it returns holds both until its destructor. An atomic flag ends the worker's loop, and
 * stopping joins the thread, so no handler call is running once a stop has returned.
 */
#include "Runtime/PlatformInput/SdlMotionSensorSource.h"

#include "Runtime/PlatformInput/MotionSensors.h"
#include "Runtime/foundation/time/MonotonicClock.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// Reads the sensor on a thread of its own at the requested interval, as the
// platform's operation queue delivers samples.
class SdlMotionSensorSource : public MotionSensorSource
{
public:
    explicit SdlMotionSensorSource(SDL_Sensor* sensor) : m_Sensor(sensor) {}
    ~SdlMotionSensorSource() override
    {
        // The worker reads the sensor handle, so it has to finish before the handle is closed.
        StopAccelerometerUpdates();
        SDL_SensorClose(m_Sensor);
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }

    bool IsAccelerometerAvailable() override { return true; }

    void StartAccelerometerUpdates(double intervalSeconds, AccelerometerHandler handler) override
    {
        // Assigning to a std::thread that is still joinable ends the program, so an earlier run is
        // joined first.
        StopAccelerometerUpdates();
        // Set before the thread exists, or its loop could see false and end at once.
        m_Running.store(true);
        m_Thread = std::thread(
            [this, intervalSeconds, handler = std::move(handler)]
            {
                const auto interval = std::chrono::duration<double>(intervalSeconds);
                while (m_Running.load())
                {
                    SDL_SensorUpdate();
                    float data[3] = {};
                    if (SDL_SensorGetData(m_Sensor, data, 3) == 0)
                    {
                        // SDL reports metres per second squared with gravity
                        // positive at rest; the engine reads g with the
                        // opposite sign, as the devices it was made for give it.
                        const double acceleration[3] = {-data[0] / SDL_STANDARD_GRAVITY,
                                                        -data[1] / SDL_STANDARD_GRAVITY,
                                                        -data[2] / SDL_STANDARD_GRAVITY};
                        // A device at rest with 9.80665 on z is handed over as -1 g.
                        handler(acceleration, GetMonotonicSeconds());
                    }
                    else
                    {
                        handler(nullptr, GetMonotonicSeconds());
                    }
                    std::this_thread::sleep_for(interval);
                }
            });
    }

    void StopAccelerometerUpdates() override
    {
        m_Running.store(false);
        // Waits for the current handler call and sleep to finish, so it can take a whole interval.
        // The handler must not call this itself, as a thread cannot join itself.
        if (m_Thread.joinable())
            m_Thread.join();
    }

private:
    SDL_Sensor* m_Sensor;
    std::atomic<bool> m_Running{false};
    std::thread m_Thread;
};
} // namespace

MotionSensorSource* CreateSdlMotionSensorSource()
{
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        return nullptr;
    for (int i = 0; i < SDL_NumSensors(); ++i)
    {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL)
            continue;
        if (SDL_Sensor* sensor = SDL_SensorOpen(i))
            return new SdlMotionSensorSource(sensor);
    }
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    return nullptr;
}
