// One goal of the log-in goal list as the player stands with it: its record
// and the progress made.
public class LoginEntry
{
    public LoginEntryPrototype record;
    public int progress;

    public LoginEntry(LoginEntryPrototype goal, int made)
    {
        record = goal;
        progress = made;
    }
}
