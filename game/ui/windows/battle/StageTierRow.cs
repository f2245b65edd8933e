using System.Globalization;
using NexilEngine;

// One difficulty tier of the stage detail window: its gold and experience,
// its lock, and the buttons that fight it, sweep it up to ten times, or pay
// to clear the stage's cooldown. A tier is open once the tier below it was
// cleared; the sweep is open on a cleared tier while no cooldown runs.
public class StageTierRow : MonoBehaviour
{
    public const int MaxSweeps = 10;
    public const int ClearCooldownStep = 10;
    public const int SecondTierLockedText = 1000745;
    public const int ThirdTierLockedText = 1000746;
    public const int NoAttemptsText = 30155;
    // Said as the refill window opens for want of stamina.
    public const int ShortOfStaminaText = 30013;
    public const int ClearCooldownText = 30154;
    public const string FightLogText = "Stage fight at tier ";
    public const string SweepLogText = "Stage sweep at tier ";
    public static readonly int[] StorageKinds = { 1, 2, 3, 4, 5 };

    public GameObject fightButton;
    public GameObject sweepButton;
    public UITextWidget sweepCountLabel;
    public GameObject clearCooldownButton;
    public UITextWidget countdownLabel;
    public UITextWidget priceLabel;
    public UITextWidget tierNameLabel;
    public UITextWidget goldLabel;
    public UITextWidget experienceLabel;
    public UISpriteWidget lockSprite;

    public StageDetailWindow window;
    public PVESmallItemData stage;
    public int tier = 1;
    public int sweepCount;
    // The sweep label's own text is a format; kept at the first refresh so
    // that later ones format it again rather than their own output.
    private string m_SweepFormat;

    private FeatureManager468 Campaign
    {
        get { return ManagerRegistry.Instance.GetManager<FeatureManager468>(); }
    }

    private void Start()
    {
        if (window == null)
            window = UIManager.Instance.GetWindow<StageDetailWindow>(StageDetailWindow.WindowType);
        UIManager ui = UIManager.Instance;
        if (fightButton != null)
            ui.AddButtonEvent(fightButton, ButtonEvent.Click, OnFight, null, null);
        if (sweepButton != null)
            ui.AddButtonEvent(sweepButton, ButtonEvent.Click, OnSweep, null, null);
        if (clearCooldownButton != null)
            ui.AddButtonEvent(clearCooldownButton, ButtonEvent.Click, OnClearCooldown, null, null);
    }

    public void SetTier(int n)
    {
        tier = n;
        string text = n.ToString(CultureInfo.InvariantCulture);
        if (fightButton != null)
            UIManager.Instance.SetButtonTag(text, fightButton);
        if (sweepButton != null)
            UIManager.Instance.SetButtonTag(text, sweepButton);
    }

    public void SetRecord(PVESmallItemData record)
    {
        stage = record;
        Refresh();
    }

    private DungeonPrototype Config
    {
        get { return stage != null ? stage.config : null; }
    }

    private long CooldownEnd
    {
        get { return window != null ? window.CooldownEnd : 0L; }
    }

    public void Refresh()
    {
        DungeonPrototype config = Config;
        if (config == null)
            return;
        int cleared = stage.grade;
        sweepCount = stage.remaining > MaxSweeps ? MaxSweeps : stage.remaining < 0 ? 0 : stage.remaining;
        GameUtil.SetActive(sweepButton, false);
        GameUtil.SetActive(clearCooldownButton, false);
        SetSweepEnabled(true);
        if (cleared >= tier)
        {
            if (CooldownEnd == 0L)
            {
                GameUtil.SetActive(sweepButton, true);
            }
            else
            {
                GameUtil.SetActive(clearCooldownButton, true);
                int clears = window != null ? window.ClearsBought : 0;
                WindowText.SetText(priceLabel, WindowText.Number((clears + 1) * ClearCooldownStep));
                WindowText.SetText(countdownLabel, RemainingText());
            }
        }
        if (sweepCountLabel != null)
        {
            if (m_SweepFormat == null)
                m_SweepFormat = sweepCountLabel.text;
            sweepCountLabel.text = WindowText.Format(m_SweepFormat, sweepCount);
        }
        double factor = FightResults.TierFactor(tier);
        WindowText.SetText(goldLabel, WindowText.Number((int)(CampaignRecordTraits.Gold(config) * factor)));
        WindowText.SetText(experienceLabel, WindowText.Number((int)(CampaignRecordTraits.Experience(config) * factor)));
        WindowText.SetText(tierNameLabel, FightTexts.TierName(tier));
        switch (tier)
        {
            case 1:
                if (cleared == 0)
                {
                    GameUtil.SetActive(sweepButton, false);
                    SetLock(0);
                }
                break;
            case 2:
                if (cleared == 0)
                {
                    SetSweepEnabled(false);
                    SetLock(1);
                }
                else if (cleared == 1)
                {
                    SetLock(0);
                }
                break;
            case 3:
                if (cleared <= 1)
                {
                    SetSweepEnabled(false);
                    SetLock(1);
                }
                else if (cleared == 2)
                {
                    SetLock(0);
                }
                break;
        }
        if (sweepCount == 0)
            GameUtil.SetActive(sweepButton, false);
    }

