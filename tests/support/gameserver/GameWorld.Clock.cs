using System.Diagnostics;

// The world's clock: the server's time in milliseconds, which the log-in
// and the polls hand the game and every dated answer is read against. It
// starts at ServerTime when the world is made and runs on with the real
// time, so that a countdown counts down and an event dated around the start
// runs while the world lives. A test may set it to a moment of its own;
// it runs on from there.
internal sealed partial class GameWorld
{
    public const long DayMs = 24L * 60 * 60 * 1000;

    private readonly Stopwatch m_ClockRun = Stopwatch.StartNew();
    private long m_ClockStart = ServerTime;

    public long Now()
    {
        lock (m_ClockRun)
            return m_ClockStart + m_ClockRun.ElapsedMilliseconds;
    }

    public void SetClock(long now)
    {
        lock (m_ClockRun)
        {
            m_ClockStart = now;
            m_ClockRun.Restart();
        }
    }
}
