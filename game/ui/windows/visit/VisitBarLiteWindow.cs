using NexilEngine;

// The light bar (type 102): back, a tip, and on to the replay scene.
public class VisitBarLiteWindow : VisitBarBase
{
    public const EnumUIType WindowType = EnumUIType.Window102;
    public const int UnavailableText = 30122;

    // Buttons 1 to 3.
    public GameObject[] buttons = new GameObject[3];

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        TakeManagers();
        OnClick(buttons[0], OnBackClick);
        OnClick(buttons[1], delegate { UIManager.Instance.ShowTip(WindowText.Text(UnavailableText)); });
        OnClick(buttons[2], OnLeaveClick);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        base.OnShowFinished();
        if (ServerConfig.Instance.IsPlatformFive())
            GameUtil.SetActive(buttons[1], false);
    }
}
