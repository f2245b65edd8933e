using NexilEngine;

// The prefabs of the lineup view (type 178) and its parts, and of the
// lineup request (type 179).
public static class LineupPrefabs
{
    // Type 178: the two parents its parts go under.
    public static GameObject GreatSoldierWindow(PrefabBuilder build)
    {
        GreatSoldierWindow window = build.Window<GreatSoldierWindow>("GreatSoldierWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.partParent1 = build.Child(root, "CarouselPart", 0f, 0f).transform;
        window.partParent2 = build.Child(root, "TabsPart", 0f, 0f).transform;
        return window.gameObject;
    }

    // Type 179: a window with nothing to show; it asks for the lineup.
    public static GameObject LineupRequestWindow(PrefabBuilder build)
    {
        return build.Window<LineupRequestWindow>("LineupRequestWindow").gameObject;
    }

    // The view's first part: the models' row and the unit's detail panel.
    public static GameObject LineupCarouselPart(PrefabBuilder build)
    {
        LineupDetailPanel panel = build.Root<LineupDetailPanel>("LineupCarouselPart");
        SquadPrefabs.CarouselPanel(build, panel, panel.gameObject);
        SquadPrefabs.HideModelsBehind(build, panel);
        return panel.gameObject;
    }

    // The view's last page: the bond list and the reserve slots.
    public static GameObject LineupBondPart(PrefabBuilder build)
    {
        LineupBondPanel panel = build.Root<LineupBondPanel>("LineupBondPart");
        SquadPrefabs.BondPanel(build, panel, panel.gameObject);
        return panel.gameObject;
    }

    // The view's second part: the strip of position tabs.
    public static GameObject LineupTabsPart(PrefabBuilder build)
    {
        LineupPositionTabs tabs = build.Root<LineupPositionTabs>("LineupTabsPart");
        tabs.tabRow = SquadPrefabs.TabStrip(build, tabs.gameObject);
        return tabs.gameObject;
    }
}
