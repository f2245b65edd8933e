using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The equipment choice (type 31) with every row placed by the window: the
// first four slide in from the right, the others follow one every tenth of a
// second. Requests, answers and back are the list view form's.
public class EquipChoiceSlideWindow : EquipChoiceWindowBase
{
    public const int SlidingRows = 4;
    public const float RowStep = 98f;
    public const float RowInterval = 0.1f;

    public UIWidgetPanel scrollRoot;

    protected override void Fill()
    {
        StopAllCoroutines();
        if (scrollRoot == null)
            return;
        foreach (EquipChoiceCell old in scrollRoot.GetComponentsInChildren<EquipChoiceCell>(true))
            DestroyImmediate(old.gameObject);
        UIDragScrollPanel drag = scrollRoot.GetComponent<UIDragScrollPanel>();
        if (drag != null)
            drag.SetDragAmount(0f, 0f, false);
        if (cellPrefab == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(scrollRoot, drag, cellPrefab);
        List<EquipItemData> pieces = Candidates();
        int sliding = System.Math.Min(pieces.Count, SlidingRows);
        for (int i = 0; i < sliding; i++)
        {
            WindowList.SlideIn(AddRow(pieces[i], y), i);
            y -= RowStep;
        }
        StartCoroutine(AddRemainingRows(pieces, sliding, y));
    }

    private IEnumerator AddRemainingRows(List<EquipItemData> pieces, int first, float y)
    {
        yield return new WaitForSeconds(RowInterval);
        for (int i = first; i < pieces.Count; i++)
        {
            AddRow(pieces[i], y);
            y -= RowStep;
            yield return new WaitForSeconds(RowInterval);
        }
    }

    private GameObject AddRow(EquipItemData piece, float y)
    {
        GameObject row = UITools.AddChild(scrollRoot.gameObject, cellPrefab);
        if (row == null)
            return null;
        EquipChoiceCell cell = row.GetComponent<EquipChoiceCell>();
        if (cell != null)
            cell.SetData(piece);
        row.transform.localPosition = new Vector3(0f, y, 0f);
        return row;
    }
}
