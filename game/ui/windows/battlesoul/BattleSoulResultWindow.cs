using System;
using System.Globalization;
using NexilEngine;

// The number a battle soul fight reached (type 127), opened by the fight's
// scene with [the number]; back goes to the town and the event's fight window.
public class BattleSoulResultWindow : BattleSoulEventWindow
{
    public const EnumUIType WindowType = EnumUIType.Window127;
    public const EnumUIType FightWindow = EnumUIType.Window122;
    public const string BadDataMessage = "The battle soul result was opened without its number: ";

    public GameObject backButton;
    public UITextWidget valueLabel;
    public ChallengeEventManager manager;
    public float value;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // Any number the scene hands over is read; anything else shows 0 and is logged.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        object first = args != null && args.Length > 0 ? args[0] : null;
        if (!TryNumber(first, out value))
        {
            value = 0f;
            LogUtil.LogWarning(BadDataMessage + (first ?? "null"));
        }
        WindowText.SetText(valueLabel, WindowText.Number((long)Math.Floor((double)value)));
        base.SetShown(data);
    }

    private static bool TryNumber(object data, out float number)
    {
        number = 0f;
        if (data is float || data is double || data is int || data is long)
        {
            number = Convert.ToSingle(data, CultureInfo.InvariantCulture);
            return !float.IsNaN(number) && !float.IsInfinity(number);
        }
        return false;
    }

    public override void Show()
    {
        manager = ManagerRegistry.Instance.GetManager<ChallengeEventManager>();
        ButtonEvent.OnClick(backButton, OnBack);
        base.Show();
    }

    public void OnBack(ButtonScript sender, object value, object arg1, object arg2)
    {
        IGameHost main = GameHost.Current;
        if (main != null)
            main.GoToScene(SceneRegistry.TownScene, (int)FightWindow, new object[0]);
    }
}
