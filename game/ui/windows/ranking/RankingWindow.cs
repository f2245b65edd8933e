using System.Collections.Generic;
using NexilEngine;

// The rankings (type 130): one of five pages, each its own widget group
// and row prefab; rows 72 apart from the list's top. The player's own place
// is marked on pages 1, 2 and 5; rows of pages 4 and 5 ask for the
// player's details. Page 3 has a group but no list.
public class RankingWindow : BaseWindow
{
    public const EnumUIType WindowType = ActivityWindows.RankingWindow;
    public const EnumUIType ChallengeWindowType = EnumUIType.Window55;
    public const string NotRankedText = "Not ranked";
    public const string NoStageText = "None";
    public const float RowPitch = 72f;
    public const float RowDestroyDelay = 0.1f;
    public const int NotFound = -999;
    public const int ChallengeRefresh = 1;
    public static readonly string[] RowPrefabPaths =
    {
        "UI/Ranking/RankingRow1", "UI/Ranking/RankingRow2", "UI/Ranking/RankingRow3", "UI/Ranking/RankingRow4",
        "UI/Ranking/RankingRow5",
    };

    // Pages 1 to 5 at 0 to 4.
    public RankingPageGroup[] groups = new RankingPageGroup[5];
    public GameObject[] rowPrefabs = new GameObject[5];
    public FeatureManager489 rankingManager;
    public List<GameObject> rows;
    public int currentPage = (int)RankingPage.Page1;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        rows = new List<GameObject>();
        rankingManager = ManagerRegistry.Instance.GetManager<FeatureManager489>();
        for (int i = 0; i < RowPrefabPaths.Length; i++)
            rowPrefabs[i] = ResourceLoader.Instance.Load(RowPrefabPaths[i]) as GameObject;
        foreach (RankingPageGroup group in groups)
        {
            if (group != null && group.closeButton != null)
                UIManager.Instance.AddButtonEvent(group.closeButton, 0, OnCloseClick, null, null);
        }
        base.Show();
    }

    // [page]: the page boxed as RankingPage (or the ranking manager's own
    // kind, or a number); a page outside 1 to 5 changes nothing.
    public override void SetShown(object data)
    {
        int page;
        if (OpenData.Count(data) > 0 && TryPage(OpenData.Get(data, 0), out page) && page >= 1 && page <= 5)
        {
            currentPage = page;
            for (int i = 0; i < groups.Length; i++)
            {
                if (groups[i] != null)
                    groups[i].SetVisible(i == page - 1);
            }
        }
        base.SetShown(data);
    }

    private static bool TryPage(object value, out int page)
    {
        if (value is RankingPage || value is RankingListKind)
        {
            page = System.Convert.ToInt32(value, System.Globalization.CultureInfo.InvariantCulture);
            return true;
        }
        return WindowText.TryInt(value, out page);
    }

    protected override void OnShowFinished()
    {
        switch (currentPage)
        {
            case 1: FillPage1(); break;
            case 2: FillPage2(); break;
            case 4: FillPage4(); break;
            case 5: FillPage5(); break;
        }
    }

    public RankingPageGroup Group(int page)
    {
        return page >= 1 && page <= groups.Length ? groups[page - 1] : null;
    }

    private RankingRowCell AddRow(int page, int i)
    {
        RankingPageGroup group = Group(page);
        GameObject prefab = rowPrefabs[page - 1];
        if (group == null || group.listParent == null || prefab == null)
            return null;
        float top = ListEdge.GetEdgeOffset(group.listParent.GetComponent<UIWidgetPanel>(),
                                           group.listParent.GetComponent<UIDragScrollPanel>(), prefab);
        GameObject row = UITools.AddChild(group.listParent, prefab);
        if (row == null)
            return null;
        row.transform.localPosition = new Vector3(0f, top - RowPitch * i, 0f);
        rows.Add(row);
        return row.GetComponent<RankingRowCell>();
    }

    private static string OwnId()
    {
        return LoginData.Instance.accountId;
    }

    private static bool IsOwn(string playerId)
    {
        return !string.IsNullOrEmpty(playerId) && playerId == OwnId();
    }

    private static string RankText(long rank)
    {
        return rank == NotFound ? NotRankedText : WindowText.Number(rank);
    }

    private void FillPage1()
    {
        if (rankingManager == null)
            return;
        FeatureManager468 campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        int own = NotFound;
        List<RankingEntryKind1> entries = rankingManager.Ranking1;
        for (int i = 0; i < entries.Count; i++)
        {
            RankingRowCell cell = AddRow(1, i);
            if (cell != null)
                cell.SetData(entries[i], i + 1);
            if (IsOwn(entries[i].SecondText))
                own = i;
        }
        RankingPageGroup group = Group(1);
        if (group == null)
            return;
        WindowText.SetText(group.ownRankLabel, own == NotFound ? NotRankedText : WindowText.Number(own + 1));
        WindowText.SetText(group.ownValueLabel, campaign != null ? WindowText.Number(campaign.stageCounter) : string.Empty);
    }

    // The own value is the stage reached less one; before the second stage
    // there is none.
    private void FillPage2()
    {
        if (rankingManager == null)
            return;
        FeatureManager534 stages = ManagerRegistry.Instance.GetManager<FeatureManager534>();
        int own = NotFound;
        List<RankingEntryKind2> entries = rankingManager.Ranking2;
        for (int i = 0; i < entries.Count; i++)
        {
            RankingRowCell cell = AddRow(2, i);
            if (cell != null)
                cell.SetData(entries[i], i + 1);
            if (IsOwn(entries[i].SecondText))
                own = i;
        }
        RankingPageGroup group = Group(2);
        if (group == null)
            return;
        WindowText.SetText(group.ownRankLabel, own == NotFound ? NotRankedText : WindowText.Number(own + 1));
        int v = stages != null ? stages.GetStageNumber() : 0;
        WindowText.SetText(group.ownValueLabel, v >= 2 ? WindowText.Number(v - 1) : NoStageText);
    }

    private void FillPage4()
    {
        if (rankingManager == null)
            return;
        List<RankingEntryKind4> entries = rankingManager.Ranking4;
        for (int i = 0; i < entries.Count; i++)
        {
            RankingRowCell cell = AddRow(4, i);
            if (cell == null)
                continue;
            cell.SetData(entries[i], i + 1);
            WireRow(cell, entries[i].SecondText, entries[i].Name);
        }
    }

    private void FillPage5()
    {
        if (rankingManager == null)
            return;
        long own = NotFound;
        List<FightValueTopInfo> entries = rankingManager.GetFightValueRanking();
        for (int i = 0; i < entries.Count; i++)
        {
            RankingRowCell cell = AddRow(5, i);
            if (cell != null)
            {
                cell.SetData(entries[i]);
                WireRow(cell, entries[i].SecondText, entries[i].Name);
            }
            if (IsOwn(entries[i].SecondText))
                own = entries[i].RankingValue;
        }
        RankingPageGroup group = Group(5);
        if (group != null)
            WindowText.SetText(group.ownRankLabel, RankText(own));
    }

    private void WireRow(RankingRowCell cell, string playerId, string name)
    {
        if (cell.button != null)
            UIManager.Instance.AddButtonEvent(cell.button, 0, OnRowClick, playerId, name);
    }

    // The player's details: the ranking manager's opponent view.
    public void OnRowClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        string playerId = arg1 as string;
        if (playerId == null || !(arg2 is string))
            return;
        RankingManager details = ManagerRegistry.Instance.GetManager<RankingManager>();
        if (details != null)
            details.RequestOpponent(playerId);
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
        ChallengeWindow challenge = UIManager.Instance.GetWindow<ChallengeWindow>(ChallengeWindowType);
        if (challenge != null)
            challenge.Refresh(ChallengeRefresh);
    }

    public override void SetHidden()
    {
        if (rows != null)
        {
            foreach (GameObject row in rows)
            {
                if (row != null)
                    Object.Destroy(row, RowDestroyDelay);
            }
            rows.Clear();
        }
        base.SetHidden();
    }
}
