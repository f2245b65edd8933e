// Called once when a countdown ends, with the timer as sender.
public delegate void CountDownTimeHandler(object sender, CountDownTimeEventArgs args);

// One countdown on the server clock. All its times are in its own unit:
// milliseconds for unit 1, seconds for any other unit.
public class CountDownTimeData
{
    public const int Milliseconds = 1;

    public CountDownTimeHandler handler;
    public int tag;
    public int id;
    public int unit;
    public long startTime;
    public long endTime;
    // From startTime to the server time of the last update.
    public long elapsed;
    private bool m_Paused;

    // While paused the timer neither advances nor ends; its end time stays.
    public bool paused
    {
        get { return m_Paused; }
        set { m_Paused = value; }
    }

    public void Fire()
    {
        if (handler != null)
            handler(this, new CountDownTimeEventArgs(tag));
    }

    // Ends at the next update.
    public void Expire()
    {
        endTime = startTime;
    }

    public long GetRemaining()
    {
        return endTime - startTime - elapsed;
    }
}
