using System.Collections.Generic;
using NexilEngine;

// The material heroes of one hero (type 37, opened with [mode, hero]): the
// player's other heroes that may be fed to it, in a list view whose rows tick
// them into the hero manager's feed selection. Only mode 0 lists them and
// leads back to the level-up window. The ticks go straight into the
// manager's selection: the undo button puts back the selection the window
// was opened with, the return button keeps the ticks.
public class HeroSelectWindow : BaseWindow, ISelectionSummary
{
    public const EnumUIType WindowType = EnumUIType.Window37;
    public const EnumUIType LevelUpWindow = EnumUIType.Window14;
    public const int ListMode = 0;
    public const string EmptyTotalText = "0";

    public HeroManager heroManager;
    public GameObject commitButton;
    public GameObject returnButton;
    public UITextWidget countLabel;
    public UITextWidget totalLabel;
    public GameObject cellPrefab;
    public TableView heroTable;
    public List<HeroItemData> candidates;
    public List<long> workingIds;
    public HeroItemData hero;
    public int mode;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        workingIds = new List<long>();
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (cellPrefab == null)
            cellPrefab = ResourceLoader.Instance.Load(Cell862.PrefabPath) as GameObject;
        if (heroTable != null)
        {
            heroTable.cellForIndex = GetCell;
            heroTable.numberOfCells = GetCount;
        }
        ButtonEvent.OnClick(commitButton, OnCommit);
        ButtonEvent.OnClick(returnButton, OnReturn);
        base.Show();
    }

    // A second element that is not a hero stops the opening with a cast
    // error, as the level-up window is the only opener.
    public override void SetShown(object data)
    {
        OpenData.TryInt(data, 0, out mode);
        if (mode == ListMode && OpenData.Count(data) > 1)
            hero = (HeroItemData)OpenData.Get(data, 1);
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        if (mode == ListMode)
            Refresh();
        WindowText.SetText(countLabel, EmptyTotalText);
        WindowText.SetText(totalLabel, EmptyTotalText);
    }

    public void Refresh()
    {
        if (heroManager == null)
            return;
        if (heroManager.feedSelection != null)
            workingIds.AddRange(heroManager.feedSelection);
        candidates = heroManager.GetMaterialHeroes(hero != null ? hero.id : 0L);
        if (heroTable != null)
            heroTable.Reposition();
    }

    public IListItem GetCell(TableView view, int index)
    {
        ListItemBase cell = view.TakeRecycledCell() as ListItemBase;
        if (cell == null)
        {
            ListItemBase template = cellPrefab != null ? cellPrefab.GetComponent<ListItemBase>() : null;
            if (template == null)
                return null;
            cell = view.CreateCell(template) as ListItemBase;
            if (cell != null)
                LayerDepths.Settle(cell.gameObject, rootWidget);
        }
        Cell862 row = cell != null ? cell.GetComponent<Cell862>() : null;
        if (row != null && candidates != null && index >= 0 && index < candidates.Count)
            row.SetData(candidates[index], Cell862.FeedMode);
        return cell;
    }

    public int GetCount(TableView view)
    {
        return candidates != null ? candidates.Count : 0;
    }

    // What the rows tell after every tick: the ticked heroes and what they
    // are worth together.
    public void OnSelectionChanged(int count, int limit)
    {
        RefreshTotals();
    }

    public void RefreshTotals()
    {
        if (mode != ListMode || heroManager == null || heroManager.feedSelection == null)
            return;
        long total = 0;
        foreach (long id in heroManager.feedSelection)
        {
            HeroItemData ticked = heroManager.GetHero(id);
            if (ticked != null)
                total += ticked.GetExperienceWorth();
        }
        WindowText.SetText(countLabel, WindowText.Number(heroManager.feedSelection.Count));
        WindowText.SetText(totalLabel, WindowText.Number(total));
    }

    public void OnCommit(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (heroManager != null && heroManager.feedSelection != null)
        {
            heroManager.feedSelection.Clear();
            heroManager.feedSelection.AddRange(workingIds);
        }
        OnReturn(sender, value, arg1, arg2);
    }

    public void OnReturn(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (mode == ListMode)
            UIManager.Instance.OpenWindow(true, LevelUpWindow,
                                          new object[] { HeroListWindowBase.WindowType, hero, false });
    }
}
