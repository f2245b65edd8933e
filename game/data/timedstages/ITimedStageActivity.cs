// The timed stage activity of table 1103, as the main city's label reads it.
public interface ITimedStageActivity
{
    // The activity runs.
    bool Active { get; }

    // It ended and waits to be claimed.
    bool Finished { get; }

    // A running activity's countdown is set.
    bool TimerSet { get; }

    string RemainingText();
}
