using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The batch selection window (type 36) with every row placed by the window
// under its scrolled list: the first four slide in from the right, the rest
// follow behind the input block (type 161), one a frame, in growing steps
// past the first 32 (equipment: a row every 0.1 s, closer together and
// without the block). A refill destroys the old rows first.
public class BatchSelectWindow : BatchSelectWindowBase
{
    public const int SlidingRows = 4;
    public const float SlideFromX = WindowList.SlideOffsetX;
    public const float RowStep = 98f;
    public const float EquipmentRowStep = 90f;
    public const float EquipmentRowWait = 0.1f;
    // Past twice this many placed rows, a fill step adds this fraction of them.
    public const int FillGrowthDivisor = 16;

    // In RowPaths' order: equipment, shards, heroes, props, treasures.
    public GameObject[] rowPrefabs = new GameObject[0];
    // While rows are added behind the input block.
    public bool filling;

    protected override void PrepareRows()
    {
        rowPrefabs = new GameObject[RowPaths.Length];
        for (int i = 0; i < RowPaths.Length; i++)
            rowPrefabs[i] = ResourceLoader.Instance.Load(RowPaths[i]) as GameObject;
    }

    // Closed in the middle of a fill, the window closes the block it opened:
    // it would otherwise hold every touch of the game.
    public override void Hide()
    {
        EndFill();
        base.Hide();
    }

    public override void SetHidden()
    {
        EndFill();
        base.SetHidden();
    }

    protected override void OnShowFinished()
    {
        ShowQualityButton(mode);
        RefreshKind(mode, null);
        ShowEmptyTotals();
    }

    protected override void OnSold(int kind, Notification answer)
    {
        RefreshKind(kind, answer);
    }

    private GameObject Prefab(int kind)
    {
        int index = RowIndex(kind);
        return index >= 0 && index < rowPrefabs.Length ? rowPrefabs[index] : null;
    }

    public void RefreshKind(int kind, Notification answer)
    {
        int index = RowIndex(kind);
        if (index < 0)
            return;
        ShowResultTip(answer);
        if (kind == (int)EnumBatchSelectType.Props)
            ApplyPropsAnswer(answer);
        ClearSelection(kind);
        StopAllCoroutines();
        bool blocked = kind != (int)EnumBatchSelectType.EquipmentPieces;
        if (blocked)
            BeginFill();
        else
            EndFill();
        ClearRows();
        UIDragScrollPanel drag = listPanel != null ? listPanel.GetComponent<UIDragScrollPanel>() : null;
        if (drag != null)
            drag.SetDragAmount(0f, 0f, false);
        GameObject prefab = Prefab(kind);
        float y = ScreenAdapter.GetEdgeOffset(listPanel, drag, prefab);
        IList candidates = Candidates(kind) ?? new List<object>();
        for (int i = 0; i < candidates.Count && i < SlidingRows; i++)
        {
            GameObject row = AddRow(kind, prefab, candidates[i], new Vector3(SlideFromX, y, 0f));
            if (row != null)
            {
                Vector3 home = new Vector3(0f, y, row.transform.localPosition.z);
                Tweener.MoveTo(row, Tweener.MakeArgs(Tweener.Key.Position, home, Tweener.Key.Local, true,
                                                     Tweener.Key.Delay, WindowList.SlideFirstDelay + WindowList.SlideDelayStep * i,
                                                     Tweener.Key.Duration, WindowList.SlideDuration));
            }
            y -= RowStep;
        }
        if (blocked)
            StartCoroutine(AddRemainingRows(kind, prefab, candidates, y));
        else
            StartCoroutine(AddRemainingEquipment(prefab, candidates, y));
        RefreshTotals();
    }

