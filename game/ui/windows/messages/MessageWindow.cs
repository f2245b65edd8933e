using System.Collections.Generic;
using NexilEngine;

// The player's messages (type 103): every message page by page on the first
// tab, with a more row while pages remain, and the three kinds' lists on the
// other tabs. A tab is filled once until the list changes; a changed message
// redraws its cells in place.
public class MessageWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window103;
    public const string CellPath = "UI/Cells/MessageCell";
    public const string MorePath = "UI/Cells/MessageMoreRow";
    public const int NoMoreText = 30087;
    public const int Tabs = 4;
    public const float TopY = 135f;
    public const float TopY3x4 = 87f;
    public const float TopY2x3 = 105f;
    public const float RowStep = 85f;
    public const float CellZ = -50f;
    public const float MoreZ = 0.3f;

    // By tab: 0 every message, 1 to 3 the kinds.
    public UIDragScrollPanel[] listAreas = new UIDragScrollPanel[Tabs];
    public UIToggleBox[] tabToggles = new UIToggleBox[Tabs];
    public GameObject closeButton;
    public GameObject morePrefab;
    public GameObject cellPrefab;
    public bool[] tabLoaded = new bool[Tabs];
    public FeatureManager347 messageManager;
    public int currentTab;
    public int pageSize = 10;
    public int page = 1;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        messageManager = ManagerRegistry.Instance.GetManager<FeatureManager347>();
        m_Observers.Add(FeatureManager347.EntriesLoaded, OnListChanged);
        m_Observers.Add(FeatureManager347.EntryUpdated, OnMessageChanged);
        m_Observers.Add(MessageCell.MoreNotification, OnMore);
        morePrefab = ResourceLoader.Instance.Load(MorePath) as GameObject;
        cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        for (int tab = 0; tab < Tabs; tab++)
        {
            int selected = tab;
            if (tabToggles[tab] != null)
                ButtonEvent.OnClick(tabToggles[tab].gameObject, delegate { SelectTab(selected); });
        }
        ButtonEvent.OnClick(closeButton, delegate { UIManager.Instance.CloseWindows(new[] { WindowType }); });
        base.Show();
        page = 1;
        if (messageManager != null)
            messageManager.RequestEntries();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // 1 to 3 their own areas, anything else the first tab's.
    public UIDragScrollPanel PanelOf(int tab)
    {
        return tab >= 1 && tab <= 3 ? listAreas[tab] : listAreas[0];
    }

    public void SelectTab(int tab)
    {
        if (tab < 0 || tab >= Tabs)
            return;
        ShowTab(tab, !tabLoaded[tab]);
        tabLoaded[tab] = true;
    }

    public void ShowTab(int tab, bool fill)
    {
        currentTab = tab;
        for (int i = 0; i < Tabs; i++)
        {
            UIDragScrollPanel area = listAreas[i];
            if (area != null && area.transform.parent != null)
                area.transform.parent.gameObject.SetActive(i == tab);
            if (tabToggles[i] != null && tabToggles[i].isChecked != (i == tab))
                tabToggles[i].isChecked = i == tab;
        }
        if (fill)
            FillTab(tab, true);
    }

    public void FillTab(int tab, bool clear)
    {
        UIDragScrollPanel panel = PanelOf(tab);
        if (panel == null || messageManager == null)
            return;
        if (clear)
        {
            for (int i = panel.transform.childCount - 1; i >= 0; i--)
                DestroyImmediate(panel.transform.GetChild(i).gameObject);
            panel.SetDragAmount(0f, 0f, false);
        }
        List<EntryItemData> list = tab == 0 ? messageManager.GetPage(page, pageSize)
                                 : tab == 1 ? messageManager.entriesOfType1
                                 : tab == 2 ? messageManager.entriesOfType2
                                 : tab == 3 ? messageManager.entriesOfType3 : messageManager.GetPage(page, pageSize);
        if (list == null || list.Count == 0 || cellPrefab == null)
            return;
        float top = ScreenAdapter.IsAspect3x4() ? TopY3x4 : ScreenAdapter.IsAspect2x3() ? TopY2x3 : TopY;
        bool paged = tab < 1 || tab > 3;
        float y = top;
        for (int i = 0; i < list.Count; i++)
        {
            y = top - RowStep * (paged ? (page - 1) * pageSize + i : i);
            GameObject cell = UITools.AddChild(panel.gameObject, cellPrefab);
            MessageCell view = cell.GetComponent<MessageCell>();
            if (view != null)
                view.SetData(list[i]);
            cell.transform.localPosition = new Vector3(0f, y, CellZ);
        }
        if (paged && morePrefab != null && messageManager.HasMorePages(page, pageSize))
        {
            GameObject more = UITools.AddChild(panel.gameObject, morePrefab);
            more.transform.localPosition = new Vector3(0f, y - RowStep, MoreZ);
        }
    }

    public void OnMore(Notification notification)
    {
        if (currentTab != 0 || messageManager == null)
            return;
        if (!messageManager.HasMorePages(page, pageSize))
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoMoreText));
            return;
        }
        GameObject row = notification.Data as GameObject;
        if (row != null)
            DestroyImmediate(row);
        page++;
        FillTab(0, false);
    }

    public void OnListChanged(Notification notification)
    {
        for (int i = 0; i < Tabs; i++)
            tabLoaded[i] = false;
        SelectTab(currentTab);
    }

    public void OnMessageChanged(Notification notification)
    {
        EntryItemData changed = notification.Data as EntryItemData;
        if (changed == null)
            return;
        foreach (UIDragScrollPanel area in listAreas)
        {
            if (area == null)
                continue;
            foreach (MessageCell cell in area.GetComponentsInChildren<MessageCell>(true))
            {
                if (cell.message != null && cell.message.id == changed.id)
                    cell.Refresh();
            }
        }
    }
}
