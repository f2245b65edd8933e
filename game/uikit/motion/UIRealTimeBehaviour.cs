using NexilEngine;

// The base of the toolkit's animated components: a frame delta of real time,
// which the game's time scale does not touch, so that interface motion goes
// on while the game is paused. Each delta is a whole number of milliseconds
// and at most one second; the rest of a frame below a millisecond carries
// into the next. Derived components call StepClock once per update.
public class UIRealTimeBehaviour : MonoBehaviour
{
    // Longest delta handed out, in seconds; a longer pause is dropped.
    private const float kMaxDelta = 1f;

    private float m_ClockTime;
    // Real time at which the current frame interval started.
    private float m_TimeStart;
    // Seconds, whole milliseconds.
    private float m_TimeDelta;
    // Real time not yet handed out; below a millisecond after each step.
    private float m_Remainder;
    private bool m_TimeStarted;

    // Real time (seconds since start-up) at the last step.
    public float clockTime
    {
        get { return m_ClockTime; }
    }

    // The delta of the last step.
    public float clockDelta
    {
        get { return m_TimeDelta; }
    }

    // Enabling restarts the interval, so the time spent disabled never
    // reaches a delta. Derived components leave this hook alone.
    protected virtual void OnEnable()
    {
        m_TimeStarted = true;
        m_TimeDelta = 0f;
        m_TimeStart = Time.realtimeSinceStartup;
    }

    // The real time since the previous step, in whole milliseconds.
    public float StepClock()
    {
        m_ClockTime = Time.realtimeSinceStartup;
        if (m_TimeStarted)
        {
            m_Remainder += Mathf.Max(0f, m_ClockTime - m_TimeStart);
            float rounded = Mathf.Round(m_Remainder * 1000f);
            m_TimeDelta = 0.001f * rounded;
            m_Remainder -= m_TimeDelta;
            // After the remainder was reduced: the excess of a long pause goes.
            if (m_TimeDelta > kMaxDelta)
                m_TimeDelta = kMaxDelta;
            m_TimeStart = m_ClockTime;
        }
        else
        {
            m_TimeStarted = true;
            m_TimeStart = m_ClockTime;
            m_TimeDelta = 0f;
        }
        return m_TimeDelta;
    }
}
