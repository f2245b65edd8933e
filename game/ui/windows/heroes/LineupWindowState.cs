// What the lineup window (type 9) keeps across its openings that the hero
// windows read: the first slot of its second page. The hero windows reopen
// it with whether the slot they came from lies on that page.
[StandIn]
public static class LineupWindowState
{
    public static int slotBoundary;

    public static bool IsOnSecondPage(int slotIndex)
    {
        return slotIndex >= slotBoundary;
    }
}
