/*
 * Tests the motion sensor layer from accelerometer samples to the event queue, and from gyro and
 * device motion readings to the combined sample. The fixture supplies services that read
 * file-level variables, so a test changes orientation, input frame or frequency by assigning to
 * them. The layer creates the fake source through those services, and the fake delivers
 * accelerometer samples from another thread and answers polled readings. Results are expected in
 * content orientation, not device orientation. Tests of the queue alone add samples directly,
 * without starting a source.
 */
#include "Runtime/PlatformInput/MotionSensors.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace
{
// These three stand behind the service lambdas, which capture nothing. SetUp restores the same
// values before each fixture test.
uint32_t s_InputFrame = 1;
int s_Orientation = 1;
int s_Frequency = 60;

// The hardware, driven by the test: samples are delivered from a thread of the test's own.
class FakeMotionSource : public MotionSensorSource
{
public:
    static inline FakeMotionSource* current = nullptr;
    static inline int created = 0;

    FakeMotionSource()
    {
        current = this;
        ++created;
    }
    ~FakeMotionSource() override { current = nullptr; }

    bool IsAccelerometerAvailable() override { return accelerometerAvailable; }
    // Keeps the handler for Deliver and counts the start, so a test can tell a repeated start from
    // a single one.
    void StartAccelerometerUpdates(double intervalSeconds, AccelerometerHandler h) override
    {
        interval = intervalSeconds;
        handler = std::move(h);
        ++starts;
    }
    // Drops the handler, so Deliver must not be called after a stop.
    void StopAccelerometerUpdates() override { handler = nullptr; }
    // Returns false without writing to rate when there is no reading, so the caller's values stay
    // as they were.
    bool GetLatestGyroRotationRate(double rate[3]) override
    {
        if (!hasGyro)
            return false;
        for (int i = 0; i < 3; ++i)
            rate[i] = gyro[i];
        return true;
    }
    bool GetLatestDeviceMotion(DeviceMotionReading& reading) override
    {
        if (!hasMotion)
            return false;
        reading = motion;
        return true;
    }

    // Delivers one sample on another thread, as the platform's queue does.
    void Deliver(const double* acceleration, double timestamp)
    {
        // Joining before the return keeps the captured references valid for the thread's life, and
        // lets the test read the queue straight after.
        std::thread([&] { handler(acceleration, timestamp); }).join();
    }

    // Static because the answer is needed while StartMotionSensors runs, before a test can get
    // hold of the new source.
    static inline bool accelerometerAvailable = true;
    double interval = 0.0;
    int starts = 0;
    AccelerometerHandler handler;
    bool hasGyro = false;
    double gyro[3] = {};
    bool hasMotion = false;
    DeviceMotionReading motion;
};

class MotionSensorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_InputFrame = 1;
        s_Orientation = 1;
        s_Frequency = 60;
        FakeMotionSource::created = 0;
        FakeMotionSource::accelerometerAvailable = true;
        MotionSensorServices services;
        services.createSource = []() -> MotionSensorSource* { return new FakeMotionSource(); };
        services.getContentOrientation = [] { return s_Orientation; };
        services.getInputFrame = [] { return s_InputFrame; };
        services.getAccelerometerFrequency = [] { return s_Frequency; };
        m_Services.emplace(services);
        ResetMotionSensorStateForTests();
    }
    void TearDown() override
    {
        // Stops first, while the services are still linked, and clears the remaining state last.
        StopMotionSensors();
        m_Services.reset();
        ResetMotionSensorStateForTests();
    }

    // Optional so that the link begins in SetUp and ends in TearDown, not with the fixture object.
    std::optional<MotionSensorLink> m_Services;
};

struct RemapCase
{
    int orientation;
    SensorVector expected;
};

TEST(MotionSensorRemap, EachContentOrientation_RemapsTheDeviceVector)
{
    // Three different values, so a swapped axis or a wrong sign shows up in the result.
    const SensorVector device{0.5f, 0.25f, -1.0f};
    const RemapCase cases[] = {
        {1, {0.5f, 0.25f, -1.0f}},  {2, {-0.5f, -0.25f, -1.0f}}, {3, {-0.25f, 0.5f, -1.0f}},
        {4, {0.25f, -0.5f, -1.0f}}, {0, {0.5f, 0.25f, -1.0f}},   {7, {0.5f, 0.25f, -1.0f}},
    };
    for (const RemapCase& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        // Orientation 3 maps (x, y) to (-y, x), so (0.5, 0.25) becomes (-0.25, 0.5). Orientation 4
        // turns the other way, 2 negates both, and 0 and 7 behave like 1. The z value stays the
        // same throughout.
        const SensorVector v = RemapToContentOrientation(device, c.orientation);
        EXPECT_FLOAT_EQ(v.x, c.expected.x);
        EXPECT_FLOAT_EQ(v.y, c.expected.y);
        EXPECT_FLOAT_EQ(v.z, c.expected.z);
    }
}

