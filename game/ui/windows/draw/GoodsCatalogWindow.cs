using System.Collections.Generic;
using NexilEngine;

// The catalogue's tabs: one per category flag of the equipment records.
public enum EnumCatalogTab
{
    First = 1,
    Second = 2,
    Third = 3,
}

// The goods catalogue (type 173): every record of the equipment table as a
// goods slot, in three tabs by its category flags (a record may be in
// several), lowest grade first, in rows of four 60 apart.
public class GoodsCatalogWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window173;
    public const int CatalogTable = 1002;
    public const float FirstX = -90f;
    public const float Step = 60f;
    public const int Columns = 4;

    public GameObject closeButton;
    public GameObject[] tabButtons = new GameObject[3];
    public Component listParent;
    public UIDragScrollPanel listPanel;
    public GameObject slotPrefab;
    public readonly List<GoodsBean>[] tabGoods = { new List<GoodsBean>(), new List<GoodsBean>(), new List<GoodsBean>() };
    public int currentTab;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        for (int i = 0; i < tabButtons.Length; i++)
        {
            if (tabButtons[i] != null)
                UIManager.Instance.AddButtonEvent(tabButtons[i], ButtonEvent.Click, OnTab, (EnumCatalogTab)(i + 1), null);
        }
        if (listPanel == null && listParent != null)
            listPanel = listParent.gameObject.GetComponentInParent<UIDragScrollPanel>();
        BuildLists();
        SelectTab(1);
        base.Show();
    }

    // Each flag's list sorted by grade; equal grades keep the table's order
    // (a plain sort may swap them in longer lists).
    public void BuildLists()
    {
        List<EquipPrototype> records = PrototypeManager.Instance.GetList<EquipPrototype>(CatalogTable);
        foreach (List<GoodsBean> list in tabGoods)
            list.Clear();
        foreach (EquipPrototype record in records)
        {
            bool[] flags = { record.FlagA, record.FlagB, record.FlagC };
            for (int k = 0; k < 3; k++)
            {
                if (!flags[k])
                    continue;
                tabGoods[k].Add(new GoodsBean(record.Id, 1));
            }
        }
        for (int k = 0; k < 3; k++)
            tabGoods[k] = SortByGrade(tabGoods[k]);
    }

    private static List<GoodsBean> SortByGrade(List<GoodsBean> goods)
    {
        List<KeyValuePair<int, GoodsBean>> indexed = new List<KeyValuePair<int, GoodsBean>>();
        for (int i = 0; i < goods.Count; i++)
            indexed.Add(new KeyValuePair<int, GoodsBean>(i, goods[i]));
        indexed.Sort(delegate(KeyValuePair<int, GoodsBean> a, KeyValuePair<int, GoodsBean> b)
        {
            int byGrade = GradeOf(a.Value).CompareTo(GradeOf(b.Value));
            return byGrade != 0 ? byGrade : a.Key.CompareTo(b.Key);
        });
        return indexed.ConvertAll(entry => entry.Value);
    }

    private static int GradeOf(GoodsBean goods)
    {
        return goods.prototype != null ? goods.prototype.Grade : 0;
    }

    public void OnTab(ButtonScript sender, object value, object arg1, object arg2)
    {
        int tab = arg1 is EnumCatalogTab ? (int)(EnumCatalogTab)arg1 : WindowText.IntOr(arg1, 0);
        if (tab == currentTab)
            return;
        SelectTab(tab);
    }

    public void SelectTab(int tab)
    {
        if (tab < 1 || tab > 3)
            return;
        currentTab = tab;
        if (listParent == null)
            return;
        RechargeWindow.Clear(listParent);
        if (listPanel != null)
            listPanel.SetDragAmount(0f, 0f, false);
        float top = ScreenAdapter.GetEdgeOffset(listPanel != null ? listPanel.GetComponent<UIWidgetPanel>() : null,
                                                listPanel, slotPrefab);
        List<GoodsBean> goods = tabGoods[tab - 1];
        for (int i = 0; i < goods.Count; i++)
            RewardSlots.Add(listParent, slotPrefab, goods[i].configId, string.Empty, ItemSlotView.ThirdCount, false,
                            RewardSlots.GridPosition(i, FirstX, top, Columns, Step, Step));
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
