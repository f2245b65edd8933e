using System.Globalization;
using NexilEngine;

// The lottery event (type 132): the player's lottery currency, the free
// draws and tickets the event grants, its dates and its countdown. Draw
// once takes a free draw first, then a ticket; draw five takes five
// tickets; the preview opens the possible rewards.
public class LotteryEventWindow : BaseWindow
{
    public const EnumUIType WindowType = EventWindows.LotteryWindow;
    public const int CurrencyAttribute = 100054;
    public const int NothingLeftText = 30127;
    public const int TooFewTicketsText = 30126;
    public const int FiveDraw = 5;
    // The draw codes the game server reads.
    public const string FreeDrawCode = "free";
    public const string SingleDrawCode = "single";
    public const string FiveDrawCode = "five";

    public FeatureManager446 eventsManager;
    public UITextWidget currencyLabel;
    public UITextWidget countdownLabel;
    public UITextWidget freeDrawsLabel;
    public UITextWidget ticketsLabel;
    public UITextWidget startDateLabel;
    public UITextWidget endDateLabel;
    public GameObject drawOnceButton;
    public GameObject drawFiveButton;
    public GameObject previewButton;
    public GameObject freeMark;
    public GameObject paidMark;
    public EventCountState eventRecord;
    private readonly CountdownText m_Countdown = new CountdownText();
    private NotificationHandler m_OnActivityChanged;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = EventWindows.Events();
        ButtonEvent.OnClick(previewButton, OnPreviewClicked);
        ButtonEvent.OnClick(drawOnceButton, OnDrawOnceClicked);
        ButtonEvent.OnClick(drawFiveButton, OnDrawFiveClicked);
        if (m_OnActivityChanged == null)
            m_OnActivityChanged = OnActivityChanged;
        NotificationCenter.Instance.AddObserver(EventWindows.ActivityDataChanged, m_OnActivityChanged);
        eventRecord = Current();
        base.Show();
    }

    protected override void OnShowFinished()
    {
        Redraw();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(EventWindows.ActivityDataChanged, m_OnActivityChanged);
        base.Hide();
    }

    public override void OnUpdate(float deltaTime)
    {
        UpdateCountdown();
    }

    public void OnActivityChanged(Notification notification)
    {
        Redraw();
    }

    private EventCountState Current()
    {
        return eventsManager != null ? eventsManager.countState : null;
    }

    public void Redraw()
    {
        EventCountState record = eventRecord ?? new EventCountState(0, 0, 0, 0);
        object currency = PlayerAttributeStore.Instance.GetValue(CurrencyAttribute);
        WindowText.SetText(currencyLabel,
                           currency != null ? System.Convert.ToString(currency, CultureInfo.InvariantCulture) : null);
        WindowText.SetText(freeDrawsLabel, WindowText.Number(record.count));
        WindowText.SetText(ticketsLabel, WindowText.Number(record.second));
        EventCountState current = Current();
        int free = current != null ? current.count : 0;
        EventWindows.Show(freeMark, free >= 1);
        EventWindows.Show(paidMark, free < 1);
        WindowText.SetText(startDateLabel, EventWindows.Date(record.begin));
        WindowText.SetText(endDateLabel, EventWindows.Date(record.end));
    }

    public void UpdateCountdown()
    {
        if (eventRecord != null)
            m_Countdown.Show(countdownLabel, eventRecord.end);
    }

    public void OnDrawOnceClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        EventCountState current = Current();
        if (current != null && current.count > 0)
            eventsManager.SendAction109511(FreeDrawCode);
        else if (current != null && current.second > 0)
            eventsManager.SendAction109511(SingleDrawCode);
        else
            EventWindows.Tip(NothingLeftText);
    }

    public void OnDrawFiveClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        EventCountState current = Current();
        if (current != null && current.second >= FiveDraw)
            eventsManager.SendAction109511(FiveDrawCode);
        else
            EventWindows.Tip(TooFewTicketsText);
    }

    public void OnPreviewClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, EventWindows.RewardPreviewWindow,
                                      new object[] { EnumRewardPreviewMode.Lottery });
    }
}
