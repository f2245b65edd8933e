#pragma once

#include "Runtime/objects/GameManager.h"

// One time line of the clock. Times are seconds.
struct TimeHolder
{
    double curFrameTime = 0.0;
    double lastFrameTime = 0.0;
    float deltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    // 0 after a reset, grows towards 1 with every new delta.
    float smoothingWeight = 0.0f;
    // SafeReciprocal of deltaTime.
    float invDeltaTime = 0.0f;
};

// The engine's clock: the frame time line, the fixed-step time line and the
// copy of one of them that scripts read (the active time). The player loop
// calls Update once per frame and StepFixed until it refuses. Main thread only.
class TimeManager : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(TimeManager, GlobalGameManager, 5, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr float kDefaultFixedTimestep = 0.02f;
    static constexpr float kDefaultMaximumTimestep = 1.0f / 3.0f;
    static constexpr float kMinimumTimeScale = 0.0f;
    static constexpr float kMaximumTimeScale = 100.0f;
    static constexpr float kMinimumFixedTimestep = 1e-4f;
    static constexpr float kMaximumFixedTimestep = 10.0f;

    TimeManager(MemoryLabel label, ObjectCreationMode mode);
    ~TimeManager() override;

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;

    // The per-frame advance.
    virtual void Update();
    // Grants one fixed step; false once the fixed time has caught up with the frame time.
    bool StepFixed();
    // Both time lines back to 0; the next frame keeps time 0 and the one after advances by a nominal step.
    void ResetTime();
    void RestartTimingOnNextFrame() { m_ResetTimeOnNextFrame = true; }
    void DidFinishLoadingLevel()
    {
        m_FirstFrameAfterReset = true;
        m_ResetTimeOnNextFrame = true;
    }

    // Values outside 0..100 (and NaN) are refused with an error.
    void SetTimeScale(float scale);
    float GetTimeScale() const { return m_TimeScale; }
    // Seconds since the last reset, from the monotonic clock.
    double GetRealtimeSinceStartup() const;

    // What scripts and the engine's modules read.
    double GetCurTime() const { return m_ActiveTime.curFrameTime; }
    // The time of the previous frame or fixed step of the active line.
    double GetLastFrameTime() const { return m_ActiveTime.lastFrameTime; }
    float GetDeltaTime() const { return m_ActiveTime.deltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.smoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.invDeltaTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.deltaTime; }
    // Clamped as a loaded value is.
    void SetFixedDeltaTime(float fixedDeltaTime);
    double GetFixedTime() const { return m_FixedTime.curFrameTime; }
    float GetMaximumDeltaTime() const { return m_MaximumTimestep; }
    void SetMaximumDeltaTime(float maximumTimestep);
    int GetFrameCount() const { return m_FrameCount; }
    bool IsUsingFixedTimeStep() const { return m_InFixedTimeStep; }
    // Monotonic time at which the frame time line stood at 0.
    double GetZeroTime() const { return m_ZeroTime; }
    // Monotonic time of the last reset.
    double GetRealZeroTime() const { return m_RealZeroTime; }
    // Unscaled seconds between the last two frame advances that read the clock.
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }

    const TimeHolder& GetDynamicTime() const { return m_DynamicTime; }
    const TimeHolder& GetFixedTimeHolder() const { return m_FixedTime; }
    const TimeHolder& GetActiveTime() const { return m_ActiveTime; }

    // Enters the register function of class 5, as the generated class list does.
    static void ClassRegistrationStub();

private:
    // The frame time line to t, with zeroTime following so that the clock continues from t.
    void SetTime(double time);

    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    TimeHolder m_ActiveTime;
    bool m_FirstFrameAfterReset = false;
    bool m_ResetTimeOnNextFrame = false;
    bool m_FirstFixedFrameAfterReset = false;
    int m_FrameCount = 0;
    double m_ZeroTime = 0.0;
    double m_RealZeroTime = 0.0;
    bool m_InFixedTimeStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumTimestep = kDefaultMaximumTimestep;
    double m_UnscaledDeltaTime = 0.0;
    double m_LastUnscaledReading = 0.0;
};

// The manager of slot 7; null when there is none.
TimeManager* GetTimeManagerPtr();
// The manager of slot 7; it must exist.
TimeManager& GetTimeManager();

// Meta flags of the three stored fields.
constexpr int kTimeManagerFieldMetaFlags = 0x800;

template <class TransferFunction> void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.deltaTime, "Fixed Timestep", kTimeManagerFieldMetaFlags);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kTimeManagerFieldMetaFlags);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kTimeManagerFieldMetaFlags);
}
