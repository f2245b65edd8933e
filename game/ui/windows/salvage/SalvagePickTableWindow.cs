using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The salvage pick window over three list views, one per tab: only the rows
// in sight have cells, reused as the player scrolls. Each load of a tab
// keeps a copy of its selection, which cancel puts back.
public class SalvagePickTableWindow : SalvagePickWindowBase
{
    public GameObject cancelButton;
    public TableView equipTable;
    public TableView heroTable;
    public TableView treasureTable;
    public List<EquipItemData> equipItems;
    public List<HeroItemData> heroItems;
    public List<TreasureItemData> treasureItems;
    public UIDragScrollPanel equipScroll;
    public UIDragScrollPanel heroScroll;
    public UIDragScrollPanel treasureScroll;
    public List<long> equipSnapshot;
    public List<long> heroSnapshot;
    public List<long> treasureSnapshot;
    public Vector3 equipScrollOffset;
    public Vector3 heroScrollOffset;
    public Vector3 treasureScrollOffset;

    protected override void PrepareLists()
    {
        LoadTemplates();
        Prepare(equipTable, EquipCellAt, EquipCount);
        Prepare(heroTable, HeroCellAt, HeroCount);
        Prepare(treasureTable, TreasureCellAt, TreasureCount);
        equipScroll = ScrollOf(equipPanel, equipTable);
        heroScroll = ScrollOf(heroPanel, heroTable);
        treasureScroll = ScrollOf(treasurePanel, treasureTable);
        equipScrollOffset = Vector3.zero;
        heroScrollOffset = Vector3.zero;
        treasureScrollOffset = Vector3.zero;
        equipSnapshot = new List<long>();
        heroSnapshot = new List<long>();
        treasureSnapshot = new List<long>();
        ButtonEvent.OnClick(cancelButton, OnCancelClicked);
    }

    private static void Prepare(TableView table, TableView.CellForIndexHandler cellAt, TableView.CellCountHandler count)
    {
        if (table == null)
            return;
        table.SetUp();
        table.cellForIndex = cellAt;
        table.numberOfCells = count;
    }

    // The panel's own drag panel; a list view keeps its own on its scroll.
    private static UIDragScrollPanel ScrollOf(UIWidgetPanel panel, TableView table)
    {
        UIDragScrollPanel scroll = panel != null ? panel.GetComponent<UIDragScrollPanel>() : null;
        return scroll ?? (table != null ? table.dragPanel : null);
    }

    protected override void FillList(EnumSalvageTab shown)
    {
        UIDragScrollPanel scroll = shown == EnumSalvageTab.Equipment ? equipScroll :
                                   shown == EnumSalvageTab.Hero ? heroScroll : treasureScroll;
        Vector3 offset = shown == EnumSalvageTab.Equipment ? equipScrollOffset :
                         shown == EnumSalvageTab.Hero ? heroScrollOffset : treasureScrollOffset;
        if (scroll != null)
            scroll.MoveRelative(offset);
        Reload(shown);
    }

    // The tab's selection copied, its candidates fetched for the mode and
    // its list laid out again.
    public void Reload(EnumSalvageTab shown)
    {
        SalvageItems items = Items();
        List<long> selection = items.Selection((int)shown) ?? new List<long>();
        switch (shown)
        {
            case EnumSalvageTab.Equipment:
                equipSnapshot = new List<long>(selection);
                equipItems = items.Candidates((int)shown, (int)mode) as List<EquipItemData>;
                Reposition(equipTable);
                break;
            case EnumSalvageTab.Hero:
                heroSnapshot = new List<long>(selection);
                heroItems = items.Candidates((int)shown, (int)mode) as List<HeroItemData>;
                Reposition(heroTable);
                break;
            case EnumSalvageTab.Treasure:
                treasureSnapshot = new List<long>(selection);
                treasureItems = items.Candidates((int)shown, (int)mode) as List<TreasureItemData>;
                Reposition(treasureTable);
                break;
        }
    }

    private static void Reposition(TableView table)
    {
        if (table != null)
            table.Reposition();
    }

    // ---- The list views' sources.

    public int EquipCount(TableView view)
    {
        return equipItems != null ? equipItems.Count : 0;
    }

    public int HeroCount(TableView view)
    {
        return heroItems != null ? heroItems.Count : 0;
    }

    public int TreasureCount(TableView view)
    {
        return treasureItems != null ? treasureItems.Count : 0;
    }

    public IListItem EquipCellAt(TableView view, int index)
    {
        return CellAt(view, equipCellPrefab, EnumSalvageTab.Equipment, equipItems, index);
    }

    public IListItem HeroCellAt(TableView view, int index)
    {
        return CellAt(view, heroCellPrefab, EnumSalvageTab.Hero, heroItems, index);
    }

    public IListItem TreasureCellAt(TableView view, int index)
    {
        return CellAt(view, treasureCellPrefab, EnumSalvageTab.Treasure, treasureItems, index);
    }

    private IListItem CellAt(TableView view, GameObject template, EnumSalvageTab shown, IList candidates, int index)
    {
        ListItemBase cell = view != null ? view.TakeOrCreateCell(template) : null;
        if (cell != null && candidates != null && index >= 0 && index < candidates.Count)
            SalvageItems.Fill(cell, (int)shown, (int)mode, candidates[index]);
        return cell;
    }

    // ---- Cancel.

    public void OnCancelClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        List<long> selection = Items().Selection((int)tab);
        List<long> snapshot = tab == EnumSalvageTab.Equipment ? equipSnapshot :
                              tab == EnumSalvageTab.Hero ? heroSnapshot :
                              tab == EnumSalvageTab.Treasure ? treasureSnapshot : null;
        if (selection != null && snapshot != null)
        {
            selection.Clear();
            selection.AddRange(snapshot);
        }
        ReturnToSalvage();
    }
}
