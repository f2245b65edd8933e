using System;

// The game's own: the tutorial progress manager's switch flag (off without
// the manager, so no level is offered), the UIManager's confirm box and the
// game's scene change.
public class HiddenLevelServices : IHiddenLevelServices
{
    public virtual bool IsSwitchOn(HiddenLevelManager manager)
    {
        return manager.TutorialSwitchOn();
    }

    public virtual void ConfirmBox(string text, Action enter)
    {
        UIManager.Instance.ShowConfirmBox(text, (sender, value, a, b) => enter(), null);
    }

    public virtual void ChangeScene(int levelId)
    {
        GameHost.Current.ChangeScene(levelId);
    }
}
