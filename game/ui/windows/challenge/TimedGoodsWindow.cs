using System.Collections.Generic;
using NexilEngine;

// The challenge's timed entries (type 141): one cell per entry of the
// challenge manager, 90 apart from the top of the list, each with its own
// countdown to its end. An entry with the same end and goods as one listed
// before raises that earlier cell's count (and still gets its own cell).
public class TimedGoodsWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window141;
    public const string CellPath = "UI/Cells/TimedGoodsCell";
    public const string ExpiredText = "Expired";
    public const float CellStep = 90f;
    public const int NoTimer = -1;
    public const int MillisecondUnit = 1;

    public GameObject closeButton;
    public UIDragScrollPanel cellParent;
    public GameObject cellPrefab;
    public FeatureManager534 stageManager;
    public List<FeatureManager534Entry> listedGoods;
    public List<TimedGoodsCell> cells;
    public List<int> timerIds;

    public TimedGoodsWindow()
    {
        listedGoods = new List<FeatureManager534Entry>();
        cells = new List<TimedGoodsCell>();
        timerIds = new List<int>();
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        stageManager = ManagerRegistry.Instance.GetManager<FeatureManager534>();
        cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        ButtonEvent.OnClick(closeButton, OnClose);
        base.Show();
    }

    // The countdowns have no callback of their own: they go with the window.
    public override void Hide()
    {
        RemoveTimers();
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        Build();
    }

    public void Build()
    {
        RemoveTimers();
        listedGoods.Clear();
        cells.Clear();
        if (cellParent == null)
            return;
        foreach (TimedGoodsCell old in cellParent.GetComponentsInChildren<TimedGoodsCell>(true))
            DestroyImmediate(old.gameObject);
        cellParent.SetDragAmount(0f, 0f, false);
        List<FeatureManager534Entry> goods = stageManager != null ? stageManager.TimedGoods : null;
        if (goods == null || cellPrefab == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(cellParent, cellPrefab);
        long now = TimeHelper.Instance.ServerTimeMs;
        foreach (FeatureManager534Entry entry in goods)
        {
            int earlier = IndexOfSame(entry);
            if (earlier >= 0 && cells[earlier] != null)
                cells[earlier].Increment();
            listedGoods.Add(entry);
            GameObject made = UITools.AddChild(cellParent.gameObject, cellPrefab);
            TimedGoodsCell cell = made.GetComponent<TimedGoodsCell>();
            if (cell != null)
                cell.Init(entry);
            made.transform.localPosition = new Vector3(0f, y, 0f);
            y -= CellStep;
            cells.Add(cell);
            long remaining = entry.time - now;
            if (remaining > 0)
            {
                timerIds.Add(CountDownManager.Instance.StartTimer(MillisecondUnit, remaining, null, 0));
            }
            else
            {
                Expire(cell);
                timerIds.Add(NoTimer);
            }
        }
    }

    public override void OnUpdate(float deltaTime)
    {
        long now = TimeHelper.Instance.ServerTimeMs;
        for (int i = 0; i < cells.Count; i++)
        {
            TimedGoodsCell cell = cells[i];
            if (cell == null)
                continue;
            int timer = i < timerIds.Count ? timerIds[i] : NoTimer;
            if (timer == NoTimer || listedGoods[i].time - now <= 0)
                Expire(cell);
            else
                cell.SetTimeText(CountDownManager.Instance.GetRemainingText(timer));
        }
    }

    private int IndexOfSame(FeatureManager534Entry entry)
    {
        for (int i = 0; i < listedGoods.Count; i++)
        {
            if (listedGoods[i].time == entry.time && listedGoods[i].id == entry.id)
                return i;
        }
        return -1;
    }

    private static void Expire(TimedGoodsCell cell)
    {
        if (cell == null)
            return;
        cell.SetTimeText(ExpiredText);
        cell.locked = true;
    }

    private void RemoveTimers()
    {
        foreach (int timer in timerIds)
        {
            if (timer != NoTimer)
                CountDownManager.Instance.RemoveTimer(timer);
        }
        timerIds.Clear();
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
