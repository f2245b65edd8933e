using System;
using System.Collections.Generic;

// The windows the campaign opens and the confirm box of its feature prompt.
// The default goes to the UIManager; tests record instead.
public interface ICampaignWindows
{
    void OpenWindow(int windowType, object argument);

    void ShowConfirmBox(string text, Action ok, Action cancel);
}

// What the campaign manager reaches of the tutorial progress manager.
public interface ICampaignTutorialProgress
{
    // The first flag: a tutorial is running.
    bool FirstFlag { get; }

    void SetServerValue(int value);

    void SetThirdFlag(bool value);
}

// What the campaign reaches of features that arrive later. Each entry is
// null until its feature installs it; the null behaviour is per entry.
public static class CampaignHooks
{
    // Null: the UIManager's windows and confirm box.
    public static ICampaignWindows Windows;

    // Null: the registered tutorial progress manager, if any (without one
    // nothing is stored and the flags read as false).
    public static ICampaignTutorialProgress Tutorial;

    // The task manager's update from a stage result. Null: nothing.
    public static Action<Dictionary<string, object>> TaskResult;

    // The events request for an event type. Null: nothing is sent.
    public static Action<int> RequestEvents;

    public static void Reset()
    {
        Windows = null;
        Tutorial = null;
        TaskResult = null;
        RequestEvents = null;
    }

    internal static ICampaignTutorialProgress CurrentTutorial
    {
        get { return Tutorial ?? ManagerRegistry.Instance.GetManager<FeatureManager420>(); }
    }

    internal static ICampaignWindows CurrentWindows
    {
        get { return Windows ?? UIManagerWindows.Shared; }
    }

    private sealed class UIManagerWindows : ICampaignWindows
    {
        public static readonly UIManagerWindows Shared = new UIManagerWindows();

        public void OpenWindow(int windowType, object argument)
        {
            UIManager.Instance.OpenWindow(false, (EnumUIType)windowType, new object[] { argument });
        }

        public void ShowConfirmBox(string text, Action ok, Action cancel)
        {
            UIManager.Instance.ShowConfirmBox(text, (sender, value, a, b) => ok(), (sender, value, a, b) => cancel());
        }
    }
}
