using NexilEngine;

// The bar shown while the player looks at another player's data (type 101):
// back to the window the visit started from, on to four of the player's own
// windows or the visited player's in the city, or on to the replay scene.
// Its looping effect stops when the bar goes.
public class VisitBarWindow : VisitBarBase
{
    public const EnumUIType WindowType = EnumUIType.Window101;
    public const int BarEffect = 109430;
    public static readonly int[] CityWindows = { 11, 9, 30, 52 };
    public const int VisitedPlayerWindow = 179;

    // Buttons 1 to 7.
    public GameObject[] buttons = new GameObject[7];
    public int effectHandle;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        TakeManagers();
        for (int i = 0; i < CityWindows.Length; i++)
        {
            int window = CityWindows[i];
            OnClick(buttons[i], delegate { GameHost.Current.GoToScene(CityScene, window, new object[0]); });
        }
        OnClick(buttons[4], OnBackClick);
        OnClick(buttons[5], OnVisitedClick);
        OnClick(buttons[6], OnLeaveClick);
        effectHandle = EffectManager.Instance.PlayEffect(BarEffect, null);
        base.Show();
    }

    protected override void OnDestroy()
    {
        EffectManager.Instance.StopEffect(effectHandle);
        base.OnDestroy();
    }

    public void OnVisitedClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        string key = visitManager != null ? visitManager.visitedKey : string.Empty;
        int extra = visitManager != null ? visitManager.visitedExtra : 0;
        string name = visitedManager != null ? visitedManager.NameText : string.Empty;
        GameHost.Current.GoToScene(CityScene, VisitedPlayerWindow, new object[] { key, name, extra });
    }
}
