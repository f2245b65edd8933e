using NexilEngine;

// The request of another player's lineup (type 179): opened with [the
// player's id, name, a number], it asks the ranking feature for the lineup,
// whose answer fills the viewed-lineup manager and opens the lineup view;
// the name is the one the view shows for the lineup's lead.
public class LineupRequestWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window179;

    public RankingManager rankingManager;
    public FeatureManager519 lineupManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        rankingManager = ManagerRegistry.Instance.GetManager<RankingManager>();
        lineupManager = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        base.Show();
    }

    public override void SetShown(object data)
    {
        if (OpenData.Count(data) == 3)
        {
            if (rankingManager != null)
                rankingManager.RequestOpponent(OpenData.Text(data, 0));
            if (lineupManager != null)
                lineupManager.NameText = OpenData.Text(data, 1);
        }
        base.SetShown(data);
    }
}
