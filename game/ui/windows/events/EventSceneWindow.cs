using NexilEngine;

// Type 198: the overlay of the time-limited offer's own scene. It shows
// whether the offer runs and how long it has left (FeatureManager538), sends
// the player's choice, leads back to the city, and pops two bubbles on
// timers while it is open. The scene's set pieces are animated through the
// scene (FeatureEventScene) as the offer starts, runs out and closes.
public class EventSceneWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window198;
    public const int CityScene = SceneRegistry.TownScene;
    public const int FirstChoice = 1;
    public const int SecondChoice = 2;
    public const int RunningTitleText = 30216;
    public const int RunningBubbleText = 30215;
    public const int EndedBubbleText = 30219;
    public const int RunningBubbleSound = 1031683;
    public const int EndedBubbleSound = 1031684;
    public const float FirstBubbleDelay = 3f;
    public const float StartedBubbleDelay = 8f;
    public const float BubblePeriod = 10f;
    public const float OpeningTime = 1.5f;
    // Bubble 2 lands up to this far left or below its home, one less right
    // or above.
    public const int BubbleSpread = 20;
    public const string EndedText = "00:00:00";
    public const string FinishedSpriteA = "event_scene_done_a";
    public const string FinishedSpriteB = "event_scene_done_b";
    // The timed steps, run by name.
    public const string ActiveStep = "ShowStateBubble";
    public const string InactiveStep = "ShowCyclingBubble";
    public const string OpenedStep = "OnOpeningPlayed";

    public GameObject leaveButton1;
    public GameObject choice1Button;
    public GameObject choice2Button;
    public UISpriteWidget spriteA;
    public UISpriteWidget spriteB;
    public GameObject leaveButton2;
    public UITextWidget timeLabel;
    public GameObject runningMarker;
    public UITextWidget bubble1Label;
    public UITextWidget bubble2Label;
    public UITweener bubble1;
    public UITweener bubble2;
    public UITextWidget titleLabel;
    public GameObject runningColourWidget;
    public GameObject finishedWidget1;
    public GameObject finishedWidget2;
    public GameObject runningObject;
    public FeatureManager538 eventManager;
    public FeatureEventScene sceneController;
    public readonly int[] bubbleTexts;
    public readonly int[] bubbleSounds;
    public bool running;
    public int bubbleIndex;
    public Vector3 bubbleHome = Vector3.zero;

    private readonly WindowObservers m_Observers = new WindowObservers();
    private System.Action m_OnSceneReady;
    private NotificationHandler m_OnTick;
    private bool m_Ticking;

    public EventSceneWindow()
    {
        bubbleTexts = new[] { 30212, 30213, 30214 };
        bubbleSounds = new[] { 1031680, 1031681, 1031682 };
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        UIManager ui = UIManager.Instance;
        foreach (GameObject leave in new[] { leaveButton1, leaveButton2 })
            if (leave != null)
                ui.AddButtonEvent(leave, ButtonEvent.Click, OnLeave, null, null);
        if (choice1Button != null)
            ui.AddButtonEvent(choice1Button, ButtonEvent.Click, OnFirstChoice, null, null);
        if (choice2Button != null)
            ui.AddButtonEvent(choice2Button, ButtonEvent.Click, OnSecondChoice, null, null);
        SetShown(bubble2, false);
        SetShown(bubble1, false);
        eventManager = ManagerRegistry.Instance.GetManager<FeatureManager538>();
        IGameHost main = GameHost.Current;
        sceneController = (object)main != null ? main.SceneObject as FeatureEventScene : null;
        if (eventManager != null && eventManager.IsActive())
        {
            running = true;
            ShowRunning();
            InvokeRepeating(ActiveStep, FirstBubbleDelay, BubblePeriod);
            if (eventManager.timerId == -1)
                ShowFinished(false);
            else
            {
                SetText(timeLabel, eventManager.GetRemainingTimeText());
                SetTint(choice2Button, false);
            }
        }
        else
        {
            InvokeRepeating(InactiveStep, FirstBubbleDelay, BubblePeriod);
            GameUtil.SetActive(choice2Button, false);
            running = false;
        }
        if (bubble2 != null)
            bubbleHome = bubble2.transform.localPosition;
        m_Observers.Add(FeatureManager538.OfferChanged, OnEventUpdated);
        m_OnTick = OnTick;
        NotificationCenter.Instance.AddObserver(TimeHelper.SecondTickNotification, m_OnTick);
        m_Ticking = true;
        if (sceneController != null)
        {
            m_OnSceneReady = OnSceneReady;
            sceneController.completionCallbacks.Add(m_OnSceneReady);
        }
        bubbleIndex = 0;
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        StopTicking();
        if (sceneController != null && m_OnSceneReady != null)
            sceneController.completionCallbacks.Remove(m_OnSceneReady);
        CancelInvoke();
        base.Hide();
    }

    public override void OnReceive(object value)
    {
    }

    // The running layout: choice 2 in place of choice 1, the title, and the
    // running pieces in green.
    private void ShowRunning()
    {
        SetText(titleLabel, WindowText.Text(RunningTitleText));
        GameUtil.SetActive(choice1Button, false);
        GameUtil.SetActive(choice2Button, true);
        GameUtil.SetActive(runningMarker, false);
        Colour(runningColourWidget);
        Colour(timeLabel != null ? timeLabel.gameObject : null);
        Colour(runningMarker);
    }

    // The offer is still on but its time has run out: choice 2 may be taken.
    private void ShowFinished(bool tint)
    {
        SetText(timeLabel, EndedText);
        if (spriteA != null)
            AtlasHelper.SetSprite(spriteA, FinishedSpriteA);
        if (spriteB != null)
            AtlasHelper.SetSprite(spriteB, FinishedSpriteB);
        if (tint)
            SetTint(choice2Button, true);
        SetPulse(true);
        GameUtil.SetActive(titleLabel != null ? titleLabel.gameObject : null, false);
        GameUtil.SetActive(finishedWidget1, false);
        GameUtil.SetActive(finishedWidget2, false);
    }

    private void OnSceneReady()
    {
        if (sceneController == null)
            return;
        sceneController.completionCallbacks.Remove(m_OnSceneReady);
        GameUtil.SetActive(leaveButton2, true);
        sceneController.ShowMarkers();
    }

    public void OnEventUpdated(Notification notification)
    {
        if (eventManager == null)
            return;
        if (eventManager.IsActive())
        {
            SetShown(bubble2, false);
            CancelInvoke();
            InvokeRepeating(ActiveStep, StartedBubbleDelay, BubblePeriod);
            if (sceneController != null)
                sceneController.PlayOpening();
            ShowRunning();
            SetTint(choice2Button, false);
            GameUtil.SetActive(runningObject, true);
            if (timeLabel != null)
                foreach (UIAlphaTween blink in timeLabel.GetComponentsInChildren<UIAlphaTween>())
                    blink.enabled = true;
            SetTint(leaveButton1, false);
            Invoke(OpenedStep, OpeningTime);
        }
        else if (eventManager.IsClosed())
        {
            if (sceneController != null)
                sceneController.PlayClosing();
            GameUtil.SetActive(choice2Button, false);
            GameUtil.SetActive(runningColourWidget, false);
            GameUtil.SetActive(timeLabel != null ? timeLabel.gameObject : null, false);
            GameUtil.SetActive(runningMarker, false);
            GameUtil.SetActive(leaveButton1, false);
            GameUtil.SetActive(titleLabel != null ? titleLabel.gameObject : null, false);
            CancelInvoke();
            if (sceneController != null)
                sceneController.Reset();
        }
    }

    public void OnTick(Notification notification)
    {
        if (eventManager == null || eventManager.state == null)
            return;
        if (eventManager.timerId != -1 && running)
            SetText(timeLabel, eventManager.GetRemainingTimeText());
        if (eventManager.IsActive() && eventManager.timerId == -1)
        {
            StopTicking();
            ShowFinished(true);
        }
    }

    private void StopTicking()
    {
        if (!m_Ticking)
            return;
        NotificationCenter.Instance.RemoveObserver(TimeHelper.SecondTickNotification, m_OnTick);
        m_Ticking = false;
    }

    // ---- the timed steps ----

    public void ShowStateBubble()
    {
        SetShown(bubble1, true);
        if (bubble1 != null)
            bubble1.Reset();
        bool ended = eventManager == null || eventManager.timerId == -1;
        SetText(bubble1Label, WindowText.Text(ended ? EndedBubbleText : RunningBubbleText));
        WindowSound.Play(ended ? EndedBubbleSound : RunningBubbleSound);
        if (bubble1 != null)
            bubble1.Play(true);
    }

    public void ShowCyclingBubble()
    {
        SetShown(bubble2, true);
        if (bubble2 != null)
            bubble2.Reset();
        SetText(bubble2Label, WindowText.Text(bubbleTexts[bubbleIndex]));
        WindowSound.Play(bubbleSounds[bubbleIndex]);
        bubbleIndex = (bubbleIndex + 1) % bubbleTexts.Length;
        if (bubble2 == null)
            return;
        Transform place = bubble2.transform;
        int right = Random.Range(-BubbleSpread, BubbleSpread);
        int up = Random.Range(-BubbleSpread, BubbleSpread);
        place.localPosition = new Vector3(bubbleHome.x + right, bubbleHome.y + up, place.localPosition.z);
        bubble2.Play(true);
    }

    public void ShowRemainingTime()
    {
        running = true;
        if (eventManager != null)
            SetText(timeLabel, eventManager.GetRemainingTimeText());
    }

    public void EnableLeaveButton()
    {
        SetTint(leaveButton1, true);
    }

    public void PlaySceneStep()
    {
        if (sceneController != null)
            sceneController.PlayThirdStep();
    }

    // 1.5 s after the offer started: the scene goes on, the time shows and
    // the player may leave again.
    public void OnOpeningPlayed()
    {
        PlaySceneStep();
        ShowRemainingTime();
        EnableLeaveButton();
    }

    // ---- the buttons ----

    public void OnLeave(ButtonScript sender, object value, object arg1, object arg2)
    {
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.ChangeScene(CityScene);
    }

    public void OnFirstChoice(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (eventManager != null)
            eventManager.SendRequest(FirstChoice);
    }

    public void OnSecondChoice(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (eventManager != null)
            eventManager.SendRequest(SecondChoice);
    }

    // ---- widget helpers ----

    private static void SetShown(Component widget, bool shown)
    {
        if (widget != null)
            widget.gameObject.SetActive(shown);
    }

    private static void SetText(UITextWidget label, string text)
    {
        if (label != null)
            label.text = text ?? string.Empty;
    }

    private static void Colour(GameObject target)
    {
        UIWidget widget = target != null ? target.GetComponent<UIWidget>() : null;
        if (widget != null)
            widget.color = Color.green;
    }

    private static void SetTint(GameObject button, bool enabled)
    {
        UIButtonTint tint = button != null ? button.GetComponent<UIButtonTint>() : null;
        if (tint != null)
            tint.enabled = enabled;
    }

    // Choice 2 pulses once it may be taken.
    private void SetPulse(bool enabled)
    {
        UIScaleTween pulse = choice2Button != null ? choice2Button.GetComponent<UIScaleTween>() : null;
        if (pulse != null)
            pulse.enabled = enabled;
    }
}
