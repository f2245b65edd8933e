// What the opponent lineup window (type 178) keeps across its openings that
// the unit detail window reads: the first slot of its second page.
[StandIn]
public static class Window178State
{
    public static int slotBoundary;

    public static bool IsOnSecondPage(int slotIndex)
    {
        return slotIndex >= slotBoundary;
    }
}
