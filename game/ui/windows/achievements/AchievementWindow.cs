using System.Collections.Generic;
using NexilEngine;

// The achievements (type 108), one tab per category: each entry with its
// progress against the target and a claim button once it is reached. The
// achievement manager's list answer rebuilds the shown tab; a claim's
// answer updates its one entry.
//
// The manager speaks for the window: its information request is the list,
// its use request the claim, the holdings of a category the tab's entries
// (an achievement and its progress), the category's number the tab's count
// and the category's records in the table the tab's record (its number is
// how many achievements the tab has).
public class AchievementWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window108;
    public const string CellPath = "UI/Cells/AchievementCell";
    public const float FirstRowY = 150f;
    public const float RowStep = 85f;
    public const float RowZ = 0.3f;

    public GameObject closeButton;
    public UIToggleBox[] tabToggles = new UIToggleBox[0];
    public UIDragScrollPanel listContent;
    public UITextWidget tabCountLabel;
    public UITextWidget tabRecordLabel;
    public FeatureManager277 manager;
    public GameObject cellPrefab;
    public int currentTab = 1;

    private WindowList m_List;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        currentTab = 1;
        manager = ManagerRegistry.Instance.GetManager<FeatureManager277>();
        ButtonEvent.OnClick(closeButton, OnClose);
        for (int i = 0; i < tabToggles.Length; i++)
        {
            if (tabToggles[i] != null)
                UIManager.Instance.AddButtonEvent(tabToggles[i].gameObject, ButtonEvent.Click, OnTab, i + 1, null);
        }
        m_Observers.Add(CatalogKeys.CatalogChanged, OnListChanged);
        m_Observers.Add(CatalogKeys.ItemChanged, OnEntryChanged);
        cellPrefab = cellPrefab ?? ResourceLoader.Instance.Load(CellPath) as GameObject;
        if (listContent != null)
            m_List = new WindowList(listContent.gameObject, listContent, listContent.GetComponent<UIWidgetPanel>());
        base.Show();
    }

    protected override void OnShowFinished()
    {
        if (manager != null)
            manager.RequestInfo();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void SelectTab(int tab)
    {
        currentTab = tab;
        for (int n = 1; n <= tabToggles.Length; n++)
        {
            UIToggleBox toggle = tabToggles[n - 1];
            if (toggle != null && toggle.isChecked != (n == tab))
                toggle.isChecked = n == tab;
        }
        WindowText.SetText(tabCountLabel, WindowText.Number(manager != null && manager.info != null
                                                                ? manager.info.GetValueOfType(tab) : 0));
        Fill(tab, true);
    }

    public void Fill(int tab, bool clear)
    {
        if (clear)
            ClearList();
        List<CatalogItemData> entries = manager != null && manager.info != null ? manager.info.GetItemsOfType(tab) : null;
        if (entries != null && listContent != null && cellPrefab != null)
        {
            for (int i = 0; i < entries.Count; i++)
            {
                GameObject made = UITools.AddChild(listContent.gameObject, cellPrefab);
                if (made == null)
                    continue;
                AchievementCell cell = made.GetComponent<AchievementCell>();
                if (cell != null)
                    cell.SetData(entries[i]);
                made.transform.localPosition = new Vector3(0f, FirstRowY - RowStep * i, RowZ);
            }
        }
        List<BasePrototype> records = manager != null ? manager.GetCatalogOfType(tab) : null;
        if (records != null)
            WindowText.SetText(tabRecordLabel, WindowText.Number(records.Count));
    }

    // The cells go, and the list is back where it was when the window was built.
    public void ClearList()
    {
        if (m_List != null && m_List.Count > 0)
            m_List.Clear();
    }

    // The first cell of the entry's achievement takes the new progress.
    public void UpdateEntry(CatalogItemData entry)
    {
        if (entry == null || listContent == null)
            return;
        Transform content = listContent.transform;
        for (int i = 0; i < content.childCount; i++)
        {
            AchievementCell cell = content.GetChild(i).GetComponent<AchievementCell>();
            if (cell != null && cell.entry != null && cell.GetId() == entry.id)
            {
                cell.SetData(entry);
                return;
            }
        }
    }

    public void OnListChanged(Notification changed)
    {
        SelectTab(currentTab);
    }

    public void OnEntryChanged(Notification changed)
    {
        UpdateEntry(changed != null ? changed.Data as CatalogItemData : null);
    }

    public void OnTab(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is int)
            SelectTab((int)arg1);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
