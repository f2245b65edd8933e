using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The salvage pick window that makes its rows itself: the first four at
// once under the tab's panel, 100 units apart from the list's top edge,
// then one every 0.1 s. It keeps no copy of the selection; its close button
// goes back as OK does.
public class SalvagePickWindow : SalvagePickWindowBase
{
    public const int FirstRows = 4;
    public const float RowStep = 100f;
    public const float RowWait = 0.1f;

    public GameObject closeButton;

    protected override void PrepareLists()
    {
        equipCellPrefab = ResourceLoader.Instance.Load(CellPaths[0]) as GameObject;
        heroCellPrefab = ResourceLoader.Instance.Load(CellPaths[1]) as GameObject;
        treasureCellPrefab = ResourceLoader.Instance.Load(CellPaths[2]) as GameObject;
        ButtonEvent.OnClick(closeButton, OnOkClicked);
    }

    // Every list emptied first, and a routine still adding rows of the
    // last tab stopped: its rows would land in a list no longer shown.
    protected override void BeforeSwitch()
    {
        StopAllCoroutines();
        for (int other = (int)EnumSalvageTab.Equipment; other <= (int)EnumSalvageTab.Treasure; other++)
            ClearList((EnumSalvageTab)other);
    }

    public void ClearList(EnumSalvageTab shown)
    {
        UIWidgetPanel panel = PanelOf(shown);
        if (panel == null)
            return;
        ListItemBase[] rows;
        switch (shown)
        {
            case EnumSalvageTab.Equipment: rows = panel.GetComponentsInChildren<EquipSelectCell>(true); break;
            case EnumSalvageTab.Hero: rows = panel.GetComponentsInChildren<Cell862>(true); break;
            default: rows = panel.GetComponentsInChildren<TreasureListCell>(true); break;
        }
        foreach (ListItemBase row in rows)
            Object.DestroyImmediate(row.gameObject);
    }

    protected override void FillList(EnumSalvageTab shown)
    {
        UIWidgetPanel panel = PanelOf(shown);
        if (panel == null)
            return;
        UIDragScrollPanel scroll = panel.GetComponent<UIDragScrollPanel>();
        if (scroll != null)
            scroll.SetDragAmount(0f, 0f, false);
        GameObject template = TemplateOf(shown);
        float y = ScreenAdapter.GetEdgeOffset(panel, scroll, template);
        IList candidates = Items().Candidates((int)shown, (int)mode);
        if (candidates == null || template == null)
            return;
        for (int i = 0; i < candidates.Count && i < FirstRows; i++)
        {
            AddRow(panel, template, shown, candidates[i], y);
            y -= RowStep;
        }
        StartCoroutine(AddLaterRows(panel, template, shown, candidates, y));
    }

    private void AddRow(UIWidgetPanel panel, GameObject template, EnumSalvageTab shown, object item, float y)
    {
        GameObject made = UITools.AddChild(panel.gameObject, template);
        ListItemBase row = made.GetComponent<ListItemBase>();
        SalvageItems.Fill(row, (int)shown, (int)mode, item);
        made.transform.localPosition = new Vector3(0f, y, 0f);
        List<long> selection = Items().Selection((int)shown);
        if (selection != null && selection.Contains(SalvageItems.IdOf(item)))
            SalvageItems.Tick(row);
    }

    public IEnumerator AddLaterRows(UIWidgetPanel panel, GameObject template, EnumSalvageTab shown, IList candidates, float y)
    {
        yield return new WaitForSeconds(RowWait);
        for (int i = FirstRows; i < candidates.Count; i++)
        {
            AddRow(panel, template, shown, candidates[i], y);
            y -= RowStep;
            yield return new WaitForSeconds(RowWait);
        }
    }
}
