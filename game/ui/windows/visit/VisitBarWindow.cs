using NexilEngine;

// The bar shown while the player looks at another player's data (type 101):
// the player's name attribute, the visited player's name, and the way back
// to the window the visit started from or on to the player's own windows in
// the city. Opened with [the EnumUIType to return to]. Its looping effect
// stops when the bar goes.
public class VisitBarWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window101;
    public const int BarEffect = 109430;
    public const int CityScene = 3;
    public const int LeaveScene = 12;
    public static readonly int[] CityWindows = { 11, 9, 30, 52 };
    public const int VisitedPlayerWindow = 179;

    public UITextWidget attributeLabel;
    public UITextWidget visitedNameLabel;
    // Buttons 1 to 7.
    public GameObject[] buttons = new GameObject[7];
    public FeatureManager373 visitManager;
    public FeatureManager519 visitedManager;
    public int returnType = -1;
    public int effectHandle;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        VisitBars.Managers(out visitManager, out visitedManager);
        for (int i = 0; i < CityWindows.Length; i++)
        {
            int window = CityWindows[i];
            VisitBars.OnClick(buttons[i], delegate { GameMain.Instance.GoToScene(CityScene, window, new object[0]); });
        }
        VisitBars.OnClick(buttons[4], OnBackClick);
        VisitBars.OnClick(buttons[5], OnVisitedClick);
        VisitBars.OnClick(buttons[6], OnLeaveClick);
        effectHandle = EffectManager.Instance.PlayEffect(BarEffect, null);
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
    }

    protected override void OnDestroy()
    {
        EffectManager.Instance.StopEffect(effectHandle);
        base.OnDestroy();
    }

    public void OnBackClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        GameMain.Instance.GoToScene(CityScene, returnType, null);
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnVisitedClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        string key = visitManager != null ? visitManager.visitedKey : string.Empty;
        int extra = visitManager != null ? visitManager.visitedExtra : 0;
        string name = visitedManager != null ? visitedManager.NameText : string.Empty;
        GameMain.Instance.GoToScene(CityScene, VisitedPlayerWindow, new object[] { key, name, extra });
    }

    public void OnLeaveClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        VisitBars.Leave(returnType, WindowType);
    }
}
