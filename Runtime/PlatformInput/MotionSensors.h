#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

#include <cstdint>
#include <functional>
#include <vector>

// The device's motion sensors as engine input. Accelerometer samples arrive on
// the sensor source's own thread and are collected per input frame in a queue
// under its own lock; the gyroscope and device-motion readings are sampled
// once per display tick on the main thread. Every vector is expressed in the
// game view's content orientation before it is stored.

// One accelerometer sample: acceleration in units of g; seconds since the previous sample.
struct AccelerationEvent
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float deltaTime = 0.0f;
};

struct SensorVector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct SensorQuaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

// The readings of one display tick.
struct MotionSample
{
    SensorVector gyroRotationRate;
    SensorVector deviceRotationRate;
    SensorVector gravity;
    SensorVector userAcceleration;
    SensorQuaternion attitude;
};

// Device-motion reading as the hardware gives it.
struct DeviceMotionReading
{
    double attitude[4] = {0.0, 0.0, 0.0, 1.0};
    double rotationRate[3] = {};
    double userAcceleration[3] = {};
    double gravity[3] = {};
};

// The motion hardware. Accelerometer samples go to the handler on the source's
// own thread: a null acceleration means a delivery without data; the time
// stamp is in seconds.
class MotionSensorSource
{
public:
    using AccelerometerHandler = std::function<void(const double* acceleration, double timestamp)>;

    virtual ~MotionSensorSource() = default;

    virtual bool IsAccelerometerAvailable() = 0;
    virtual void StartAccelerometerUpdates(double intervalSeconds, AccelerometerHandler handler) = 0;
    virtual void StopAccelerometerUpdates() = 0;

    virtual bool IsGyroAvailable() { return false; }
    virtual bool IsDeviceMotionAvailable() { return false; }
    virtual void StartGyroUpdates(double /*intervalSeconds*/) {}
    virtual void StartDeviceMotionUpdates(double /*intervalSeconds*/) {}
    virtual void StopGyroAndDeviceMotionUpdates() {}
    // False when there is no reading yet.
    virtual bool GetLatestGyroRotationRate(double /*rate*/[3]) { return false; }
    virtual bool GetLatestDeviceMotion(DeviceMotionReading& /*reading*/) { return false; }
};

// What the sensors need of their neighbours; empty entries give the defaults.
struct MotionSensorServices
{
    // Makes the hardware when the sensors start (default: SDL's accelerometer
    // when the system has one, else a source without sensors). Owned by the sensors.
    MotionSensorSource* (*createSource)() = nullptr;
    // The game view's content orientation (1 to 4); default 1.
    int (*getContentOrientation)() = nullptr;
    // The touch layer's input frame; default its own counter.
    uint32_t (*getInputFrame)() = nullptr;
    // Samples per second; default the player settings' accelerometerFrequency.
    int (*getAccelerometerFrequency)() = nullptr;
};
// The sensors' link to them (ServiceLink.h), made by the player at start-up
// and changed only while the sensors are stopped; tests make their own.
using MotionSensorLink = ServiceLink<MotionSensorServices>;

// The vector as seen in the content orientation.
SensorVector RemapToContentOrientation(SensorVector vector, int orientation);
// The attitude correction of a content orientation; the identity for portrait and unknown values.
SensorQuaternion OrientationCorrection(int orientation);

void StartMotionSensors();
void StopMotionSensors();
// Once per display tick while the player runs, before the touch step.
void SampleMotionSensors();

// Under the queue lock: the queue holds only the current input frame's samples.
void QueueAcceleration(SensorVector acceleration, double timestamp);
// Empties the queue and zeroes the last acceleration.
void ClearAccelerationQueue();

// Copies of the state, for diagnostics and tests.
std::vector<AccelerationEvent> GetAccelerationEvents();
SensorVector GetLastAcceleration();
MotionSample GetMotionSample();
// Also forgets the last time stamp, as a fresh start of the process has it.
void ResetMotionSensorStateForTests();
