using NexilEngine;

// An event's notice (type 176): the three texts and the dates of the event
// manager's notice record, and a button to the recharge.
public class EventNoticeWindow : BaseWindow
{
    public const EnumUIType WindowType = ActivityWindows.NoticeWindow;

    public UITextWidget startLabel;
    public UITextWidget endLabel;
    public UITextWidget firstTextLabel;
    public UITextWidget secondTextLabel;
    public UITextWidget thirdTextLabel;
    public GameObject actionButton;
    public FeatureManager446 eventsManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = ActivityWindows.Events();
        if (actionButton != null)
            UIManager.Instance.AddButtonEvent(actionButton, 0, OnActionClick, null, null);
        base.Show();
    }

    // Without the record (the server has not sent it) the labels stay empty.
    protected override void OnShowFinished()
    {
        EventTextInfo record = eventsManager != null ? eventsManager.NoticeRecord : null;
        WindowText.SetText(firstTextLabel, record != null ? record.thirdText : string.Empty);
        WindowText.SetText(secondTextLabel, record != null ? record.secondText : string.Empty);
        WindowText.SetText(thirdTextLabel, record != null ? record.title : string.Empty);
        WindowText.SetText(startLabel, record != null ? EventWindows.Date(record.begin) : string.Empty);
        WindowText.SetText(endLabel, record != null ? EventWindows.Date(record.end) : string.Empty);
    }

    public void OnActionClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager491 recharge = ManagerRegistry.Instance.GetManager<FeatureManager491>();
        if (recharge != null)
            recharge.RequestState(new RechargeOpenFlags(true, false));
    }
}
