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
    // The task manager's update from a stage result. Null: nothing.
    public static Action<Dictionary<string, object>> TaskResult;

    // The events request for an event type. Null: nothing is sent.
    public static Action<int> RequestEvents;

    public static void Reset()
    {
        TaskResult = null;
        RequestEvents = null;
    }
}
