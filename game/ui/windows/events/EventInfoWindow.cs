using NexilEngine;

// The card-draw event's summary (type 146): its dates, the units left over
// (total less ten per unit spent, which may go below zero) and the draws
// left; its button opens the card draw over it. It redraws on every answer
// of the event while it is shown.
public class EventInfoWindow : BaseWindow
{
    public const EnumUIType WindowType = EventWindows.EventInfoWindow;
    public const int UnitPrice = 10;

    public FeatureManager446 eventsManager;
    public GameObject openButton;
    public UITextWidget startDateLabel;
    public UITextWidget endDateLabel;
    public UITextWidget balanceLabel;
    public UITextWidget valueLabel;
    public EventBalanceState eventRecord;
    private NotificationHandler m_OnRecordChanged;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        ButtonEvent.OnClick(openButton, OnOpenClicked);
        if (m_OnRecordChanged == null)
            m_OnRecordChanged = OnRecordChanged;
        NotificationCenter.Instance.AddObserver(EventWindows.EventRecordChanged, m_OnRecordChanged);
        eventsManager = EventWindows.Events();
        eventRecord = eventsManager != null ? eventsManager.balanceState : null;
        base.Show();
    }

    protected override void OnShowFinished()
    {
        Redraw();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(EventWindows.EventRecordChanged, m_OnRecordChanged);
        base.Hide();
    }

    public void OnRecordChanged(Notification notification)
    {
        Redraw();
    }

    public void Redraw()
    {
        EventBalanceState record = eventRecord ?? new EventBalanceState();
        WindowText.SetText(startDateLabel, EventWindows.Date(record.begin));
        WindowText.SetText(endDateLabel, EventWindows.Date(record.end));
        WindowText.SetText(balanceLabel, WindowText.Number((long)record.total - UnitPrice * (long)record.first));
        WindowText.SetText(valueLabel, WindowText.Number(record.second));
    }

    public void OnOpenClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, EventWindows.CardDrawWindow, new object[0]);
    }
}
