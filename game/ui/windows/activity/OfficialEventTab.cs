using NexilEngine;

// One tab of the official events' bar: the event's icon and name from its
// tab record, its highlight, and a red dot while the event has a notice.
public class OfficialEventTab : MonoBehaviour
{
    public const string SelectedSprite = "activity_tab_selected";
    public const string NormalSprite = "activity_tab_normal";
    public const string LevelTip = "Opens at level 16";
    public const int LevelGatedShop = 10954;
    public const int LevelGatedExchange = 10955;
    public const int GateLevel = 16;
    public const int ThemedEvent = 10951;
    public const int ClearedGoodsEvent = 109516;
    // The themed event takes its look from the official event running.
    public const int ThemeStateA = 1105003;
    public const int ThemeRecordA = 1106008;
    public const int ThemeStateB = 1105006;
    public const int ThemeRecordB = 1106015;

    public UIWidget frame;
    public GameObject tabButton;
    public UISpriteWidget icon;
    public UISpriteWidget highlight;
    public UITextWidget nameLabel;
    public GameObject redDot;
    public OfficialEventTabPrototype record;
    public int eventId;
    private NotificationHandler m_OnEventSelected;
    private NotificationHandler m_OnNoticeChanged;

    public void Awake()
    {
        if (tabButton != null)
            UIManager.Instance.AddButtonEvent(tabButton, 0, OnClick, null, null);
        m_OnEventSelected = OnEventSelected;
        m_OnNoticeChanged = OnNoticeChanged;
        NotificationCenter.Instance.AddObserver(OfficialEventsWindow.EventSelected, m_OnEventSelected);
        NotificationCenter.Instance.AddObserver(NoticeManager.NoticeChanged, m_OnNoticeChanged);
    }

    public void OnDestroy()
    {
        NotificationCenter.Instance.RemoveObserver(OfficialEventsWindow.EventSelected, m_OnEventSelected);
        NotificationCenter.Instance.RemoveObserver(NoticeManager.NoticeChanged, m_OnNoticeChanged);
    }

    public void SetData(int id)
    {
        eventId = id;
        Refresh();
        if (tabButton != null)
            UIManager.Instance.SetButtonTag(record != null ? WindowText.Number(record.Tag) : string.Empty, tabButton);
    }

    public void Refresh()
    {
        record = ActivityWindows.Find<OfficialEventTabPrototype>(eventId);
        if (record != null)
        {
            AtlasHelper.SetSprite(icon, record.Icon);
            WindowText.SetText(nameLabel, record.Name);
        }
        if (eventId == ThemedEvent)
        {
            BasePrototype theme = ThemeRecord();
            if (theme != null)
            {
                AtlasHelper.SetSprite(icon, theme.Icon);
                WindowText.SetText(nameLabel, theme.Name);
            }
        }
        ShowRedDot();
    }

    private static BasePrototype ThemeRecord()
    {
        OfficialEventsManager official = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        int state = official != null ? official.currentEventId : 0;
        int id = state == ThemeStateA ? ThemeRecordA : state == ThemeStateB ? ThemeRecordB : 0;
        return id != 0 ? ActivityWindows.Find<BasePrototype>(id) : null;
    }

    private void ShowRedDot()
    {
        GameUtil.SetActive(redDot, NoticeManager.Instance.HasEventNotice(eventId));
    }

    public void OnClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (eventId == ThemedEvent || eventId == ClearedGoodsEvent)
            NoticeManager.Instance.RemoveEventNotice(eventId);
        if ((eventId == LevelGatedShop || eventId == LevelGatedExchange) &&
            ActivityWindows.Attribute(PlayerAttributeStore.Level) < GateLevel)
        {
            UIManager.Instance.ShowTip(LevelTip);
            return;
        }
        NotificationCenter.Instance.PostNotification(OfficialEventsWindow.EventSelected, this,
                                                     (EnumOfficialEventsType)eventId);
        AtlasHelper.SetSprite(highlight, SelectedSprite);
        ResetOtherTabs();
    }

    public void ResetOtherTabs()
    {
        if (transform.parent == null)
            return;
        foreach (Transform sibling in transform.parent)
        {
            OfficialEventTab other = sibling.GetComponent<OfficialEventTab>();
            if (other != null && other != this)
                AtlasHelper.SetSprite(other.highlight, NormalSprite);
        }
    }

    public void OnEventSelected(Notification notification)
    {
        if (ActivityWindows.EventId(notification.Data) == eventId)
            AtlasHelper.SetSprite(highlight, SelectedSprite);
    }

    public void OnNoticeChanged(Notification notification)
    {
        ShowRedDot();
    }
}
