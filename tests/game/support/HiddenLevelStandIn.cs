using System;

// The hidden levels' services with each part a test listens to replaced;
// a part left null is the game's own.
public class HiddenLevelStandIn : HiddenLevelServices
{
    public Func<bool> SwitchOn;
    public Action<string, Action> Box;
    public Action<int> Scene;

    public override bool IsSwitchOn(HiddenLevelManager manager)
    {
        return SwitchOn != null ? SwitchOn() : base.IsSwitchOn(manager);
    }

    public override void ConfirmBox(string text, Action enter)
    {
        if (Box != null)
            Box(text, enter);
        else
            base.ConfirmBox(text, enter);
    }

    public override void ChangeScene(int levelId)
    {
        if (Scene != null)
            Scene(levelId);
        else
            base.ChangeScene(levelId);
    }
}