TEST_F(MotionSensorsTest, LandscapeRightSample_IsStoredInContentOrientation)
{
    s_Orientation = 3;
    StartMotionSensors();
    ASSERT_NE(FakeMotionSource::current, nullptr);
    // For orientation 3 this becomes x = -0.0, y = 0.5, z = -1.0, so the device's x shows up as
    // content y.
    const double device[3] = {0.5, 0.0, -1.0};
    FakeMotionSource::current->Deliver(device, 10.0);

    const auto events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].x, 0.0f);
    EXPECT_FLOAT_EQ(events[0].y, 0.5f);
    EXPECT_FLOAT_EQ(events[0].z, -1.0f);
    // The last acceleration is kept in content orientation too, like the queued event.
    EXPECT_FLOAT_EQ(GetLastAcceleration().y, 0.5f);
}

TEST_F(MotionSensorsTest, TwoSamplesInOneFrame_QueueTwoEventsWithTheirInterval)
{
    QueueAcceleration({0.1f, 0.0f, 0.0f}, 5.0);
    QueueAcceleration({0.2f, 0.0f, 0.0f}, 5.016);

    const auto events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), 2u);
    // The first sample since start-up has no predecessor.
    EXPECT_FLOAT_EQ(events[0].deltaTime, 0.0f);
    // The interval is 5.016 - 5.0 seconds. The tolerance allows for rounding on the way to float.
    EXPECT_NEAR(events[1].deltaTime, 0.016f, 1e-6f);
    EXPECT_FLOAT_EQ(events[1].x, 0.2f);
}

TEST_F(MotionSensorsTest, FirstSampleOfNewInputFrame_EmptiesTheQueueFirst)
{
    QueueAcceleration({0.1f, 0.0f, 0.0f}, 5.0);
    QueueAcceleration({0.2f, 0.0f, 0.0f}, 5.016);
    s_InputFrame = 2;
    QueueAcceleration({0.3f, 0.0f, 0.0f}, 5.032);

    const auto events = GetAccelerationEvents();
    // The third sample sees frame 2, drops the two events of frame 1 and then queues itself.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].x, 0.3f);
    // The interval still runs from the previous frame's last sample.
    EXPECT_NEAR(events[0].deltaTime, 0.016f, 1e-6f);
}

TEST_F(MotionSensorsTest, ClearAccelerationQueue_EmptiesAndZeroesTheLastAcceleration)
{
    QueueAcceleration({0.4f, 0.5f, 0.6f}, 1.0);
    ClearAccelerationQueue();
    EXPECT_TRUE(GetAccelerationEvents().empty());
    // The last acceleration is held apart from the queue, so emptying the queue alone would leave
    // 0.4, 0.5, 0.6 here.
    const SensorVector last = GetLastAcceleration();
    EXPECT_EQ(last.x, 0.0f);
    EXPECT_EQ(last.y, 0.0f);
    EXPECT_EQ(last.z, 0.0f);
}

TEST_F(MotionSensorsTest, SampleWithoutData_QueuesZeroAcceleration)
{
    StartMotionSensors();
    // A null pointer is a callback without data. It still queues an event, with a zero vector.
    FakeMotionSource::current->Deliver(nullptr, 2.0);
    const auto events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, 0.0f);
    EXPECT_EQ(events[0].z, 0.0f);
}

TEST_F(MotionSensorsTest, Start_UsesTheFrequencyAsInterval_AndMakesTheSourceOnce)
{
    StartMotionSensors();
    ASSERT_NE(FakeMotionSource::current, nullptr);
    EXPECT_EQ(FakeMotionSource::current->starts, 1);
    // The interval is the reciprocal of the frequency: 60 samples a second give 1/60 s.
    EXPECT_DOUBLE_EQ(FakeMotionSource::current->interval, 1.0 / 60.0);

    // A second start finds the manager and leaves the accelerometer as it is.
    StartMotionSensors();
    EXPECT_EQ(FakeMotionSource::created, 1);
    EXPECT_EQ(FakeMotionSource::current->starts, 1);
}

