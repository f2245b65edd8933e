using System.Collections.Generic;
using NexilEngine;

// The official event hub (type 186): a strip of tabs, one per page of the
// current official event that has a window, and the selected page's window
// beside it. The official events' answer opens it.
public class OfficialEventHubWindow : BaseWindow
{
    public const EnumUIType WindowType = EventPageWindow.HubWindow;
    public const string TabPrefabPath = "UI/Events/OfficialEventTab";
    public const string TabSelected = "OfficialEventPageSelected";
    public const float FirstTabX = ActivityWindows.FirstTabX + 5f;
    public const float TabStep = 70f;
    public const float ClipWidth = ActivityWindows.TabStripWidth;
    public const float ClipHeight = ActivityWindows.TabStripHeight;
    public const int NoPage = -1;

    public GameObject tabContainer;
    // The way back: closes the open page window and the hub.
    public GameObject closeButton;
    public int selectedPageId = NoPage;
    public GameObject tabPrefab;
    public int currentPageWindow = NoPage;
    public OfficialEventsManager officialEvents;
    private NotificationHandler m_OnTabSelected;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        officialEvents = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        tabPrefab = ResourceLoader.Instance.Load(TabPrefabPath) as GameObject;
        if (m_OnTabSelected == null)
            m_OnTabSelected = OnTabSelected;
        NotificationCenter.Instance.AddObserver(TabSelected, m_OnTabSelected);
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, null, null);
        base.Show();
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (currentPageWindow != NoPage)
            UIManager.Instance.CloseWindows(new[] { (EnumUIType)currentPageWindow });
        currentPageWindow = NoPage;
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(TabSelected, m_OnTabSelected);
        base.Hide();
    }

    // [page record id]; without, the current event's first page.
    public override void SetShown(object data)
    {
        int page;
        if (OpenData.Count(data) > 0 && OpenData.TryInt(data, 0, out page))
            selectedPageId = page;
        else
        {
            List<OfficialEventPageRecord> pages = EventPages(false);
            selectedPageId = pages.Count > 0 ? pages[0].Id : NoPage;
        }
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        BuildTabs();
        NotificationCenter.Instance.PostNotification(TabSelected, this, selectedPageId);
    }

    // The current event's pages in table order; with windowed, only those
    // that have a window. Other records of the table are not pages.
    public List<OfficialEventPageRecord> EventPages(bool windowed)
    {
        List<OfficialEventPageRecord> pages = new List<OfficialEventPageRecord>();
        int current = officialEvents != null ? officialEvents.GetCurrentEvent() : 0;
        foreach (BasePrototype record in
                 PrototypeManager.Instance.GetTable<BasePrototype>(OfficialEventPageRecord.Table).Values)
        {
            OfficialEventPageRecord page = record as OfficialEventPageRecord;
            if (page != null && page.EventId == current &&
                (!windowed || page.PageWindow != OfficialEventPageRecord.NoWindow))
                pages.Add(page);
        }
        return pages;
    }

    public List<OfficialEventTabCell> Tabs()
    {
        List<OfficialEventTabCell> tabs = new List<OfficialEventTabCell>();
        if (tabContainer == null)
            return tabs;
        foreach (Transform child in tabContainer.transform)
        {
            OfficialEventTabCell tab = child.GetComponent<OfficialEventTabCell>();
            if (tab != null)
                tabs.Add(tab);
        }
        return tabs;
    }

    public void BuildTabs()
    {
        if (tabContainer == null)
            return;
        WindowList.DestroyCells<OfficialEventTabCell>(tabContainer);
        if (tabPrefab == null)
            return;
        float x = FirstTabX;
        foreach (OfficialEventPageRecord page in EventPages(true))
        {
            GameObject made = UITools.AddChild(tabContainer, tabPrefab);
            if (made == null)
                continue;
            OfficialEventTabCell tab = made.GetComponent<OfficialEventTabCell>();
            if (tab != null)
            {
                tab.SetData(page);
                tab.ShowSelected(page.Id == selectedPageId);
            }
            made.transform.localPosition = new Vector3(x, 0f, 0f);
            x += TabStep;
        }
        ScrollToSelected();
    }

    // As the tab bar of the events: a tab beyond the first view leads.
    private void ScrollToSelected()
    {
        List<OfficialEventTabCell> tabs = Tabs();
        for (int i = 0; i < tabs.Count; i++)
        {
            if (tabs[i].record == null || tabs[i].record.Id != selectedPageId)
                continue;
            float shift = ActivityWindows.TabStripShift(i, tabs.Count, FirstTabX, TabStep);
            if (shift > 0f)
                ActivityWindows.ScrollTabStrip(tabContainer.GetComponent<UIWidgetPanel>(), shift);
        }
    }

    // A page without a record or without a window closes the open page.
    public void OnTabSelected(Notification notification)
    {
        int page = WindowText.IntOr(notification.Data, NoPage);
        selectedPageId = page;
        OfficialEventPageRecord record = ActivityWindows.Find<OfficialEventPageRecord>(page);
        int type = record != null ? record.PageWindow : OfficialEventPageRecord.NoWindow;
        if (type == currentPageWindow)
            return;
        if (currentPageWindow != NoPage)
            UIManager.Instance.CloseWindows(new[] { (EnumUIType)currentPageWindow });
        currentPageWindow = type;
        if (type != OfficialEventPageRecord.NoWindow)
            UIManager.Instance.OpenWindow(false, (EnumUIType)type, new object[] { page });
    }
}
