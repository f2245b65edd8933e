using NexilEngine;

// What every page of the official event hub (type 186) shares: the event
// it belongs to, its event texts, and the check before every action. A page
// whose event is no longer the current one does nothing: it tells the
// player (text 30198) and either answer closes the page and the hub. Each
// page class serves two events; the prefab sets which (type, event, page
// record).
public abstract class EventPageWindow : BaseWindow
{
    public const EnumUIType HubWindow = EnumUIType.Window186;
    public const int EventOverText = 30198;
    // A page without a page record of its own (the draw pages).
    public const int NoPageRecord = 0;

    public EnumUIType pageType;
    public int eventId;
    public int pageRecordId;
    public UITextWidget eventTitleLabel;
    public UITextWidget eventTextLabel;
    public UITextWidget pageTitleLabel;
    public OfficialEventsManager officialEvents;
    public OfficialEventRecord eventRecord;
    public OfficialEventPageRecord pageRecord;

    public override EnumUIType GetUIType()
    {
        return pageType;
    }

    public override void Show()
    {
        officialEvents = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        eventRecord = ActivityWindows.Find<OfficialEventRecord>(eventId);
        pageRecord = pageRecordId != NoPageRecord
                         ? ActivityWindows.Find<OfficialEventPageRecord>(pageRecordId)
                         : null;
        base.Show();
    }

    public bool IsCurrent
    {
        get { return officialEvents != null && officialEvents.GetCurrentEvent() == eventId; }
    }

    // True when the page may act; otherwise the player is told and the
    // answer closes the page and the hub.
    public bool CheckEvent()
    {
        if (IsCurrent)
            return true;
        UIManager.Instance.ShowMessageBox(WindowText.Text(EventOverText), OnEventOver, OnEventOver);
        return false;
    }

    public void OnEventOver(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { GetUIType() });
        UIManager.Instance.CloseWindows(new[] { HubWindow });
    }

    // A missing record leaves its labels as they are.
    public void ShowEventTexts()
    {
        if (eventRecord != null)
        {
            WindowText.SetText(eventTitleLabel, eventRecord.Title);
            WindowText.SetText(eventTextLabel, eventRecord.EndText);
        }
        if (pageRecord != null)
            WindowText.SetText(pageTitleLabel, pageRecord.PageTitle);
    }
}
