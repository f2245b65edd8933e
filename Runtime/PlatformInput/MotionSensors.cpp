/*
 * Feeds accelerometer, gyroscope and device-motion readings to the input code, turned to match the
 * content orientation. Accelerometer samples are pushed by the source through
 * OnAccelerometerSample into a queue that holds the events of one input frame, guarded by
 * s_QueueMutex. The other readings are pulled by SampleMotionSensors into s_Sample, which belongs
 * to the main thread. StartMotionSensors creates the source and StopMotionSensors releases it.
 * Functions in MotionSensorLink::Current() replace the built-in defaults wherever they are set.
 */
#include "Runtime/PlatformInput/MotionSensors.h"

#include "Runtime/PlatformInput/SdlMotionSensorSource.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>
#include <memory>

namespace
{
constexpr int kOrientationPortraitUpsideDown = 2;
constexpr int kOrientationLandscapeRight = 3;
constexpr int kOrientationLandscapeLeft = 4;
constexpr float kHalfSqrt2 = 0.70710677f;

// Used when there is no SDL source, so that s_Source can be called without null checks after a
// start. It reports no accelerometer, so no updates are requested from it.
class NoMotionSensorSource : public MotionSensorSource
{
public:
    bool IsAccelerometerAvailable() override { return false; }
    void StartAccelerometerUpdates(double, AccelerometerHandler) override {}
    void StopAccelerometerUpdates() override {}
};

MotionSensorSource* CreateDefaultSource()
{
    if (MotionSensorSource* sdl = CreateSdlMotionSensorSource())
        return sdl;
    return new NoMotionSensorSource();
}

int DefaultContentOrientation()
{
    // Matches none of the three orientation constants above, so readings pass through unrotated.
    return 1;
}

int DefaultAccelerometerFrequency()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    // Zero, also the answer without player settings, fails the "frequency >= 1" test and keeps the
    // accelerometer off.
    return settings != nullptr ? settings->accelerometerFrequency : 0;
}

const MotionSensorServices& Services()
{
    return MotionSensorLink::Current();
}

// Gyroscope and device-motion updates are never switched on by this system;
// the switch stays so that the start sequence keeps its shape.
constexpr bool kUseGyroscope = false;
constexpr double kGyroUpdateInterval = 0.0;

// The "motion manager": made on the first start, released by the stop. Main thread.
std::unique_ptr<MotionSensorSource> s_Source;

// Guards the queue, the last acceleration, the last time stamp and the frame
// of the last write. Recursive: QueueAcceleration clears while holding it.
Mutex s_QueueMutex;
std::vector<AccelerationEvent> s_Queue;
SensorVector s_LastAcceleration;
// Negative means that no sample has arrived yet; the first event then gets a deltaTime of 0.
double s_LastTimestamp = -1.0;
uint32_t s_QueueFrame = 0;

// Main thread only.
MotionSample s_Sample;

int ContentOrientation()
{
    // Picks the function first; the empty parentheses at the end call whichever was picked.
    return (Services().getContentOrientation != nullptr ? Services().getContentOrientation
                                                        : &DefaultContentOrientation)();
}

uint32_t InputFrame()
{
    return (Services().getInputFrame != nullptr ? Services().getInputFrame : &GetTouchInputFrame)();
}

SensorVector Narrow(const double* v)
{
    return SensorVector{float(v[0]), float(v[1]), float(v[2])};
}

// a on the left.
SensorQuaternion Multiply(const SensorQuaternion& a, const SensorQuaternion& c)
{
    // Quaternion product, in which order matters: the result rotates by c first and then by a.
    SensorQuaternion r;
    r.x = a.w * c.x + a.x * c.w + a.y * c.z - a.z * c.y;
    r.y = a.w * c.y - a.x * c.z + a.y * c.w + a.z * c.x;
    r.z = a.w * c.z + a.x * c.y - a.y * c.x + a.z * c.w;
    r.w = a.w * c.w - a.x * c.x - a.y * c.y - a.z * c.z;
    return r;
}

void OnAccelerometerSample(const double* acceleration, double timestamp)
{
    const double zero[3] = {};
    // Rotated on arrival with the orientation of that moment, so events already queued keep their
    // axes if the content turns later. A null acceleration is queued as zero.
    QueueAcceleration(
        RemapToContentOrientation(Narrow(acceleration != nullptr ? acceleration : zero), ContentOrientation()),
        timestamp);
}
} // namespace

// Turns a vector about the z axis in quarter or half turns. With (0, -1, 0), landscape right gives
// (1, 0, 0), landscape left (-1, 0, 0) and upside down (0, 1, 0). Other orientation values return
// it unchanged.
SensorVector RemapToContentOrientation(SensorVector v, int orientation)
{
    switch (orientation)
    {
    case kOrientationPortraitUpsideDown:
        return SensorVector{-v.x, -v.y, v.z};
    case kOrientationLandscapeRight:
        return SensorVector{-v.y, v.x, v.z};
    case kOrientationLandscapeLeft:
        return SensorVector{v.y, -v.x, v.z};
    default:
        return v;
    }
}

SensorQuaternion OrientationCorrection(int orientation)
{
    switch (orientation)
    {
    case kOrientationPortraitUpsideDown:
        // A half turn about z, in the order x, y, z, w.
        return SensorQuaternion{0.0f, 0.0f, 1.0f, 0.0f};
    case kOrientationLandscapeRight:
        // A quaternion and its negation are the same rotation, so this is a quarter turn of -90
        // degrees about z; the landscape left value is one of +90 degrees.
        return SensorQuaternion{0.0f, 0.0f, kHalfSqrt2, -kHalfSqrt2};
    case kOrientationLandscapeLeft:
        return SensorQuaternion{0.0f, 0.0f, -kHalfSqrt2, -kHalfSqrt2};
    default:
        return SensorQuaternion{};
    }
}

