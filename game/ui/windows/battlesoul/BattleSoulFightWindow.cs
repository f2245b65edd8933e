using System.Collections.Generic;
using NexilEngine;

// The running battle soul event (type 122): the player's progress against
// the event level's target, three waits (the third timer, the boost's and
// the fight's), the boosts, the speed-up and the fight, by hand or
// automatic. The status is polled every three seconds while the window shows.
// The status record's nine values are, in their order: count A, value B,
// the boost count, the progress, the boost's end, the speed-ups bought,
// value E, the fight's end and the third timer's end.
public class BattleSoulFightWindow : BattleSoulEventWindow
{
    public const EnumUIType WindowType = EnumUIType.Window122;
    public const EnumUIType HubWindow = EnumUIType.Window44;
    public const EnumUIType RewardWindow = EnumUIType.Window128;
    public const int BattleScene = 10;
    public const int ShowSound = 31;
    public const int HideSound = 17;
    public const int NoTimer = -1;
    public const string Separator = "/";
    public const string NoCostText = "10";
    public const float PollSeconds = 3f;
    // The third timer's text leaves out its hours.
    public const int TimerAHiddenCharacters = 3;
    public const int NotReadyText = 30077;
    public const int BoostWaitText = 30078;
    public const int AutoLevelText = 30079;
    public const int NoCoinsText = 20004;
    public const long CoinBoostPrice = 1000L;
    public const int PremiumBoostPrice = 20;
    public const int AutoVipLevel = 3;
    public const int TimerA = 0;
    public const int BoostTimer = 1;
    public const int FightTimer = 2;

