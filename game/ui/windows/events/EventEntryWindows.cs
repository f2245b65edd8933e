using NexilEngine;

// The recruit entry page of an official event (types 191 and 207): the
// event's texts, the third value of its state, and the way to the recruit
// hall's draws from level 5.
public class EventRecruitEntryWindow : EventPageWindow
{
    public const EnumUIType FirstType = EnumUIType.Window191;
    public const EnumUIType SecondType = EnumUIType.Window207;
    public const int FirstEvent = 1105002;
    public const int SecondEvent = 1105004;
    public const int FirstPage = 1106005;
    public const int SecondPage = 1106012;
    public const EnumUIType RecruitWindow = EnumUIType.Window41;

    public GameObject recruitButton;
    public UITextWidget stateValueLabel;

    public override void Show()
    {
        base.Show();
        if (recruitButton != null)
            UIManager.Instance.AddButtonEvent(recruitButton, 0, OnRecruitClick, null, null);
    }

    // Without the event's state the value keeps its text.
    protected override void OnShowFinished()
    {
        if (!IsCurrent)
            return;
        ShowEventTexts();
        if (officialEvents.triple != null)
            WindowText.SetText(stateValueLabel, WindowText.Number(officialEvents.triple.third));
    }

    public void OnRecruitClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (CheckEvent() && LevelGate.Instance.CheckLevel5())
            UIManager.Instance.OpenWindow(true, RecruitWindow, new object[] { EnumRecruitTab.Draws });
    }
}

// The shortcut page of an official event (types 189 and 205): the event's
// texts and two ways out, to the developers' challenge from level 10 and to
// the arena from level 14, each returning to the hub.
public class EventShortcutWindow : EventPageWindow
{
    public const EnumUIType FirstType = EnumUIType.Window189;
    public const EnumUIType SecondType = EnumUIType.Window205;
    public const int FirstEvent = 1105002;
    public const int SecondEvent = 1105004;
    public const int FirstPage = 1106004;
    public const int SecondPage = 1106011;
    public const EnumUIType ChallengeWindow = EnumUIType.Window66;
    public const EnumUIType ArenaWindow = EnumUIType.Window73;

    public GameObject shortcutA;
    public GameObject shortcutB;

    public override void Show()
    {
        base.Show();
        if (shortcutA != null)
            UIManager.Instance.AddButtonEvent(shortcutA, 0, OnShortcutA, null, null);
        if (shortcutB != null)
            UIManager.Instance.AddButtonEvent(shortcutB, 0, OnShortcutB, null, null);
    }

    protected override void OnShowFinished()
    {
        if (IsCurrent)
            ShowEventTexts();
    }

    public void OnShortcutA(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (CheckEvent() && LevelGate.Instance.CheckLevel10())
            UIManager.Instance.OpenWindow(true, ChallengeWindow, new object[] { HubWindow });
    }

    public void OnShortcutB(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (CheckEvent() && LevelGate.Instance.CheckLevel14())
            UIManager.Instance.OpenWindow(true, ArenaWindow, new object[] { HubWindow });
    }
}
