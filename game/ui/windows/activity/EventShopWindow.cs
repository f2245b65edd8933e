using System.Collections.Generic;
using NexilEngine;

// What a shop request asks for; the request names the member.
public enum EventShopAction
{
    Exchange = 0,
    Refresh = 1,
}

// The exchange shop of event 10955 (type 117): one row per offered goods,
// 55 apart, the exchange currency (attribute 100055), the time to the next
// day and the time the list has left. An exchange rebuilds the list where
// the player left it; a refresh starts it at the top.
public class EventShopWindow : BaseWindow
{
    public const EnumUIType WindowType = ActivityWindows.ShopWindow;
    public const string RowPrefabPath = "UI/Activity/EventShopRow";
    public const string ShopRequest = "EventShop";
    public const string NoteText = "The list changes every day.";
    public const int CurrencyAttribute = 100055;
    public const float RowPitch = 55f;
    public const int NoTimer = -1;

    public GameObject refreshButton;
    public UITextWidget currencyLabel;
    public UITextWidget dayCountdownLabel;
    public UITextWidget listCountdownLabel;
    public UITextWidget noteLabel;
    public UIWidgetPanel listPanel;
    public GameObject rowPrefab;
    public UIDragScrollPanel scrollPanel;
    public FeatureManager446 eventsManager;
    public int dayTimerId = NoTimer;
    public int listTimerId = NoTimer;
    public Vector3 initialScrollPosition = Vector3.zero;
    public Vector3 keptPanelPosition = Vector3.zero;
    public Vector4 keptClipRange = Vector4.zero;
    public bool keepPosition;
    private NotificationHandler m_OnShopData;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public EventEntryList2 Shop
    {
        get { return eventsManager != null ? eventsManager.entryList2 : null; }
    }

    public override void Show()
    {
        eventsManager = ActivityWindows.Events();
        rowPrefab = ResourceLoader.Instance.Load(RowPrefabPath) as GameObject;
        scrollPanel = listPanel != null ? listPanel.GetComponent<UIDragScrollPanel>() : null;
        if (scrollPanel != null)
            initialScrollPosition = scrollPanel.transform.localPosition;
        if (refreshButton != null)
            UIManager.Instance.AddButtonEvent(refreshButton, 0, OnRefreshClick, null, null);
        StopTimers();
        dayTimerId = CountDownManager.Instance.StartTimer(0, TimeHelper.Instance.SecondsUntilMidnight(), null, 0);
        EventEntryList2 shop = Shop;
        listTimerId = CountDownManager.Instance.StartTimer(0, shop != null ? shop.time : 0L, null, 0);
        if (m_OnShopData == null)
            m_OnShopData = OnShopData;
        NotificationCenter.Instance.AddObserver(ShopRequest, m_OnShopData);
        base.Show();
    }

    // The countdowns end with the window: each opening starts its own.
    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(ShopRequest, m_OnShopData);
        StopTimers();
        base.Hide();
    }

    private void StopTimers()
    {
        if (dayTimerId != NoTimer)
            CountDownManager.Instance.RemoveTimer(dayTimerId);
        if (listTimerId != NoTimer)
            CountDownManager.Instance.RemoveTimer(listTimerId);
        dayTimerId = NoTimer;
        listTimerId = NoTimer;
    }

    protected override void OnShowFinished()
    {
        RefreshTexts();
        RebuildList();
    }

    public override void OnUpdate(float deltaTime)
    {
        base.OnUpdate(deltaTime);
        if (dayTimerId != NoTimer)
            WindowText.SetText(dayCountdownLabel, CountDownManager.Instance.GetRemainingText(dayTimerId));
        if (listTimerId != NoTimer)
            WindowText.SetText(listCountdownLabel, CountDownManager.Instance.GetRemainingText(listTimerId));
    }

    public void SendShopRequest(EventShopAction action, string argument)
    {
        ActivityWindows.SendAction(ShopRequest, this, action.ToString(), argument);
    }

    public void KeepScrollPosition()
    {
        keepPosition = true;
        if (listPanel == null)
            return;
        keptPanelPosition = listPanel.transform.localPosition;
        keptClipRange = listPanel.clipRange;
    }

    public void ForgetScrollPosition()
    {
        keepPosition = false;
        keptPanelPosition = Vector3.zero;
        keptClipRange = Vector4.zero;
    }

    public void RefreshTexts()
    {
        WindowText.SetText(currencyLabel, ActivityWindows.AttributeText(CurrencyAttribute));
        if (dayTimerId != NoTimer)
            WindowText.SetText(dayCountdownLabel, CountDownManager.Instance.GetRemainingText(dayTimerId));
        if (listTimerId != NoTimer)
            WindowText.SetText(listCountdownLabel, CountDownManager.Instance.GetRemainingText(listTimerId));
        WindowText.SetText(noteLabel, NoteText);
    }

    public List<EventShopCell> Rows()
    {
        return listPanel != null
                   ? new List<EventShopCell>(listPanel.GetComponentsInChildren<EventShopCell>(true))
                   : new List<EventShopCell>();
    }

    public void RebuildList()
    {
        if (listPanel == null)
            return;
        WindowList.DestroyCells<EventShopCell>(listPanel.gameObject);
        if (scrollPanel != null)
            scrollPanel.MoveRelative(initialScrollPosition);
        EventEntryList2 shop = Shop;
        if (rowPrefab != null && shop != null)
        {
            float y = ListEdge.GetEdgeOffset(listPanel, scrollPanel, rowPrefab);
            foreach (EventIntEntry entry in shop.entries)
            {
                GameObject row = UITools.AddChild(listPanel.gameObject, rowPrefab);
                if (row == null)
                    continue;
                EventShopCell cell = row.GetComponent<EventShopCell>();
                if (cell != null)
                    cell.SetData(entry);
                row.transform.localPosition = new Vector3(0f, y, 0f);
                y -= RowPitch;
            }
        }
        if (keepPosition)
        {
            listPanel.transform.localPosition = keptPanelPosition;
            listPanel.clipRange = keptClipRange;
        }
    }

    public void OnRefreshClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        ForgetScrollPosition();
        SendShopRequest(EventShopAction.Refresh, string.Empty);
    }

    public void OnShopData(Notification notification)
    {
        if (eventsManager != null)
            eventsManager.ParseShopData(ActivityWindows.Data(notification));
        RefreshTexts();
        RebuildList();
    }
}
