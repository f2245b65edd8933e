using NexilEngine;

// A pausable, speed-scaled stopwatch over engine time: the clock of every
// animated effect. Every operation first brings the clock up to the current
// engine time and does nothing more within the same frame, so several reads
// in one frame agree. Time that passes while paused is never counted.
public class KxEffectTimer
{
    // The offset that makes a clock begun this frame advance at once, and
    // the engine time that stands in for an engine time of exactly 0.
    public const float MinimumTime = 0.000001f;

    private float[] deltaSamples;
    private bool isRunning;
    private float lastEngineTime;
    private float elapsed;
    private float previousElapsed;
    private float speed = 1f;
    private int sampleCount = 10;
    private int sampleIndex;
    // A frame's advance counts at most this multiple of the running average,
    // so one hitch does not jolt a smoothed animation.
    private float spikeLimit = 1.3f;
    private float averageDelta;

    public static float GetEngineTime()
    {
        float time = Time.time;
        return time == 0f ? MinimumTime : time;
    }

    public static float GetDeltaTime()
    {
        return Time.deltaTime;
    }

    public virtual float GetSpeed()
    {
        return speed;
    }

    public void SetSpeed(float value)
    {
        speed = value;
    }

    public bool IsRunning()
    {
        return isRunning;
    }

    public void Begin()
    {
        isRunning = true;
        elapsed = 0f;
        lastEngineTime = GetEngineTime() - MinimumTime;
        UpdateTime();
    }

    // Moves the clock without changing whether it runs.
    public void BeginAt(float time)
    {
        elapsed = time;
        lastEngineTime = GetEngineTime() - MinimumTime;
        UpdateTime();
    }

    public void Pause()
    {
        UpdateTime();
        isRunning = false;
        UpdateTime();
    }

    public void Resume()
    {
        UpdateTime();
        isRunning = true;
        UpdateTime();
    }

    public float UpdateTime()
    {
        float now = GetEngineTime();
        if (!isRunning)
        {
            lastEngineTime = now;
            return elapsed;
        }
        if (lastEngineTime == now)
            return elapsed;
        previousElapsed = elapsed;
        elapsed += (now - lastEngineTime) * GetSpeed();
        lastEngineTime = now;
        if (deltaSamples != null)
            AddDeltaSample(elapsed - previousElapsed);
        return elapsed;
    }

    public float GetTime()
    {
        return UpdateTime();
    }

    public float GetFrameDelta()
    {
        if (!isRunning || Time.timeScale == 0f)
            return 0f;
        UpdateTime();
        return elapsed - previousElapsed;
    }

    public float GetSmoothedDelta()
    {
        if (!isRunning || Time.timeScale == 0f)
            return 0f;
        if (deltaSamples == null)
            InitDeltaSamples();
        UpdateTime();
        return averageDelta;
    }

    public bool HasTimeAdvanced()
    {
        return lastEngineTime != GetEngineTime();
    }

    public void InitDeltaSamples()
    {
        if (deltaSamples != null)
            return;
        float delta = GetDeltaTime();
        deltaSamples = new float[sampleCount];
        for (int i = 0; i < sampleCount; i++)
            deltaSamples[i] = delta;
        averageDelta = delta;
    }

    public float AddDeltaSample(float advance)
    {
        deltaSamples[sampleIndex] = Mathf.Min(advance, averageDelta * spikeLimit);
        sampleIndex++;
        if (sampleIndex >= sampleCount)
            sampleIndex = 0;
        float sum = 0f;
        for (int i = 0; i < sampleCount; i++)
            sum += deltaSamples[i];
        averageDelta = sum / sampleCount;
        return averageDelta;
    }
}
