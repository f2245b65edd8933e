using NexilEngine;

// A count the official events keep (type 194), closed by either button.
public class EventCountPopup : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window194;

    public UITextWidget countLabel;
    public GameObject closeButtonA;
    public GameObject closeButtonB;
    public OfficialEventsManager officialEvents;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        officialEvents = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        if (closeButtonA != null)
            UIManager.Instance.AddButtonEvent(closeButtonA, 0, OnCloseClick, null, null);
        if (closeButtonB != null)
            UIManager.Instance.AddButtonEvent(closeButtonB, 0, OnCloseClick, null, null);
        WindowText.SetText(countLabel, officialEvents != null ? WindowText.Number(officialEvents.storedValue) : string.Empty);
        base.Show();
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
