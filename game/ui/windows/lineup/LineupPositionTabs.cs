using System.Collections.Generic;

// The lineup view's tab strip.
public class LineupPositionTabs : CarouselPositionTabs
{
    public const string FreePositionWarning = "The viewed lineup has a free position below its count: ";

    public FeatureManager519 lineupManager;

    protected override CarouselAccess State
    {
        get { return CarouselAccess.Lineup; }
    }

    protected override bool IsSquad
    {
        get { return false; }
    }

    protected override void Start()
    {
        lineupManager = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        base.Start();
    }

    protected override void SetUpPosition(PositionTabCell tab, int index, int kind)
    {
        List<long> roster = lineupManager != null ? lineupManager.GetRoster() : null;
        long id = roster != null && index < roster.Count ? roster[index] : 0;
        BaseItemData unit = id != 0 ? lineupManager.GetUnit(id) : null;
        if (unit != null)
            SetUpUnit(tab, index, kind, unit, false);
        else
            LogUtil.LogWarning(FreePositionWarning + WindowText.Number(index));
    }
}
