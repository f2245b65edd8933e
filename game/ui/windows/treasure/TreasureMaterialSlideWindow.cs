using System.Collections.Generic;
using NexilEngine;

// The treasure material window (type 46) with every row placed by the
// window under its scrolled list, 90 apart from the top of the visible area.
public class TreasureMaterialSlideWindow : TreasureMaterialWindowBase
{
    public const float RowStep = 90f;

    public UIWidgetPanel scrollContent;

    public void ClearCells()
    {
        if (scrollContent == null)
            return;
        foreach (TreasureListCell old in scrollContent.GetComponentsInChildren<TreasureListCell>(true))
            DestroyImmediate(old.gameObject);
    }

    protected override void Fill()
    {
        ClearCells();
        if (scrollContent == null || cellPrefab == null)
            return;
        UIDragScrollPanel drag = scrollContent.GetComponent<UIDragScrollPanel>();
        if (drag != null)
            drag.SetDragAmount(0f, 0f, false);
        float y = ScreenAdapter.GetEdgeOffset(scrollContent, drag, cellPrefab);
        int picked;
        List<TreasureItemData> rows = Rows(out picked);
        for (int i = 0; i < rows.Count; i++)
        {
            GameObject copy = UITools.AddChild(scrollContent.gameObject, cellPrefab);
            TreasureListCell row = copy != null ? copy.GetComponent<TreasureListCell>() : null;
            if (row == null)
                continue;
            if (i < picked)
                row.SetChecked(true);
            row.SetData(TreasureListCell.MaterialMode, rows[i]);
            copy.transform.localPosition = new Vector3(0f, y, 0f);
            y -= RowStep;
        }
    }
}
