using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The battle victory window (type 26): what a won fight earned. The stage's
// name, the tier fought as stars with its sprite (act stages only), the gold
// and experience, the lead hero's experience bar and level and the reward
// goods; the numbers roll up, and a levelled-up lead hero then gets the
// level-up window. Continue leads on to the level-up window, the extra
// rewards or back to the city.
public class BattleVictoryWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window26;
    public const EnumUIType ExtraRewardWindow = EnumUIType.Window151;
    public const int ShowEffect = 10944;
    public const int ShownSound = 103191;
    public const int VictorySound = 1031368;
    public const string ResultLogText = "Victory at stage ";
    public const int HeroExperiencePerLevel = 10;
    public const float RollSeconds = 1.0f;
    public const float RollDelay = 0.6f;
    public const float FirstRewardX = -60f;
    public const float RewardStep = 60f;
    public const int RewardColumns = 3;

    public GameObject shareButton;
    public GameObject continueButton;
    public UITextWidget stageNameLabel;
    public UITextWidget goldLabel;
    public UITextWidget experienceLabel;
    public UITextWidget thirdValueLabel;
    public UITextWidget levelLabel;
    public UISliderControl experienceBar;
    public UITextWidget attributeLabel;
    public GameObject[] stars = new GameObject[0];
    public GameObject[] starFrames = new GameObject[0];
    public Component rewardParent;
    public GameObject barFill;
    public NumberRollView resultCounter;
    public UISpriteWidget tierSprite;
    public GameObject rewardSlotPrefab;

    public Vector3 starRowPosition = Vector3.zero;
    public int stageKind = FightResults.ActKind;
    public int effectHandle;
    public Vector3 barFillScale = Vector3.one;
    public bool hidden;

    private HeroManager m_Heroes;
    private FeatureManager468 m_Campaign;
    private FoughtStages m_Fought;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        if (barFill != null)
            barFillScale = barFill.transform.localScale;
        m_Heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        m_Fought = new FoughtStages(m_Campaign);
        rewardSlotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        UIManager ui = UIManager.Instance;
        if (shareButton != null)
            ui.AddButtonEvent(shareButton, ButtonEvent.Click, OnShare, null, null);
        if (continueButton != null)
            ui.AddButtonEvent(continueButton, ButtonEvent.Click, OnContinue, null, null);
        effectHandle = EffectManager.Instance.PlayEffect(ShowEffect, null);
        Transform starRow = StarRow();
        if (starRow != null)
            starRowPosition = starRow.localPosition;
        base.Show();
    }

    public override void SetShown(object data)
    {
        stageKind = FightResults.ReadKind(data, stageKind);
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        FillResult();
        FillRewards();
    }

    protected override void OnAfterShow()
    {
        FrameworkHooks.PlaySound(ShownSound);
    }

    // The window closes through Hide; the effect stops with it.
    public override void Hide()
    {
        hidden = true;
        StopEffect();
        base.Hide();
    }

    public override void SetHidden()
    {
        StopEffect();
        base.SetHidden();
    }

    public virtual void PlayVictorySound()
    {
        FrameworkHooks.PlaySound(VictorySound);
    }

    private void StopEffect()
    {
        EffectManager.Instance.StopEffect(effectHandle);
        effectHandle = 0;
    }

    private int ChosenTier
    {
        get { return m_Campaign != null ? m_Campaign.selectedGrade : 0; }
    }

    private bool LevelledUp
    {
        get { return m_Heroes != null && m_Heroes.levelUpFlag; }
    }

    private Transform StarRow()
    {
        return stars.Length > 0 && stars[0] != null ? stars[0].transform.parent : null;
    }

    // ---- the result ----

    public void FillResult()
    {
        DungeonPrototype stage = m_Fought.ActConfig;
        LogUtil.Log(ResultLogText + (m_Fought.act != null ? m_Fought.act.id : 0).ToString(CultureInfo.InvariantCulture));
        if (ServerConfig.Instance.IsPlatformFive())
            GameUtil.SetActive(shareButton, false);
        int tiers = stage != null ? CampaignRecordTraits.StarMaximum(stage) : stars.Length;
        for (int i = tiers; i < stars.Length; i++)
        {
            GameUtil.SetActive(stars[i], false);
            if (i < starFrames.Length)
                GameUtil.SetActive(starFrames[i], false);
        }
        int gold = 0, experience = 0;
        if (stageKind == FightResults.ActKind)
        {
            int tier = ChosenTier;
            LayoutStars(tier < 0 ? 0 : tier < tiers ? tier : tiers);
            WindowText.SetText(stageNameLabel, m_Fought.Name(stageKind));
            double factor = FightResults.TierFactor(tier);
            if (stage != null)
            {
                gold = (int)(CampaignRecordTraits.Gold(stage) * factor);
                experience = (int)(CampaignRecordTraits.Experience(stage) * factor);
            }
            string[] sprites = TextConst.tierSprites;
            bool tierShown = factor != 0.0 && sprites != null && tier - 1 < sprites.Length;
            if (tierShown)
                AtlasHelper.SetSprite(tierSprite, sprites[tier - 1]);
            // A tier that pays nothing has no sprite to show.
            GameUtil.SetActive(tierSprite != null ? tierSprite.gameObject : null, tierShown);
        }
        else if (stageKind == FightResults.EliteKind)
        {
            HideStarsAndTier();
            DungeonElitePrototype elite = m_Fought.EliteConfig;
            WindowText.SetText(stageNameLabel, m_Fought.Name(stageKind));
            if (elite != null)
            {
                gold = CampaignRecordTraits.Gold(elite);
                experience = CampaignRecordTraits.Experience(elite);
            }
        }
        else if (stageKind == FightResults.SpecialKind)
        {
            HideStarsAndTier();
            WindowText.SetText(stageNameLabel, m_Fought.Name(stageKind));
        }
        WindowText.SetText(goldLabel, FightResults.PendingText);
        WindowText.SetText(experienceLabel, FightResults.PendingText);
        WindowText.SetText(thirdValueLabel, FightResults.PendingText);
        int level = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), 0);
        WindowText.SetText(attributeLabel, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FightValue));
        bool up = LevelledUp;
        int heroExperience = (up ? level - 1 : level) * HeroExperiencePerLevel * FeatureManager483.Current;
        int shownLevel = up ? level - 1 : level;
        WindowText.SetText(levelLabel, WindowText.Number(shownLevel));
        if (stageKind == FightResults.ActKind)
            StartRoll(gold, experience, heroExperience, shownLevel, level, up);
        else
            ShowAtOnce(gold, experience, level);
    }

    private void HideStarsAndTier()
    {
        GameUtil.SetActive(tierSprite != null ? tierSprite.gameObject : null, false);
        foreach (GameObject star in stars)
            GameUtil.SetActive(star, false);
        // Their dark frames too: three unlit stars would read as a fight
        // won with none, where these fights have no tiers.
        foreach (GameObject frame in starFrames)
            GameUtil.SetActive(frame, false);
    }

    // The bar where the lead hero stood before the fight, its fill where he
    // stands now; then the roll.
    private void StartRoll(int gold, int experience, int heroExperience, int shownLevel, int level, bool up)
    {
        float exp, start, end;
        LeadHeroValues(out exp, out start, out end);
        float bar, fill;
        if (up)
        {
            float upper = HeroItemData.PlayerLevelThreshold(level);
            float lower = level > 2 ? HeroItemData.PlayerLevelThreshold(level - 1) : 0f;
            bar = FightResults.Ratio(exp - heroExperience - lower, upper - lower);
            fill = 1f;
        }
        else
        {
            bar = FightResults.Ratio(exp - start - heroExperience, end - start);
            fill = FightResults.Fill(FightResults.Ratio(exp - start, end - start));
        }
        SetBar(bar);
        if (barFill != null)
        {
            barFill.SetActive(true);
            barFill.transform.localScale = new Vector3(barFillScale.x * fill, barFillScale.y, barFillScale.z);
        }
        if (resultCounter != null)
            resultCounter.Play(gold, experience, heroExperience, shownLevel, fill, RollSeconds, RollDelay,
                               OnCounterFinished);
    }

    private void ShowAtOnce(int gold, int experience, int level)
    {
        float exp, start, end;
        LeadHeroValues(out exp, out start, out end);
        SetBar(FightResults.Ratio(exp - start, end - start));
        GameUtil.SetActive(barFill, false);
        WindowText.SetText(goldLabel, WindowText.Number(gold));
        WindowText.SetText(experienceLabel, WindowText.Number(experience));
        WindowText.SetText(thirdValueLabel, FightResults.PendingText);
        WindowText.SetText(levelLabel, WindowText.Number(level));
    }

    // The lead hero's experience and its level's start and end; all 0
    // without one, or while the player's level (which a lead hero's values
    // read) does not read as a number.
    private void LeadHeroValues(out float exp, out float start, out float end)
    {
        int level;
        HeroItemData lead = m_Heroes != null &&
                            WindowText.TryInt(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), out level)
                                ? m_Heroes.GetLeadHero() : null;
        exp = lead != null ? lead.GetExpValue() : 0f;
        start = lead != null ? lead.GetPreviousLevelValue() : 0f;
        end = lead != null ? lead.GetLevelValue() : 0f;
    }

    private void SetBar(float value)
    {
        if (experienceBar != null)
            experienceBar.sliderValue = value;
    }

    // The lit stars below n, centred: the row moves right by half a star's
    // width for every star left unlit.
    public void LayoutStars(int n)
    {
        Transform row = StarRow();
        if (row != null)
            row.localPosition = starRowPosition;
        for (int i = 0; i < stars.Length; i++)
            GameUtil.SetActive(stars[i], i < n);
        if (row != null && stars.Length > 0)
        {
            Vector3 at = row.localPosition;
            at.x += (stars.Length - n) * 0.5f * stars[0].transform.localScale.x;
            row.localPosition = at;
        }
    }

    // Rows of three slots, 60 apart, from the top of the reward list.
    public void FillRewards()
    {
        float top = RewardSlots.Top(rewardParent, rewardSlotPrefab);
        List<GoodsBean> rewards = FightResults.Rewards(m_Campaign, stageKind);
        for (int n = 0; n < rewards.Count; n++)
            RewardSlots.Add(rewardParent, rewardSlotPrefab, rewards[n], ItemSlotView.ThirdCount, false,
                            RewardSlots.GridPosition(n, FirstRewardX, top, RewardColumns, RewardStep, RewardStep));
    }

    // The roll's end: nothing once the window has gone.
    public void OnCounterFinished()
    {
        if (hidden)
            return;
        float exp, start, end;
        LeadHeroValues(out exp, out start, out end);
        SetBar(FightResults.Ratio(exp - start, end - start));
        GameUtil.SetActive(barFill, false);
        if (LevelledUp)
            UIManager.Instance.OpenWindow(true, FightResults.LevelUpWindow, new object[] { (PveStageTab)stageKind });
    }

    // ---- the buttons ----

    public void OnShare(ButtonScript sender, object value, object arg1, object arg2)
    {
        PlatformDevice.Instance.ShowPlatformTip();
    }

    public void OnContinue(ButtonScript sender, object value, object arg1, object arg2)
    {
        bool actStage = stageKind == FightResults.ActKind;
        if (actStage && LevelledUp)
            UIManager.Instance.OpenWindow(true, FightResults.LevelUpWindow, new object[] { (PveStageTab)stageKind });
        else if (actStage && m_Campaign != null && m_Campaign.stageExtraRewards.Count > 0)
            UIManager.Instance.OpenWindow(true, ExtraRewardWindow, new object[] { (PveStageTab)stageKind });
        else
            FightResults.GoBack(stageKind);
    }
}
