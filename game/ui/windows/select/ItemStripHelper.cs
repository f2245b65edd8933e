using NexilEngine;

// One row of the claim list (type 153): an entry's name, the day it arrived
// and its goods in a strip that the finger drags sideways. Let go, the strip
// springs back to its start, or, after a drag to the left along a strip of
// more than four goods, to its left bound, where its last four are in view.
// The row's touch box takes the finger's press and drag.
public class ItemStripHelper : MonoBehaviour
{
    public const string CellPath = GoodsRewardCell.PrefabPath;
    public const float CellStartX = -90f;
    public const float CellStep = 50f;
    public const float CellY = -7.05f;
    public const int CellsInView = 4;
    public const float ViewWidth = CellStep * CellsInView;
    public const float SpringDuration = 1f;

    public UITextWidget nameLabel;
    public UITextWidget timeLabel;
    public GameObject strip;
    // The row's claim button, which the list wires.
    public GameObject button;
    public GameObject cellPrefab;
    public RewardCenterItemData record;
    public bool draggedLeft;
    public int itemCount;

    private void Awake()
    {
        if (cellPrefab == null)
            cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
    }

    public void Set(RewardCenterItemData shown)
    {
        record = shown;
        Refresh();
    }

    public RewardCenterItemData Get()
    {
        return record;
    }

    public void Refresh()
    {
        if (record == null)
            return;
        itemCount = record.goods != null ? record.goods.Count : 0;
        WindowText.SetText(nameLabel, record.config != null ? record.config.Name : string.Empty);
        WindowText.SetText(timeLabel, TimeHelper.Instance.FormatDate(record.SecondValue));
        if (strip == null || cellPrefab == null)
            return;
        // A row given another entry shows that entry's goods alone.
        foreach (GoodsRewardCell old in strip.GetComponentsInChildren<GoodsRewardCell>(true))
            DestroyImmediate(old.gameObject);
        for (int i = 0; i < itemCount; i++)
        {
            GameObject copy = UITools.AddChild(strip, cellPrefab);
            if (copy == null)
                continue;
            GoodsRewardCell cell = copy.GetComponent<GoodsRewardCell>();
            if (cell != null)
                cell.SetData(record.goods[i]);
            copy.transform.localPosition = new Vector3(CellStartX + CellStep * i, CellY, 0f);
        }
    }

    // The finger's movement in screen units, times the game's drag factor.
    // Steps of one unit or less either way neither move the strip nor change
    // the direction it remembers.
    public void OnDrag(Vector2 delta)
    {
        if (strip == null)
            return;
        float d = delta.x * CarouselAccess.DragScale();
        if (d > 1f)
            draggedLeft = false;
        else if (d < -1f)
            draggedLeft = true;
        else
            return;
        Transform moved = strip.transform;
        Vector3 at = moved.localPosition;
        moved.localPosition = new Vector3(at.x + d, at.y, at.z);
    }

    public void OnPress(bool pressed)
    {
        if (strip == null)
            return;
        if (pressed)
        {
            Tweener.Stop(strip);
            return;
        }
        float x = strip.transform.localPosition.x;
        if (x >= 0f || itemCount <= CellsInView)
            SpringTo(Vector3.zero);
        else if (draggedLeft)
            SpringTo(new Vector3(ViewWidth - CellStep * itemCount, 0f, 0f));
    }

    private void SpringTo(Vector3 target)
    {
        Tweener.MoveTo(strip, Tweener.MakeArgs(Tweener.Key.Position, target, Tweener.Key.Local, true,
                                               Tweener.Key.Delay, 0, Tweener.Key.Duration, SpringDuration));
    }
}
