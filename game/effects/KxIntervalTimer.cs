// A clock that ticks at fixed times: first at firstTickTime, then every
// interval, stopping after tickLimit ticks. A limit of 0 means no limit, as
// for its random twin.
public class KxIntervalTimer : KxEffectTimer
{
    private int userValue;
    private float nextTickTime;
    private float interval;
    private int tickLimit;
    private int tickCount;

    public int TickCount { get { return tickCount; } }
    public int UserValue { get { return userValue; } }

    public void Start(float firstTickTime) { Start(firstTickTime, 0f, 0, 0); }
    public void Start(float firstTickTime, float interval) { Start(firstTickTime, interval, 0, 0); }
    public void Start(float firstTickTime, float interval, int tickLimit) { Start(firstTickTime, interval, tickLimit, 0); }
    public void StartWithValue(float firstTickTime, int userValue) { Start(firstTickTime, 0f, 0, userValue); }
    public void StartWithValue(float firstTickTime, float interval, int userValue)
    {
        Start(firstTickTime, interval, 0, userValue);
    }

    public void Start(float firstTickTime, float interval, int tickLimit, int userValue)
    {
        Begin();
        tickCount = 0;
        nextTickTime = firstTickTime;
        this.interval = interval;
        this.tickLimit = tickLimit;
        this.userValue = userValue;
    }

    // The same with the first tick at an absolute engine time.
    public void StartAtEngineTime(float engineTime, float interval, int tickLimit, int userValue)
    {
        Start(engineTime - GetEngineTime(), interval, tickLimit, userValue);
    }

    public bool Tick()
    {
        if (!IsRunning() || GetTime() < nextTickTime)
            return false;
        nextTickTime += interval;
        tickCount++;
        if (tickLimit != 0 && tickCount >= tickLimit)
            Pause();
        return true;
    }

    public void RestartNextTick()
    {
        nextTickTime = GetTime() + interval;
    }

    public float GetProgress()
    {
        return nextTickTime == 0f ? 0f : GetTime() / nextTickTime;
    }
}