TEST_F(MotionSensorsTest, Start_WithFrequencyZeroOrNoAccelerometer_LeavesItOff)
{
    for (const bool available : {true, false})
    {
        SCOPED_TRACE(available);
        // Each pass switches off one condition: first a frequency of 0, which has no usable
        // interval, then a missing accelerometer at a valid 60.
        s_Frequency = available ? 0 : 60;
        FakeMotionSource::accelerometerAvailable = available;
        StartMotionSensors();
        // The source is made even with the accelerometer off, and only the updates are not
        // started.
        ASSERT_NE(FakeMotionSource::current, nullptr);
        EXPECT_EQ(FakeMotionSource::current->starts, 0);
        // Lets the second pass create a new source with its own start count.
        StopMotionSensors();
    }
}

TEST_F(MotionSensorsTest, Stop_ReleasesTheSource)
{
    StartMotionSensors();
    StopMotionSensors();
    EXPECT_EQ(FakeMotionSource::current, nullptr);
    StartMotionSensors();
    // The stop discarded the first source, so this start has to make another.
    EXPECT_EQ(FakeMotionSource::created, 2);
}

TEST_F(MotionSensorsTest, SampleWithoutSource_IsZeroWithIdentityAttitude)
{
    // Sampling before a start is allowed and gives zero vectors. The attitude gets w = 1, because
    // a quaternion of four zeros is not a rotation.
    SampleMotionSensors();
    const MotionSample sample = GetMotionSample();
    EXPECT_EQ(sample.gravity.z, 0.0f);
    EXPECT_EQ(sample.gyroRotationRate.x, 0.0f);
    EXPECT_EQ(sample.attitude.w, 1.0f);
    EXPECT_EQ(sample.attitude.x, 0.0f);
}

TEST_F(MotionSensorsTest, SampleInLandscapeRight_RemapsVectorsAndCorrectsTheAttitude)
{
    s_Orientation = 3;
    StartMotionSensors();
    FakeMotionSource& source = *FakeMotionSource::current;
    source.hasGyro = true;
    // A turn rate of (1, 0, 0) on the device is expected as (0, 1, 0), by the same remap as for
    // acceleration.
    source.gyro[0] = 1.0;
    source.hasMotion = true;
    source.motion.gravity[0] = 0.5;
    source.motion.gravity[2] = -1.0;
    // The identity attitude times the correction is the correction itself.
    SampleMotionSensors();

    const MotionSample sample = GetMotionSample();
    EXPECT_FLOAT_EQ(sample.gyroRotationRate.x, 0.0f);
    EXPECT_FLOAT_EQ(sample.gyroRotationRate.y, 1.0f);
    EXPECT_FLOAT_EQ(sample.gravity.y, 0.5f);
    EXPECT_FLOAT_EQ(sample.gravity.z, -1.0f);
    const SensorQuaternion c = OrientationCorrection(3);
    EXPECT_FLOAT_EQ(sample.attitude.z, c.z);
    EXPECT_FLOAT_EQ(sample.attitude.w, c.w);

    // A non-trivial attitude: a = (0, 0, 1, 0) (half turn about z) times c.
    source.motion.attitude[0] = 0.0;
    // The attitude array is ordered x, y, z, w, so index 2 is z and index 3 is w.
    source.motion.attitude[2] = 1.0;
    source.motion.attitude[3] = 0.0;
    SampleMotionSensors();
    const SensorQuaternion a = GetMotionSample().attitude;
    // z' = aw*cz + az*cw, w' = aw*cw - az*cz.
    EXPECT_FLOAT_EQ(a.z, -0.70710677f);
    // With az = 1 and aw = 0 the formulas reduce to z' = cw and w' = -cz. The correction for
    // orientation 3 therefore has cz = 0.7071 and cw = -0.7071, and multiplying in this order
    // keeps x and y at 0.
    EXPECT_FLOAT_EQ(a.w, -0.70710677f);
    EXPECT_FLOAT_EQ(a.x, 0.0f);
    EXPECT_FLOAT_EQ(a.y, 0.0f);
}

TEST_F(MotionSensorsTest, SampleInPortrait_KeepsTheAttitude)
{
    StartMotionSensors();
    FakeMotionSource& source = *FakeMotionSource::current;
    source.hasMotion = true;
    // The values (0.5, 0, 0, 0.5) are not of unit length and are expected back as they are, so the
    // attitude is not normalized on the way.
    source.motion.attitude[0] = 0.5;
    source.motion.attitude[3] = 0.5;
    SampleMotionSensors();
    EXPECT_FLOAT_EQ(GetMotionSample().attitude.x, 0.5f);
    EXPECT_FLOAT_EQ(GetMotionSample().attitude.w, 0.5f);
}
} // namespace
