using NexilEngine;

// The progress page of an official event (types 190 and 206): the event's
// points towards fixed steps (1314 a step for 1105002, 2222 for 1105004),
// the reward units earned (25 or 22 a step), and the claim that sends the
// event's progress request; its answer stores the new state and redraws.
public class EventProgressWindow : EventPageWindow
{
    public const EnumUIType FirstType = EnumUIType.Window190;
    public const EnumUIType SecondType = EnumUIType.Window206;
    public const int FirstEvent = 1105002;
    public const int SecondEvent = 1105004;
    public const int FirstPage = 1106006;
    public const int SecondPage = 1106013;
    public const int FirstStep = 1314;
    public const int SecondStep = 2222;
    public const int FirstUnits = 25;
    public const int SecondUnits = 22;
    public const string Separator = "/";
    public const string NoStateText = "-";
    public const EnumUIType PreviewWindow = EventDrawWindow.PreviewWindow;

    public UIButtonTint claimButton;
    public GameObject shortcutButton;
    public UITextWidget toNextLabel;
    public UITextWidget nextRewardLabel;
    public UITextWidget pointsLabel;
    public UISliderControl progressSlider;
    public UITextWidget unitsLabel;
    public UITextWidget stateValueLabel;
    public int pointsPerStep = FirstStep;
    public int unitsPerStep = FirstUnits;
    private NotificationHandler m_OnProgress;

    private bool IsSecond
    {
        get { return pageType == SecondType; }
    }

    private string ProgressRequest
    {
        get { return IsSecond ? OfficialEventsManager.TripleBRequest : OfficialEventsManager.TripleARequest; }
    }

    public override void Show()
    {
        base.Show();
        if (claimButton != null)
            UIManager.Instance.AddButtonEvent(claimButton.gameObject, 0, OnClaimClick, null, null);
        if (shortcutButton != null)
            UIManager.Instance.AddButtonEvent(shortcutButton, 0, OnShortcutClick, null, null);
        if (m_OnProgress == null)
            m_OnProgress = OnProgress;
        NotificationCenter.Instance.AddObserver(ProgressRequest, m_OnProgress);
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(ProgressRequest, m_OnProgress);
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    // The answer goes to the manager first, which keeps the new state.
    public void OnProgress(Notification answer)
    {
        if (officialEvents != null)
        {
            if (IsSecond)
                officialEvents.ApplyTripleB(answer);
            else
                officialEvents.ApplyTripleA(answer);
        }
        Refresh();
    }

    public void Refresh()
    {
        if (!IsCurrent)
            return;
        ShowEventTexts();
        if (claimButton != null)
            claimButton.isEnabled = false;
        long s = pointsPerStep > 0 ? pointsPerStep : 1;
        EventTriple state = officialEvents.triple;
        if (state == null)
        {
            WindowText.SetText(stateValueLabel, NoStateText);
            WindowText.SetText(unitsLabel, NoStateText);
            WindowText.SetText(pointsLabel, "0" + Separator + WindowText.Number(s));
            if (progressSlider != null)
                progressSlider.sliderValue = 0f;
            WindowText.SetText(toNextLabel, WindowText.Number(s));
            WindowText.SetText(nextRewardLabel, NoStateText);
            return;
        }
        long p = state.first;
        long earned = p / s * unitsPerStep;
        WindowText.SetText(stateValueLabel, WindowText.Number(state.second));
        WindowText.SetText(pointsLabel, WindowText.Number(p) + Separator + WindowText.Number(s));
        if (progressSlider != null)
            progressSlider.sliderValue = (float)p / s;
        WindowText.SetText(unitsLabel, WindowText.Number(earned));
        if (earned > 0 && claimButton != null)
            claimButton.isEnabled = true;
        WindowText.SetText(toNextLabel, WindowText.Number(s - p % s));
        WindowText.SetText(nextRewardLabel, WindowText.Number((p + s - p % s) / s * unitsPerStep));
    }

    public void OnClaimClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!CheckEvent())
            return;
        if (IsSecond)
            officialEvents.RequestTripleB();
        else
            officialEvents.RequestTripleA();
    }

    public void OnShortcutClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (CheckEvent())
            UIManager.Instance.OpenWindow(false, PreviewWindow, new object[] { EnumRewardPreviewMode.ThemeB });
    }
}
