// The two kinds of timed event that run on an act, each installed by its
// manager while the manager runs; the act rows of the stage selection mark
// them. Null: no act shows that kind.
public static class ActTimedEvents
{
    public static IActTimedEvents Plain;
    public static IActTimedEvents Vip;
}
