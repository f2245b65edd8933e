using NexilEngine;

// The light bar (type 102): back, a tip, and leave.
public class VisitBarLiteWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window102;
    public const int UnavailableText = 30122;

    public UITextWidget attributeLabel;
    public UITextWidget visitedNameLabel;
    // Buttons 1 to 3.
    public GameObject[] buttons = new GameObject[3];
    public FeatureManager373 visitManager;
    public FeatureManager519 visitedManager;
    public int returnType = -1;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        VisitBars.Managers(out visitManager, out visitedManager);
        VisitBars.OnClick(buttons[0], OnBackClick);
        VisitBars.OnClick(buttons[1], delegate { UIManager.Instance.ShowTip(WindowText.Text(UnavailableText)); });
        VisitBars.OnClick(buttons[2], delegate { VisitBars.Leave(returnType, WindowType); });
        base.Show();
    }

    public override void SetShown(object data)
    {
        returnType = VisitBars.ReturnType(data, returnType);
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        VisitBars.SetLabels(attributeLabel, visitedNameLabel, visitedManager);
        if (ServerConfig.Instance.IsPlatformFive())
            GameUtil.SetActive(buttons[1], false);
    }

    public void OnBackClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        GameMain.Instance.GoToScene(VisitBarWindow.CityScene, returnType, null);
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
