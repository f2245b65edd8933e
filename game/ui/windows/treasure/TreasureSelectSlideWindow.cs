using System.Collections.Generic;
using NexilEngine;

// The treasure selection window (type 42) with every row placed by the
// window: all of them slide in from the right, each a tenth of a second
// after the one above.
public class TreasureSelectSlideWindow : TreasureSelectWindowBase
{
    public const float RowStep = 98f;

    public UIWidgetPanel listPanel;

    protected override void Fill()
    {
        if (listPanel == null)
            return;
        foreach (TreasureSelectCellUI old in listPanel.GetComponentsInChildren<TreasureSelectCellUI>(true))
            DestroyImmediate(old.gameObject);
        UIDragScrollPanel drag = listPanel.GetComponent<UIDragScrollPanel>();
        if (drag != null)
            drag.SetDragAmount(0f, 0f, false);
        if (cellPrefab == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(listPanel, drag, cellPrefab);
        List<TreasureItemData> candidates = Candidates();
        for (int i = 0; i < candidates.Count; i++)
        {
            GameObject row = UITools.AddChild(listPanel.gameObject, cellPrefab);
            if (row == null)
                continue;
            TreasureSelectCellUI cell = row.GetComponent<TreasureSelectCellUI>();
            if (cell != null)
                cell.SetData(candidates[i]);
            row.transform.localPosition = new Vector3(0f, y, 0f);
            WindowList.SlideIn(row, i);
            y -= RowStep;
        }
    }
}
