using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The sweep result window (type 142): the gold, experience and lead-hero
// experience of a sweep of the selected act stage, rolled up, and the
// stage's reward goods. Closing it may bring the campaign's prompt and,
// after a level-up, the level-up window; then the sweep-closed notification.
public class SweepResultWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window142;
    public const string SweepClosed = "PveSweepClosed";
    public const string BadCountText = "The sweep's count does not read: ";
    public const float RollSeconds = 0.7f;
    public const float RollDelay = 0.1f;
    public const float FirstX = -90f;
    public const float StepX = 62f;
    public const float StepY = 55f;
    public const int Columns = 4;

    public GameObject closeButton;
    public UITextWidget goldLabel;
    public UITextWidget experienceLabel;
    public UITextWidget heroExperienceLabel;
    public Component rewardParent;
    public NumberRollView resultCounter;
    public GameObject rewardSlotPrefab;
    public int sweepCount = 1;

    private FeatureManager468 m_Campaign;
    private PVESmallItemData m_Stage;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        m_Stage = m_Campaign != null ? m_Campaign.GetRecord(m_Campaign.selectedStage) : null;
        rewardSlotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        base.Show();
    }

    // The count of fights, as a number or its text; an unreadable one keeps 1 (logged).
    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
        {
            int count;
            string text = OpenData.Text(data, 0);
            if (int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out count))
                sweepCount = count;
            else
                LogUtil.LogWarning(BadCountText + text);
        }
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        StartCounter();
        ShowRewards();
    }

    public void StartCounter()
    {
        DungeonPrototype stage = m_Stage != null ? m_Stage.config : null;
        double factor = FightResults.TierFactor(m_Campaign != null ? m_Campaign.selectedGrade : 0);
        double gold = stage != null ? CampaignRecordTraits.Gold(stage) * factor : 0.0;
        double experience = stage != null ? CampaignRecordTraits.Experience(stage) * factor : 0.0;
        WindowText.SetText(goldLabel, FightResults.PendingText);
        WindowText.SetText(experienceLabel, FightResults.PendingText);
        WindowText.SetText(heroExperienceLabel, FightResults.PendingText);
        int level = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), 0);
        int heroExperience = level * BattleVictoryWindow.HeroExperiencePerLevel * sweepCount * FeatureManager483.Current;
        if (resultCounter != null)
            resultCounter.PlayNumbers((int)(gold * sweepCount), (int)(experience * sweepCount), heroExperience,
                                      RollSeconds, RollDelay, null);
    }

    // Rows of four slots, 62 apart, 55 between rows.
    public void ShowRewards()
    {
        float top = RewardSlots.Top(rewardParent, rewardSlotPrefab);
        List<GoodsBean> rewards = FightResults.Rewards(m_Campaign, FightResults.ActKind);
        for (int k = 0; k < rewards.Count; k++)
            RewardSlots.Add(rewardParent, rewardSlotPrefab, rewards[k], ItemSlotView.ThirdCount, false,
                            RewardSlots.GridPosition(k, FirstX, top, Columns, StepX, StepY));
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        if (m_Campaign != null)
            m_Campaign.OfferFeaturePrompt();
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes != null && heroes.levelUpFlag)
            UIManager.Instance.OpenWindow(false, FightResults.LevelUpWindow, new object[0]);
        NotificationCenter.Instance.PostNotification(SweepClosed, this, null, false);
    }
}
