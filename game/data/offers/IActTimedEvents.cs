// The timed events that run on an act for a while (two kinds, each kept by
// its own manager), as the act rows of the stage selection show them.
public interface IActTimedEvents
{
    // The picture number of the event running on the act; false when none runs.
    bool TryGetEvent(int actId, out int picture);

    // The event's time left as text; null once it has run out.
    string GetRemainingSeconds(int actId);

    // An act was just opened: the kind may start an event on it.
    void CheckAct(int actId);
}
