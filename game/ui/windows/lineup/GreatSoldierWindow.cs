using NexilEngine;

// Another player's lineup (type 178): its units as models in a carousel
// beside their detail panel (the first part of the prefab, LineupDetailPanel)
// and the tabs of its positions (the second part); the last page shows the
// lineup's bonds and reserve. The viewed-lineup manager holds the lineup;
// the window sets up the carousel's state, has the bonds of the lineup's
// units evaluated and adds the two parts. Opened as the squad is: null or
// [] (the first position), [true] (the last page at once), [false] (where
// the carousel was left) or [false, "n"].
public class GreatSoldierWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window178;
    public const string CarouselPartPath = "UI/Lineup/LineupCarouselPart";
    public const string TabsPartPath = "UI/Lineup/LineupTabsPart";
    public const string IndexLogText = "Lineup view at position ";

    public Component partParent1;
    public Component partParent2;
    public FeatureManager519 lineupManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void SetShown(object data)
    {
        SquadWindow.ReadOpenData(data, CarouselAccess.Lineup);
        Debug.Log(IndexLogText + WindowText.Number(LineupCarouselState.selectedIndex));
        base.SetShown(data);
    }

    public override void Show()
    {
        lineupManager = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        InitCarouselState();
        EvaluateBonds();
        AddPart(CarouselPartPath, partParent1);
        AddPart(TabsPartPath, partParent2);
        base.Show();
    }

    // The squad's spacing, timing and aside position; one position per unit
    // of the formation, up to six.
    public void InitCarouselState()
    {
        int placed = lineupManager != null ? lineupManager.SortEntries() : 0;
        LineupCarouselState.spacing = SquadWindow.Spacing;
        LineupCarouselState.count = System.Math.Min(placed, FormationCarouselState.MostPositions);
        LineupCarouselState.tweenTime = SquadWindow.TweenTime;
        LineupCarouselState.asidePosition = SquadWindow.AsidePosition;
    }

    // The active flags of the units' bonds: heroes, then equipment, then
    // treasures of the viewed lineup.
    private void EvaluateBonds()
    {
        FriendshipManager bonds = ManagerRegistry.Instance.GetManager<FriendshipManager>();
        if (bonds == null || lineupManager == null)
            return;
        FriendshipManager.Viewed = lineupManager;
        bonds.RefreshViewedLineup();
        bonds.RefreshViewedEquipment();
        bonds.RefreshViewedTreasure();
    }

    private static void AddPart(string path, Component parent)
    {
        GameObject prefab = ResourceLoader.Instance.Load(path) as GameObject;
        if (prefab != null && parent != null)
            UITools.AddChild(parent.gameObject, prefab);
    }
}