    public GameObject rankingButton;
    public GameObject shortcutButton;
    public GameObject speedUpButton;
    public GameObject fightButton;
    public GameObject coinBoostButton;
    public GameObject premiumBoostButton;
    public GameObject autoButton;
    // The way to the player's battle souls, among the event's menu buttons.
    public GameObject bagButton;
    public UITextWidget progressLabel;
    public UITextWidget timerALabel;
    public UITextWidget boostTimerLabel;
    public UITextWidget countALabel;
    public UITextWidget boostPercentLabel;
    public UITextWidget levelLabel;
    public UITextWidget valueELabel;
    public UITextWidget valueBLabel;
    public GameObject autoOffIndicator;
    public GameObject autoOnIndicator;
    public GameObject readyMarker;
    public UITextWidget fightTimerLabel;
    public UITextWidget fightValueLabel;
    public UITextWidget coinsLabel;
    public UITextWidget premiumLabel;
    public UITextWidget speedUpCostLabel;
    public UISliderControl progressSlider;
    public ChallengeEventManager manager;
    public FeatureManager489 rankList;
    public int[] timerIds = { NoTimer, NoTimer, NoTimer };
    public long[] timerEnds = new long[3];
    public bool ready = true;
    public bool boostReady = true;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        manager = ManagerRegistry.Instance.GetManager<ChallengeEventManager>();
        rankList = ManagerRegistry.Instance.GetManager<FeatureManager489>();
        NotificationCenter.Instance.AddObserver(FeatureManager489.Ranking4Request, OnRankingAnswer);
        ButtonEvent.OnClick(rankingButton, OnRanking);
        ButtonEvent.OnClick(shortcutButton, OnShortcut);
        ButtonEvent.OnClick(speedUpButton, OnSpeedUp);
        ButtonEvent.OnClick(fightButton, OnFight);
        ButtonEvent.OnClick(coinBoostButton, OnCoinBoost);
        ButtonEvent.OnClick(premiumBoostButton, OnPremiumBoost);
        ButtonEvent.OnClick(autoButton, OnAuto);
        ButtonEvent.OnClick(bagButton, OnBag);
        ShowResources();
        ShowAuto();
        NotificationCenter.Instance.AddObserver(ChallengeEventManager.StateChangedNotification, OnStateChanged);
        if (manager != null && manager.state != null)
        {
            Refresh();
        }
        else
        {
            WindowText.SetText(countALabel, string.Empty);
            WindowText.SetText(boostPercentLabel, string.Empty);
            WindowText.SetText(valueELabel, string.Empty);
            WindowText.SetText(valueBLabel, string.Empty);
            WindowText.SetText(levelLabel, WindowText.Number(manager != null ? manager.infoValue : 0));
            SetReady(true);
            SetBoostReady(true);
            WindowText.SetText(speedUpCostLabel, NoCostText);
        }
        InvokeRepeating(nameof(PollStatus), 0f, PollSeconds);
        WindowSound.Play(ShowSound);
        base.Show();
        // After this window's own showing, so that the result stands over it.
        if (manager != null && manager.resultFlag)
            UIManager.Instance.OpenWindow(false, RewardWindow, new object[0]);
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(FeatureManager489.Ranking4Request, OnRankingAnswer);
        NotificationCenter.Instance.RemoveObserver(ChallengeEventManager.StateChangedNotification, OnStateChanged);
        CancelInvoke(nameof(PollStatus));
        WindowSound.Play(HideSound);
        base.Hide();
    }

    // A window destroyed without being hidden leaves no observer and no timer behind.
    protected override void OnDestroy()
    {
        NotificationCenter.Instance.RemoveObserver(FeatureManager489.Ranking4Request, OnRankingAnswer);
        NotificationCenter.Instance.RemoveObserver(ChallengeEventManager.StateChangedNotification, OnStateChanged);
        for (int i = 0; i < timerIds.Length; i++)
            StopTimer(i);
        base.OnDestroy();
    }

    public void OnStateChanged(Notification notification)
    {
        Refresh();
    }

    public void Refresh()
    {
        if (manager == null || manager.state == null)
            return;
        ChallengeEventState state = manager.state;
        long target = Target(manager.infoValue);
        WindowText.SetText(progressLabel, WindowText.Number(state.long2) + Separator + WindowText.Number(target));
        if (progressSlider != null)
            progressSlider.sliderValue = target > 0 ? (float)((double)state.long2 / target) : 0f;
        long now = TimeHelper.Instance.ServerTimeMs;
        StartWait(TimerA, state.long5, now);
        StartWait(BoostTimer, state.long3, now);
        StartWait(FightTimer, state.long4, now);
        WindowText.SetText(countALabel, WindowText.Number(state.int1));
        WindowText.SetText(boostPercentLabel, WindowText.Number(manager.scaledInt2));
        WindowText.SetText(levelLabel, WindowText.Number(manager.infoValue));
        WindowText.SetText(valueELabel, WindowText.Number(state.int4));
        WindowText.SetText(valueBLabel, WindowText.Number(state.long1));
        WindowText.SetText(speedUpCostLabel, WindowText.Number(SpeedUpCost(state.int3)));
        if (manager.autoMode && ready && manager.challengeAnswered)
            StartAutoFight();
        ShowResources();
    }

    public static long SpeedUpCost(int speedUps)
    {
        return 10L * speedUps + 10L;
    }

    // A wait still running gets a countdown of its own (the one it had
    // before is dropped); a past one is over.
    private void StartWait(int timer, long end, long now)
    {
        StopTimer(timer);
        timerEnds[timer] = end;
        bool running = end > now;
        if (running)
            timerIds[timer] = CountDownManager.Instance.StartTimer(1, end - now, null, 0);
        if (timer == BoostTimer)
            SetBoostReady(!running);
        else if (timer == FightTimer)
            SetReady(!running);
    }

    private void StopTimer(int timer)
    {
        if (timerIds[timer] != NoTimer && CountDownManager.Instance != null)
            CountDownManager.Instance.RemoveTimer(timerIds[timer]);
        timerIds[timer] = NoTimer;
    }

    public override void OnUpdate(float deltaTime)
    {
        long now = TimeHelper.Instance.ServerTimeMs;
        for (int timer = 0; timer < timerIds.Length; timer++)
        {
            if (timerIds[timer] == NoTimer)
                continue;
            if (timerEnds[timer] <= now)
            {
                StopTimer(timer);
                if (timer == BoostTimer)
                    SetBoostReady(true);
                else if (timer == FightTimer)
                    SetReady(true);
                continue;
            }
            string remaining = CountDownManager.Instance.GetRemainingText(timerIds[timer]) ?? string.Empty;
            if (timer == TimerA)
                WindowText.SetText(timerALabel, remaining.Length > TimerAHiddenCharacters
                                                    ? remaining.Substring(TimerAHiddenCharacters) : string.Empty);
            else
                WindowText.SetText(timer == BoostTimer ? boostTimerLabel : fightTimerLabel, remaining);
        }
        if (manager != null && manager.autoMode && ready)
            StartAutoFight();
    }

    // The fight runs unseen in a scene of its own, which reports its damage
    // to the event; the scene the game shows stays the current one. The
    // window is not ready from before the fight, so a fight that fails is
    // not started again every frame.
    public void StartAutoFight()
    {
        SetReady(false);
        IGameHost main = GameHost.Current;
        BattleSoulBattleScene scene = new BattleSoulBattleScene();
        BaseScene previous = main != null ? main.SceneObject : null;
        if (main != null)
            main.SceneObject = scene;
        try
        {
            scene.SimulateOnly();
        }
        finally
        {
            if (main != null)
                main.SceneObject = previous;
        }
    }

    public void SetReady(bool flag)
    {
        ready = flag;
        GameUtil.SetActive(readyMarker, flag);
        GameUtil.SetActive(fightTimerLabel != null ? fightTimerLabel.gameObject : null, !flag);
        UIButtonTint tint = speedUpButton != null ? speedUpButton.GetComponent<UIButtonTint>() : null;
        if (tint != null)
            tint.isEnabled = !flag;
    }

    public void SetBoostReady(bool flag)
    {
        boostReady = flag;
        GameUtil.SetActive(boostTimerLabel != null ? boostTimerLabel.gameObject : null, !flag);
    }

    private void ShowResources()
    {
        WindowText.SetText(fightValueLabel, WindowText.Attribute(PlayerAttributeStore.FightValue));
        WindowText.SetText(coinsLabel, WindowText.Attribute(PlayerAttributeStore.Coins));
        WindowText.SetText(premiumLabel, WindowText.Attribute(PlayerAttributeStore.Premium));
    }

    private void ShowAuto()
    {
        bool on = manager != null && manager.autoMode;
        GameUtil.SetActive(autoOnIndicator, on);
        GameUtil.SetActive(autoOffIndicator, !on);
    }

    private static long AttributeLong(int attribute)
    {
        long value;
        return WindowText.TryLong(PlayerAttributeStore.Instance.GetValue(attribute), out value) ? value : 0L;
    }

    public void PollStatus()
    {
        if (manager != null)
            manager.RequestEntries();
    }

    public void OnSpeedUp(ButtonScript sender, object value, object arg1, object arg2)
    {
        long cost;
        if (!WindowText.TryLong(speedUpCostLabel != null ? speedUpCostLabel.text : null, out cost))
            cost = 0L;
        if (AttributeLong(PlayerAttributeStore.Premium) < cost)
            FeatureManager491.ShowRechargeConfirmation();
        else if (manager != null)
            manager.RequestStateUpdate();
    }

    public void OnFight(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!ready)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NotReadyText));
            return;
        }
        SetReady(false);
        if (GameHost.Current != null)
            GameHost.Current.ChangeScene(BattleScene);
    }

    public void OnCoinBoost(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (AttributeLong(PlayerAttributeStore.Coins) < CoinBoostPrice)
            UIManager.Instance.ShowTip(WindowText.Text(NoCoinsText));
        else if (!boostReady)
            UIManager.Instance.ShowTip(WindowText.Text(BoostWaitText));
        else if (manager != null)
            manager.RequestAction(0);
    }

    public void OnPremiumBoost(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (AttributeLong(PlayerAttributeStore.Premium) < PremiumBoostPrice)
            FeatureManager491.ShowRechargeConfirmation();
        else if (manager != null)
            manager.RequestAction(1);
    }

    public void OnAuto(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager536 vip = ManagerRegistry.Instance.GetManager<FeatureManager536>();
        if (manager == null)
            return;
        if (vip == null || vip.GetValue1000127() < AutoVipLevel)
        {
            UIManager.Instance.ShowTip(WindowText.Text(AutoLevelText));
            return;
        }
        manager.autoMode = !manager.autoMode;
        ShowAuto();
        if (manager.autoMode && ready)
            StartAutoFight();
    }

    // The event's ranking: the rank list's fourth list, whose answer opens
    // the ranking window on it.
    public void OnRanking(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (rankList != null)
            rankList.RequestRanking4();
    }

    public void OnRankingAnswer(Notification answer)
    {
        if (rankList != null)
            rankList.ApplyRanking4(answer != null ? answer.Data as Dictionary<string, object> : null);
    }

    public void OnBag(ButtonScript sender, object value, object arg1, object arg2)
    {
        BattleSoulBagWindow.OpenFromMenu();
    }

    public void OnShortcut(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, HubWindow, new object[0]);
    }
}
