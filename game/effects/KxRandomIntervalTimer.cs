using NexilEngine;

// A clock that ticks at jittered times: each tick comes an interval plus a
// random jitter in [0, randomRange) after the last, the first after a jitter
// alone. A tick limit of 0 means no limit.
public class KxRandomIntervalTimer : KxTickTimer
{
    private float randomRange;

    public void Start(float randomRange) { Start(randomRange, 0f, 0, 0); }
    public void Start(float randomRange, float interval) { Start(randomRange, interval, 0, 0); }
    public void Start(float randomRange, float interval, int tickLimit) { Start(randomRange, interval, tickLimit, 0); }
    public void StartWithValue(float randomRange, int userValue) { Start(randomRange, 0f, 0, userValue); }
    public void StartWithValue(float randomRange, float interval, int userValue)
    {
        Start(randomRange, interval, 0, userValue);
    }

    public void Start(float randomRange, float interval, int tickLimit, int userValue)
    {
        this.randomRange = randomRange;
        StartTicks(Jitter(), interval, tickLimit, userValue);
    }

    protected override float Jitter()
    {
        return randomRange > 0f ? Random.value % randomRange : 0f;
    }
}