    // Rows past the sliding ones, a step a frame; the block closes at the
    // step after the last. A step adds one row while fewer than twice
    // FillGrowthDivisor are placed (more than the list shows), then a
    // FillGrowthDivisor-th of the rows placed: every placed row costs each
    // frame something, so a row a frame made a long bag's fill grow with
    // the square of its length (1,000 rows took seconds behind the block).
    private IEnumerator AddRemainingRows(int kind, GameObject prefab, IList candidates, float y)
    {
        int i = SlidingRows;
        while (true)
        {
            yield return new WaitForSeconds(0f);
            if (i >= candidates.Count)
                break;
            int end = System.Math.Min(candidates.Count, i + RowsOfFillStep(i));
            for (; i < end; i++)
            {
                AddRow(kind, prefab, candidates[i], new Vector3(0f, y, 0f));
                y -= RowStep;
            }
        }
        EndFill();
    }

    // How many rows the fill's next step adds with `placed` rows in the list.
    public static int RowsOfFillStep(int placed)
    {
        return System.Math.Max(1, placed / FillGrowthDivisor);
    }

    private IEnumerator AddRemainingEquipment(GameObject prefab, IList candidates, float y)
    {
        yield return new WaitForSeconds(EquipmentRowWait);
        for (int i = SlidingRows; i < candidates.Count; i++)
        {
            AddRow((int)EnumBatchSelectType.EquipmentPieces, prefab, candidates[i], new Vector3(0f, y, 0f));
            y -= EquipmentRowStep;
            yield return new WaitForSeconds(EquipmentRowWait);
        }
    }

    private GameObject AddRow(int kind, GameObject prefab, object candidate, Vector3 position)
    {
        if (listPanel == null || prefab == null)
            return null;
        GameObject row = UITools.AddChild(listPanel.gameObject, prefab);
        if (row == null)
            return null;
        FillRow(row, kind, candidate);
        row.transform.localPosition = position;
        return row;
    }

    public void ClearRows()
    {
        if (listPanel == null)
            return;
        foreach (ListItemBase row in listPanel.GetComponentsInChildren<ListItemBase>(true))
            DestroyImmediate(row.gameObject);
    }

    private void BeginFill()
    {
        UIManager.Instance.OpenSecondWaitingWindow();
        filling = true;
    }

    private void EndFill()
    {
        if (!filling)
            return;
        filling = false;
        UIManager.Instance.CloseSecondWaitingWindow();
    }

    // Only the rows already made take part: a row still to come is ticked
    // by its own fill, which reads the selection.
    protected override void ApplyQualities(int kind, List<int> qualities)
    {
        IList selection = Selection(kind);
        if (listPanel == null || selection == null)
            return;
        ListItemBase[] rows = listPanel.GetComponentsInChildren<ListItemBase>(true);
        foreach (ListItemBase row in rows)
            Untick(row);
        selection.Clear();
        foreach (int quality in qualities)
        {
            foreach (ListItemBase row in rows)
            {
                object id;
                if (TickIfQuality(row, quality, out id) && !selection.Contains(id))
                    selection.Add(id);
            }
        }
        RefreshTotals();
    }

    private static void Untick(ListItemBase row)
    {
        Cell862 hero = row as Cell862;
        if (hero != null)
            hero.SetUnchecked();
        EquipSelectCell piece = row as EquipSelectCell;
        if (piece != null)
            piece.Uncheck();
    }

    private static bool TickIfQuality(ListItemBase row, int quality, out object id)
    {
        id = null;
        Cell862 hero = row as Cell862;
        long found;
        if (hero != null && hero.SelectIfGrade(quality, out found))
        {
            id = found;
            return true;
        }
        EquipSelectCell piece = row as EquipSelectCell;
        if (piece != null && piece.CheckIfGrade(quality, out found))
        {
            id = found;
            return true;
        }
        return false;
    }

    // The record's own value of coins.
    protected override long EquipmentYield(EquipItemData piece)
    {
        return piece.prototype != null ? Coins(EquipRecordTraits.AttributeValues(piece.prototype)) : 0;
    }
}
