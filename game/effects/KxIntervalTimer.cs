// A clock that ticks at fixed times: first at firstTickTime, then every
// interval, stopping after tickLimit ticks (0: no limit).
public class KxIntervalTimer : KxTickTimer
{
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
        StartTicks(firstTickTime, interval, tickLimit, userValue);
    }

    // The same with the first tick at an absolute engine time.
    public void StartAtEngineTime(float engineTime, float interval, int tickLimit, int userValue)
    {
        Start(engineTime - GetEngineTime(), interval, tickLimit, userValue);
    }

    protected override float Jitter()
    {
        return 0f;
    }
}
