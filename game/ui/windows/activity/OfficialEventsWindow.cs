using System.Collections.Generic;
using NexilEngine;

// The official events' tab bar (type 106), opened by the event manager's
// answer with the event to select. One tab per offered event, 70 apart;
// selecting one closes the previous event's window and opens the one its
// tab record names, handing it the event. The event info window (131) is
// opened again on every selection, so that the new event reaches it;
// another window shared by two events stays open.
public class OfficialEventsWindow : BaseWindow
{
    public const EnumUIType WindowType = ActivityWindows.TabBarWindow;
    public const string TabPrefabPath = "UI/Activity/OfficialEventTab";
    public const string EventSelected = "OfficialEventTabSelected";
    public const string TabLogText = "Official event tab ";
    public const string SelectedLogText = "Official event selected ";
    public const float FirstTabX = ActivityWindows.FirstTabX;
    public const float TabStep = 70f;
    public const float ClipWidth = ActivityWindows.TabStripWidth;
    public const float ClipHeight = ActivityWindows.TabStripHeight;
    public const int NoWindow = -1;

    public UIWidgetPanel tabPanel;
    // The way back to the hub: closes the open content window and the bar.
    public GameObject closeButton;
    public GameObject tabPrefab;
    public FeatureManager446 eventsManager;
    public int selectedEvent;
    public int openContentWindow = NoWindow;
    private NotificationHandler m_OnEventSelected;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = ActivityWindows.Events();
        tabPrefab = ResourceLoader.Instance.Load(TabPrefabPath) as GameObject;
        if (m_OnEventSelected == null)
            m_OnEventSelected = OnEventSelected;
        NotificationCenter.Instance.AddObserver(EventSelected, m_OnEventSelected);
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClicked, null, null);
        base.Show();
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        CloseContent();
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(EventSelected, m_OnEventSelected);
        base.Hide();
    }

    // [event]: boxed as the event type or as a number; anything else keeps
    // the first offered event.
    public override void SetShown(object data)
    {
        int chosen;
        if (OpenData.Count(data) > 0 && OpenData.TryIntOrEnum<EnumOfficialEventsType>(data, 0, out chosen))
            selectedEvent = chosen;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        BuildTabs();
        NotificationCenter.Instance.PostNotification(EventSelected, this, (EnumOfficialEventsType)selectedEvent);
        ScrollToSelected();
    }

    private List<int> Offered()
    {
        return eventsManager != null ? eventsManager.OfferedEvents : new List<int>();
    }

    public List<OfficialEventTab> Tabs()
    {
        List<OfficialEventTab> tabs = new List<OfficialEventTab>();
        if (tabPanel == null)
            return tabs;
        foreach (Transform child in tabPanel.transform)
        {
            OfficialEventTab tab = child.GetComponent<OfficialEventTab>();
            if (tab != null)
                tabs.Add(tab);
        }
        return tabs;
    }

    public void BuildTabs()
    {
        if (tabPanel == null)
            return;
        WindowList.DestroyCells<OfficialEventTab>(tabPanel.gameObject);
        if (tabPrefab == null)
            return;
        float x = FirstTabX;
        foreach (int id in Offered())
        {
            GameObject made = UITools.AddChild(tabPanel.gameObject, tabPrefab);
            if (made == null)
                continue;
            LogUtil.Log(TabLogText + WindowText.Number(id));
            OfficialEventTab tab = made.GetComponent<OfficialEventTab>();
            if (tab != null)
                tab.SetData(id);
            made.transform.localPosition = new Vector3(x, 0f, 0f);
            x += TabStep;
        }
    }

    public void OnEventSelected(Notification notification)
    {
        int id = ActivityWindows.EventId(notification.Data);
        LogUtil.Log(SelectedLogText + WindowText.Number(id));
        List<int> offered = Offered();
        if (id == 0 || !offered.Contains(id))
        {
            if (offered.Count == 0)
            {
                CloseContent();
                return;
            }
            id = offered[0];
        }
        int target = NoWindow;
        OfficialEventTabPrototype record = ActivityWindows.Find<OfficialEventTabPrototype>(id);
        if (record != null && record.ContentWindow > 0)
            target = record.ContentWindow;
        if (target == NoWindow)
        {
            CloseContent();
            return;
        }
        if (target == openContentWindow && target != (int)ActivityWindows.InfoWindow)
            return;
        CloseContent();
        UIManager.Instance.OpenWindow(false, (EnumUIType)target, new object[] { (EnumOfficialEventsType)id });
        openContentWindow = target;
    }

    private void CloseContent()
    {
        if (openContentWindow != NoWindow)
            UIManager.Instance.CloseWindows(new[] { (EnumUIType)openContentWindow });
        openContentWindow = NoWindow;
    }

    // A tab beyond the strip's first view leads it, up to the strip's end.
    public void ScrollToSelected()
    {
        if (tabPanel == null)
            return;
        List<OfficialEventTab> tabs = Tabs();
        for (int i = 0; i < tabs.Count; i++)
        {
            if (tabs[i].eventId == selectedEvent)
            {
                float shift = ActivityWindows.TabStripShift(i, tabs.Count, FirstTabX, TabStep);
                if (shift > 0f)
                    ActivityWindows.ScrollTabStrip(tabPanel, shift);
            }
        }
    }
}
