using System.Collections.Generic;
using NexilEngine;

// A pop-up grid of items, four to a row 64 apart (type 148), under the
// opener's title: the items come as a dictionary of id to count, a list of
// goods, or a text of ids separated by ",", tried in that order. An id
// piece that does not read, or names no record, is skipped with a warning.
public class ItemGridWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window148;
    public const int NoteText = 30183;
    public const int Columns = 4;
    public const int ColumnStep = 64;
    public const int RowStep = 60;
    public const char IdSeparator = ',';

    public GameObject closeButton;
    public UITextWidget titleLabel;
    public UITextWidget noteLabel;
    public UIDragScrollPanel itemScroll;
    public GameObject slotPrefab;
    public string itemIdText;
    public Dictionary<int, int> itemCounts;
    public List<GoodsBean> goods;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        slotPrefab = EventWindows.LoadCell();
        base.Show();
    }

    public override void SetShown(object data)
    {
        object first = OpenData.Get(data, 0);
        if (first is Dictionary<int, int>)
            itemCounts = (Dictionary<int, int>)first;
        else if (first is List<GoodsBean>)
            goods = (List<GoodsBean>)first;
        else if (first is string)
            itemIdText = (string)first;
        if (OpenData.Count(data) >= 2 && OpenData.Get(data, 1) != null)
            WindowText.SetText(titleLabel, OpenData.Get(data, 1).ToString());
        WindowText.SetText(noteLabel, WindowText.Text(NoteText));
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        DrawItems();
    }

    public void DrawItems()
    {
        List<KeyValuePair<int, int>> entries = Entries();
        if (entries == null || itemScroll == null)
            return;
        float top = ScreenAdapter.GetEdgeOffset(itemScroll.GetComponent<UIWidgetPanel>(), itemScroll, slotPrefab);
        for (int i = 0; i < entries.Count; i++)
            AddSlot((i % Columns) * ColumnStep - 90, top - (i / Columns) * RowStep, entries[i].Key, entries[i].Value,
                    itemScroll.gameObject);
    }

    // The first source set, as (id, count) in its own order; null for none.
    private List<KeyValuePair<int, int>> Entries()
    {
        List<KeyValuePair<int, int>> entries = new List<KeyValuePair<int, int>>();
        if (itemCounts != null)
        {
            entries.AddRange(itemCounts);
            return entries;
        }
        if (goods != null)
        {
            foreach (GoodsBean entry in goods)
            {
                if (entry != null)
                    entries.Add(new KeyValuePair<int, int>(entry.configId, entry.count));
            }
            return entries;
        }
        if (itemIdText == null)
            return null;
        foreach (string piece in itemIdText.Split(IdSeparator))
        {
            int id = EventWindows.Int(piece.Trim(), 0);
            if (id == 0 || PrototypeManager.Instance.GetPrototype<BasePrototype>(id) == null)
            {
                LogUtil.LogWarning("An item grid's id does not name an item: " + piece);
                continue;
            }
            entries.Add(new KeyValuePair<int, int>(id, 1));
        }
        return entries;
    }

    public void AddSlot(float x, float y, int itemId, int count, GameObject parent)
    {
        EventWindows.AddSlot(parent, slotPrefab, itemId, WindowText.Number(count), string.Empty, ItemSlotView.NoCount,
                             true, x, y);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        EventWindows.Close(WindowType);
    }
}