    private void Update()
    {
        if (window != null && window.timerId != -1)
            WindowText.SetText(countdownLabel, RemainingText());
    }

    private string RemainingText()
    {
        return window != null && window.timerId != -1 ? CountDownManager.Instance.GetRemainingText(window.timerId)
                                                      : string.Empty;
    }

    // ---- the checks ----

    // With an attempt left the stamina must cover the fights, else the
    // refusal is said and the refill window offers stamina; with none the
    // reset is offered.
    public bool CheckAttemptsAndStamina(int count)
    {
        DungeonPrototype config = Config;
        if (config == null)
            return false;
        if (stage.remaining > 0)
        {
            float stamina;
            string text = PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FirstStamina);
            if (float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out stamina) &&
                stamina >= (double)count * CampaignRecordTraits.StaminaCost(config))
                return true;
            UIManager.Instance.ShowTip(WindowText.Text(ShortOfStaminaText));
            UIManager.Instance.OpenWindow(false, ItemRefillWindow.WindowType, new object[] { RefillItem.Stamina });
            return false;
        }
        UIManager.Instance.ShowConfirmBox(WindowText.Text(NoAttemptsText), OnResetConfirmed, null);
        return false;
    }

    private void OnResetConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (window != null)
            window.RequestResetAttempts(sender, value, arg1, arg2);
    }

    private bool TierLocked()
    {
        int cleared = stage != null ? stage.grade : 0;
        if (tier == 2 && cleared == 0)
        {
            UIManager.Instance.ShowTip(WindowText.Text(SecondTierLockedText));
            return true;
        }
        if (tier == 3 && cleared <= 1)
        {
            UIManager.Instance.ShowTip(WindowText.Text(ThirdTierLockedText));
            return true;
        }
        return false;
    }

    // The act window remembers where its list stood, to come back to it.
    private void NotifyStageMap()
    {
        FeatureManager468 campaign = Campaign;
        PveActWindow act = UIManager.Instance.GetWindow<PveActWindow>(PveActWindow.WindowType);
        if (act != null && campaign != null && UIManager.Instance.openTypes.Contains(PveActWindow.WindowType))
            act.RememberPosition(campaign.selectedStage);
    }

    // ---- the buttons ----

    public void OnFight(ButtonScript sender, object value, object arg1, object arg2)
    {
        LogUtil.Log(FightLogText + tier.ToString(CultureInfo.InvariantCulture));
        FeatureManager468 campaign = Campaign;
        if (stage == null || campaign == null || TierLocked() || !CheckAttemptsAndStamina(1) ||
            GoodsHelper.CheckStorageFull(this, StorageKinds))
            return;
        NotifyStageMap();
        campaign.selectedGrade = tier;
        StageWindowHooks.GoToScene(stage.id);
    }

    public void OnSweep(ButtonScript sender, object value, object arg1, object arg2)
    {
        LogUtil.Log(SweepLogText + tier.ToString(CultureInfo.InvariantCulture));
        FeatureManager468 campaign = Campaign;
        if (stage == null || campaign == null || !LevelGate.Instance.CheckLevelAndVip1() ||
            !CheckAttemptsAndStamina(sweepCount) || GoodsHelper.CheckStorageFull(this, StorageKinds))
            return;
        NotifyStageMap();
        campaign.selectedGrade = tier;
        campaign.RequestSweep(sweepCount);
        UIManager.Instance.CloseWindows(new EnumUIType[] { StageDetailWindow.WindowType });
    }

    public void OnClearCooldown(ButtonScript sender, object value, object arg1, object arg2)
    {
        int clears = window != null ? window.ClearsBought : 0;
        int price = clears * ClearCooldownStep + ClearCooldownStep;
        UIManager.Instance.ShowConfirmBox(WindowText.FormatText(ClearCooldownText, price), OnClearConfirmed, null);
    }

    private void OnClearConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (window != null)
            window.RequestClearCooldown(sender, value, arg1, arg2);
    }

    // ---- widgets ----

    private void SetSweepEnabled(bool enabled)
    {
        UIButtonTint tint = sweepButton != null ? sweepButton.GetComponent<UIButtonTint>() : null;
        if (tint != null)
            tint.isEnabled = enabled;
    }

    private void SetLock(int entry)
    {
        string[] names = TextConst.lockSprites;
        if (names != null && entry < names.Length)
            AtlasHelper.SetSprite(lockSprite, names[entry]);
    }
}
