using System.Collections.Generic;
using NexilEngine;

// The arena's lucky ranks (type 74): the last lucky winners (rank, name and
// number) and the ranks that will be lucky next (rank and number), ten rows
// each, from the ranking manager's two lucky lists. Both are shown as the
// server ranks them: by the second number, lowest first, and by rank where
// that is equal.
public class ArenaLuckyRankWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window74;
    public const int Rows = 10;
    // The two tables' titles and their columns' captions (the rank's is the
    // game's own).
    public const int WinnersTitleText = 235004;
    public const int LuckyRanksTitleText = 235005;
    public const int PlayerCaptionText = 235006;
    public const int RewardCaptionText = 235007;

    public GameObject closeButton;
    public LuckyRankRow[] winnerRows = new LuckyRankRow[0];
    public LuckyRankRow[] rankRows = new LuckyRankRow[0];
    public RankingManager rankingManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        rankingManager = ManagerRegistry.Instance.GetManager<RankingManager>();
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, true, null);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        Fill();
    }

    public void Fill()
    {
        if (rankingManager == null)
            return;
        foreach (LuckyRankRow row in winnerRows)
        {
            if (row != null)
                row.SetShown(false);
        }
        List<LuckRankingItemData> winners = Sorted(rankingManager.luckListA);
        for (int i = 0; i < winners.Count && i < winnerRows.Length; i++)
        {
            if (winnerRows[i] == null)
                continue;
            winnerRows[i].SetShown(true);
            winnerRows[i].Show(winners[i], true);
        }
        List<LuckRankingItemData> ranks = Sorted(rankingManager.luckListB);
        for (int i = 0; i < ranks.Count && i < rankRows.Length; i++)
        {
            if (rankRows[i] != null)
                rankRows[i].Show(ranks[i], false);
        }
    }

    // By rank, then by the second number keeping the ranks' order where it
    // is equal, both ascending; missing entries are left out.
    public static List<LuckRankingItemData> Sorted(List<LuckRankingItemData> list)
    {
        List<LuckRankingItemData> sorted = new List<LuckRankingItemData>();
        if (list == null)
            return sorted;
        foreach (LuckRankingItemData entry in list)
        {
            if (entry != null)
                sorted.Add(entry);
        }
        sorted = StableOrder.By(sorted, entry => entry.rank, false);
        return StableOrder.By(sorted, entry => entry.value, false);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
