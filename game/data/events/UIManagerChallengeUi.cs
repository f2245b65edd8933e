// The game's own windows and tips for the challenge event: the UIManager's.
public sealed class UIManagerChallengeUi : IChallengeEventUi
{
    public static readonly UIManagerChallengeUi Shared = new UIManagerChallengeUi();

    public bool IsWindowOpen(int windowType)
    {
        return UIManager.Instance.openTypes.Contains((EnumUIType)windowType);
    }

    public void OpenWindow(int windowType, bool closeOthers)
    {
        UIManager.Instance.OpenWindow(closeOthers, (EnumUIType)windowType, null);
    }

    public void ShowTip(string text)
    {
        UIManager.Instance.ShowTip(text);
    }
}