void StartMotionSensors()
{
    // A repeated start keeps the running source and returns before the accelerometer setup, so its
    // updates are not requested twice.
    const bool existed = s_Source != nullptr;
    if (!existed)
        s_Source.reset((Services().createSource != nullptr ? Services().createSource : &CreateDefaultSource)());

    if (kUseGyroscope)
    {
        if (s_Source->IsGyroAvailable())
            s_Source->StartGyroUpdates(kGyroUpdateInterval);
        if (s_Source->IsDeviceMotionAvailable())
            s_Source->StartDeviceMotionUpdates(kGyroUpdateInterval);
    }
    if (existed)
        return;

    const int frequency = (Services().getAccelerometerFrequency != nullptr ? Services().getAccelerometerFrequency
                                                                           : &DefaultAccelerometerFrequency)();
    // The test also rules out a division by zero. A frequency of 60 asks for an interval of 1/60,
    // about 0.0167 seconds.
    if (s_Source->IsAccelerometerAvailable() && frequency >= 1)
        s_Source->StartAccelerometerUpdates(1.0 / frequency, &OnAccelerometerSample);
}

void StopMotionSensors()
{
    if (s_Source == nullptr)
        return;
    s_Source->StopGyroAndDeviceMotionUpdates();
    // Returns once the source's thread delivers no more samples.
    s_Source->StopAccelerometerUpdates();
    // Comes after both stops because the source may deliver samples from its own thread until the
    // accelerometer stop returns.
    s_Source.reset();
}

void SampleMotionSensors()
{
    // Built locally and published in one assignment at the end. Without a source, or when a getter
    // reports nothing, the affected fields keep their defaults instead of the previous sample's
    // values.
    MotionSample sample;
    if (s_Source != nullptr)
    {
        double rate[3] = {};
        if (s_Source->GetLatestGyroRotationRate(rate))
            sample.gyroRotationRate = Narrow(rate);
        DeviceMotionReading motion;
        if (s_Source->GetLatestDeviceMotion(motion))
        {
            sample.attitude = SensorQuaternion{float(motion.attitude[0]), float(motion.attitude[1]),
                                               float(motion.attitude[2]), float(motion.attitude[3])};
            sample.deviceRotationRate = Narrow(motion.rotationRate);
            sample.userAcceleration = Narrow(motion.userAcceleration);
            sample.gravity = Narrow(motion.gravity);
        }
        // Read once, so that the vectors and the attitude of one sample share the same
        // orientation.
        const int orientation = ContentOrientation();
        sample.gyroRotationRate = RemapToContentOrientation(sample.gyroRotationRate, orientation);
        sample.deviceRotationRate = RemapToContentOrientation(sample.deviceRotationRate, orientation);
        sample.gravity = RemapToContentOrientation(sample.gravity, orientation);
        sample.userAcceleration = RemapToContentOrientation(sample.userAcceleration, orientation);
        // Vectors are remapped directly, but the attitude is a rotation and takes the correction
        // as its right-hand factor.
        if (orientation == kOrientationPortraitUpsideDown || orientation == kOrientationLandscapeRight ||
            orientation == kOrientationLandscapeLeft)
            sample.attitude = Multiply(sample.attitude, OrientationCorrection(orientation));
    }
    s_Sample = sample;
}

void QueueAcceleration(SensorVector acceleration, double timestamp)
{
    MutexLock lock(s_QueueMutex);
    const uint32_t frame = InputFrame();
    // The first sample of a new input frame discards the older events. With samples in frames 7, 7
    // and 8, the third clears two events and the queue holds one.
    if (frame != s_QueueFrame)
        ClearAccelerationQueue();
    AccelerationEvent event;
    event.x = acceleration.x;
    event.y = acceleration.y;
    event.z = acceleration.z;
    // Measured from the previous sample even if that was in an earlier frame: time stamps 10.00
    // and 10.02 give about 0.02.
    event.deltaTime = s_LastTimestamp > 0.0 ? float(timestamp - s_LastTimestamp) : 0.0f;
    s_Queue.push_back(event);
    s_LastAcceleration = acceleration;
    s_LastTimestamp = timestamp;
    s_QueueFrame = frame;
}

void ClearAccelerationQueue()
{
    MutexLock lock(s_QueueMutex);
    // The last time stamp is left alone, so the next event still measures its deltaTime from the
    // last sample before the clear.
    s_Queue.clear();
    s_LastAcceleration = SensorVector{};
}

std::vector<AccelerationEvent> GetAccelerationEvents()
{
    MutexLock lock(s_QueueMutex);
    // Copied under the lock, so the caller can walk the events while new samples arrive.
    return s_Queue;
}

SensorVector GetLastAcceleration()
{
    MutexLock lock(s_QueueMutex);
    return s_LastAcceleration;
}

MotionSample GetMotionSample()
{
    // Read without a lock, so call it on the thread that runs SampleMotionSensors.
    return s_Sample;
}

void ResetMotionSensorStateForTests()
{
    // Resets the recorded data but does not stop a running source, which can go on queuing
    // samples; StopMotionSensors ends that.
    MutexLock lock(s_QueueMutex);
    s_Queue.clear();
    s_LastAcceleration = SensorVector{};
    s_LastTimestamp = -1.0;
    s_QueueFrame = 0;
    s_Sample = MotionSample{};
}
