using NexilEngine;

// The state of the lineup view's carousel (type 178), which shows another
// player's lineup: the same fields and the same meaning of the positions as
// the squad's own carousel (FormationCarouselState), kept apart from it.
public static class LineupCarouselState
{
    public static GameObject modelRow;
    public static GameObject infoPanel;
    public static int selectedIndex;
    public static int spacing;
    public static int count;
    public static float tweenTime;
    public static Vector3 asidePosition = Vector3.zero;
    public static bool showAsideAtOnce;

    public static void Reset()
    {
        modelRow = null;
        infoPanel = null;
        selectedIndex = 0;
        spacing = 0;
        count = 0;
        tweenTime = 0f;
        asidePosition = Vector3.zero;
        showAsideAtOnce = false;
    }
}
