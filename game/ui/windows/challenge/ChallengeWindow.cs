using NexilEngine;

// The tower challenge (type 55): the current floor with its model, clear
// condition, rewards and runs left; resets, the automatic run over the floors
// already beaten, the purchase of the floors to the next reward tier, the
// reward tiers, the timed goods, and the start of a run. Its state is the
// challenge manager's (FeatureManager534); prices come from FeatureManager536.
// The window keeps its own layout (it is not fitted to the screen).
public class ChallengeWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window55;
    public const EnumUIType TierWindow = EnumUIType.Window56;
    public const EnumUIType GoodsWindow = EnumUIType.Window141;
    public const EnumUIType RewardPreviewWindow = EnumUIType.Window116;
    public const int ResetPriceId = 103980;
    public const int LastFloorText = 30059;
    public const int FreeResetText = 30158;
    public const int NoResetLeftText = 30058;
    public const int PaidResetText = 30159;
    public const int CannotAutoRunText = 30160;
    public const int ClaimTierText = 30161;
    // The captions beside the window's numbers.
    public const int RunsCaptionText = 233001;
    public const int PowerCaptionText = 233002;
    public const int EnemiesCaptionText = 233003;
    public const int FreeResetsCaptionText = 233004;
    public const int ResetPriceCaptionText = 233005;
    public const int FloorsToClearCaptionText = 233006;
    public const int OwnPowerCaptionText = 233007;
    public const int GoldCaptionText = 233008;
    public const int GemsCaptionText = 233009;
    public const int ShowSound = 1031204;
    public const int HideSound = 103185;
    public const string NoTierText = "-";
    public const string RunStarterPath = "UI/Challenge/RunStarter";
    public static readonly Vector3 ModelAngles = new Vector3(0f, 180f, 0f);
    public const int ModelLayer = 8;
    public const string MissingModelText = "A floor's model is not among the resources: ";

    public GameObject rewardListButton;
    public GameObject rewardInfoButton;
    public UITextWidget rewardInfoLabel;
    public GameObject startButton;
    public GameObject resetButton;
    public GameObject autoButton;
    public GameObject allTiersMark;
    public GameObject stopAutoButton;
    public GameObject shopButton;
    public GameObject buyButton;
    public UITextWidget stageNameLabel;
    public UITextWidget stageValueLabel;
    public UITextWidget runsLabel;
    public UITextWidget stageValue2Label;
    public UITextWidget stageValue3Label;
    public UITextWidget attributeLabel1;
    public UITextWidget attributeLabel2;
    public UITextWidget attributeLabel3;
    public UITextWidget autoStatusLabel;
    public UITextWidget priceLabel;
    public UITextWidget pendingLabel;
    public UITextWidget nextRewardLabel;
    public GameObject modelAnchor;
    public GameObject model;
    public GameObject modelParent;
    public ChallengeModelController modelController;
    public FeatureManager534 stageManager;
    public TowerPrototype stageRecord;
    public FeatureManager536 priceManager;
    // Shown while a run starter plays its opening.
    public GameObject runMarker;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        ButtonEvent.OnClick(rewardListButton, OnRewardList);
        ButtonEvent.OnClick(startButton, OnStart);
        ButtonEvent.OnClick(resetButton, OnReset);
        ButtonEvent.OnClick(autoButton, OnAuto);
        ButtonEvent.OnClick(stopAutoButton, OnStopAuto);
        ButtonEvent.OnClick(shopButton, OnShop);
        ButtonEvent.OnClick(rewardInfoButton, OnRewardInfo);
        ButtonEvent.OnClick(buyButton, OnBuy);
        RefreshAttributes();
        stageManager = ManagerRegistry.Instance.GetManager<FeatureManager534>();
        priceManager = ManagerRegistry.Instance.GetManager<FeatureManager536>();
        GameUtil.SetActive(stopAutoButton, false);
        GameUtil.SetActive(autoButton, true);
        GameUtil.SetActive(shopButton, false);
        GameUtil.SetActive(rewardInfoButton, false);
        if (rewardInfoLabel != null)
            GameUtil.SetActive(rewardInfoLabel.gameObject, false);
        GameUtil.SetActive(runMarker, false);
        if (stageManager != null && stageManager.state != null)
            Refresh();
        else if (stageManager != null)
            stageManager.RequestState(true);
        m_Observers.Add(FeatureManager534.StateChangedNotification, OnStateChanged);
        m_Observers.Add(FeatureManager534.SequenceEnded, OnAutoRunStopped);
        m_Observers.Add(TimeHelper.SecondTickNotification, OnAutoRunProgress);
        m_Observers.Add(FeatureManager534.RewardRefresh, OnBattleResult);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // The window keeps the prefab's layout and size: no pop.
    public override void AdaptScreen()
    {
    }

    protected override void OnAfterShow()
    {
        WindowSound.Play(ShowSound);
    }

    protected override void OnAfterHide()
    {
        WindowSound.Play(HideSound);
    }

    // What another window asks for when it closes over this one.
    public void Refresh(int reason)
    {
        Refresh();
    }

    public void Refresh()
    {
        FeatureManager534State state = stageManager != null ? stageManager.state : null;
        stageRecord = stageManager != null ? stageManager.stage : null;
        if (stageRecord != null)
        {
            WindowText.SetText(stageNameLabel, stageRecord.Name);
            WindowText.SetText(stageValue2Label, WindowText.Number(TimedStageTraits.FirstValue(stageRecord)));
            WindowText.SetText(stageValue3Label, WindowText.Number(TimedStageTraits.SecondValue(stageRecord)));
        }
        WindowText.SetText(stageValueLabel, stageManager != null ? stageManager.GetStageValueText() : string.Empty);
        if (state != null)
        {
            WindowText.SetText(runsLabel, WindowText.Number(state.RemainingRuns));
            WindowText.SetText(pendingLabel, WindowText.Number(state.PendingResets));
        }
        RebuildModel();
        bool hasRewards = stageRecord != null && stageRecord.RewardGoods.Count > 0;
        GameUtil.SetActive(rewardInfoButton, hasRewards);
        if (hasRewards && rewardInfoLabel != null)
        {
            GameUtil.SetActive(rewardInfoLabel.gameObject, true);
            rewardInfoLabel.text = stageRecord.Name ?? string.Empty;
        }
        if (state != null)
            ShowAutoRun(state.AutoRunning, state.BestLevelId >= 1);
        RefreshPrice(state);
        RefreshAttributes();
        GameUtil.SetActive(shopButton, stageManager != null && stageManager.HasTimedGoods());
        RefreshNextTier(state);
    }

    // The free resets first; without one the next reset's price shows.
    private void RefreshPrice(FeatureManager534State state)
    {
        GameObject group = priceLabel != null && priceLabel.transform.parent != null
            ? priceLabel.transform.parent.gameObject
            : null;
        if (state == null)
            return;
        if (state.PendingResets > 0)
        {
            GameUtil.SetActive(group, false);
            return;
        }
        GameUtil.SetActive(group, true);
        int price = priceManager != null ? priceManager.GetPrice(ResetPriceId, state.ResetsUsed + 1) : 0;
        WindowText.SetText(priceLabel, WindowText.Number(price));
    }

    // The floors from the current one to the tier record of the best floor.
    // A tier record whose number text holds no number counts as none.
    private void RefreshNextTier(FeatureManager534State state)
    {
        TowerPrototype tier = null;
        if (state != null)
            tier = FeatureManager534.FindFloor(state.BestLevelId);
        int tierNumber;
        if (tier == null || !FeatureManager534.TryReadNumberText(TimedStageTraits.NumberText(tier), out tierNumber))
        {
            WindowText.SetText(nextRewardLabel, NoTierText);
            GameUtil.SetActive(buyButton, false);
            GameUtil.SetActive(allTiersMark, true);
            return;
        }
        int left = tierNumber - stageManager.GetStageNumber() + 1;
        WindowText.SetText(nextRewardLabel, WindowText.Number(left));
        GameUtil.SetActive(buyButton, left != 0);
        GameUtil.SetActive(allTiersMark, left == 0);
    }

    private void RefreshAttributes()
    {
        PlayerAttributeStore store = PlayerAttributeStore.Instance;
        WindowText.SetText(attributeLabel1, store.GetValue(PlayerAttributeStore.FightValue));
        WindowText.SetText(attributeLabel2, store.GetValue(PlayerAttributeStore.Coins));
        WindowText.SetText(attributeLabel3, store.GetValue(PlayerAttributeStore.Premium));
    }

    // Running: only the stop button. Otherwise the automatic-run button,
    // once a floor has been beaten.
    private void ShowAutoRun(bool running, bool anyFloorBeaten)
    {
        GameUtil.SetActive(stopAutoButton, running);
        GameUtil.SetActive(autoButton, !running && anyFloorBeaten);
    }

    // ---- The model.

    public void RebuildModel()
    {
        if (model != null)
            Destroy(model);
        model = null;
        if (modelController != null)
            modelController.model = null;
        string path = stageRecord != null ? TimedStageTraits.ModelPath(stageRecord) : null;
        if (string.IsNullOrEmpty(path) || modelParent == null)
            return;
        if (!(ResourceLoader.Instance.Load(path) is GameObject))
        {
            LogUtil.LogWarning(MissingModelText + path);
            return;
        }
        // On the window models' layer, at the floor's own display scale.
        model = GameUtil.AddChild(ModelLayer, modelParent, path, stageRecord.DisplayScale, false);
        Transform placed = model.transform;
        placed.localPosition = modelAnchor != null ? modelAnchor.transform.localPosition : Vector3.zero;
        placed.localRotation = Quaternion.Euler(ModelAngles);
        if (modelController != null)
            modelController.model = model;
    }

    public void SetModelActive(bool active)
    {
        if (model != null)
            model.SetActive(active);
    }

    private bool Busy
    {
        get { return modelController != null && modelController.busy; }
    }

    // ---- The notifications.

    public void OnStateChanged(Notification notification)
    {
        Refresh();
    }

    public void OnAutoRunStopped(Notification notification)
    {
        GameUtil.SetActive(autoButton, true);
        GameUtil.SetActive(stopAutoButton, false);
        WindowText.SetText(autoStatusLabel, string.Empty);
    }

    public void OnAutoRunProgress(Notification notification)
    {
        if (stageManager != null && stageManager.state != null && stageManager.state.AutoRunning)
            WindowText.SetText(autoStatusLabel, stageManager.GetProgressText());
    }

    // The manager has read the battle's answer itself.
    public void OnBattleResult(Notification notification)
    {
        SetModelActive(false);
    }

    // ---- The buttons.

    public void OnRewardList(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, TierWindow, new object[] { model });
        SetModelActive(false);
    }

    public void OnShop(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, GoodsWindow, new object[] { model });
    }

    public void OnRewardInfo(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (stageRecord != null)
            UIManager.Instance.OpenWindow(false, RewardPreviewWindow, new object[] { stageRecord.RewardGoods, false });
    }

    // A run starts behind its starter's checks and opening.
    public void OnStart(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (Busy || rootWidget == null)
            return;
        GameObject prefab = ResourceLoader.Instance.Load(RunStarterPath) as GameObject;
        if (prefab != null)
            UITools.AddChild(rootWidget.gameObject, prefab);
    }

    public void OnReset(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager534State state = stageManager != null ? stageManager.state : null;
        if (Busy || state == null)
            return;
        UIManager ui = UIManager.Instance;
        if (state.CurrentStageId == FeatureManager534.NoResetLevelId)
            ui.ShowTip(WindowText.Text(LastFloorText));
        else if (state.PendingResets > 0)
            ui.ShowConfirmBox(WindowText.Text(FreeResetText), OnResetConfirmed, null);
        else if (state.ResetsUsed >= state.ResetLimit)
            ui.ShowTip(WindowText.Text(NoResetLeftText));
        else
            ui.ShowConfirmBox(WindowText.FormatText(PaidResetText, priceLabel != null ? priceLabel.text : string.Empty),
                              OnResetConfirmed, null);
    }

    public void OnResetConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (stageManager != null)
            stageManager.Reset();
    }

    public void OnAuto(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager534State state = stageManager != null ? stageManager.state : null;
        if (Busy || state == null)
            return;
        if (state.BestLevelId > 0 && state.CurrentStageId <= state.BestLevelId)
        {
            stageManager.StartAutoRun();
            GameUtil.SetActive(autoButton, false);
            GameUtil.SetActive(stopAutoButton, true);
        }
        else
        {
            UIManager.Instance.ShowMessageBox(WindowText.Text(CannotAutoRunText));
        }
    }

    public void OnStopAuto(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (stageManager == null || stageManager.state == null || !stageManager.state.AutoRunning)
            return;
        stageManager.StopAutoRun();
        GameUtil.SetActive(autoButton, true);
        GameUtil.SetActive(stopAutoButton, false);
    }

    public void OnBuy(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (Busy)
            return;
        UIManager.Instance.ShowConfirmBox(
            WindowText.FormatText(ClaimTierText, nextRewardLabel != null ? nextRewardLabel.text : string.Empty),
            OnBuyConfirmed, null);
    }

    public void OnBuyConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (stageManager != null && stageManager.state != null)
            stageManager.ClaimTier();
    }

    // ---- Helpers.
}
