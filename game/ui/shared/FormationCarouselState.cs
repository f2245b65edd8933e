using NexilEngine;

// The state of the squad window's carousel (type 9), kept across the
// window's openings so that the window, the behaviours of its prefab and
// other windows read and change it without references to one another.
// Positions 0 to count - 1 each show one place of the formation, the model
// of place i at x = i * spacing under the model row; position count is the
// last page, which shows the bonds and the reserve beside the info panel
// put aside. Nothing resets it when the window closes.
public static class FormationCarouselState
{
    public const int MostPositions = 6;

    public static GameObject modelRow;
    public static GameObject infoPanel;
    public static int selectedIndex;
    public static int spacing;
    public static int count;
    public static float tweenTime;
    public static Vector3 asidePosition = Vector3.one;
    public static bool showAsideAtOnce;

    // The values of a game that has not opened the squad yet.
    public static void Reset()
    {
        modelRow = null;
        infoPanel = null;
        selectedIndex = 0;
        spacing = 0;
        count = 0;
        tweenTime = 0f;
        asidePosition = Vector3.one;
        showAsideAtOnce = false;
    }
}
