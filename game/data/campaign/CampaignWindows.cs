using System;

// The game's own windows and confirm box for the campaign: the UIManager's.
public sealed class CampaignWindows : ICampaignWindows
{
    public static readonly CampaignWindows Shared = new CampaignWindows();

    public void OpenWindow(int windowType, object argument)
    {
        UIManager.Instance.OpenWindow(false, (EnumUIType)windowType, new object[] { argument });
    }

    public void ShowConfirmBox(string text, Action ok, Action cancel)
    {
        UIManager.Instance.ShowConfirmBox(text, (sender, value, a, b) => ok(), (sender, value, a, b) => cancel());
    }
}
