using NexilEngine;

// The battle soul event's end (type 128): the winner's name, the player's
// place and progress, the two rewards the event pays and the bonus the
// progress earned. The event manager opens it when an answer carries the
// event's result; what it shows is what that result left in the manager
// (the progress and place as they stood before the result, the answer's
// bonus).
public class BattleSoulRewardWindow : BattleSoulEventWindow
{
    public const EnumUIType WindowType = EnumUIType.Window128;
    public const EnumUIType HubWindow = EnumUIType.Window44;
    public const int PointsReward = PlayerAttributeStore.FourthCurrency;
    public const int CoinsReward = PlayerAttributeStore.Coins;
    public const int MultipliedBonusText = 30184;
    public const int PlainBonusText = 30185;
    public const int PlainBonus = -1;
    // The bonus ids and how many times the share they multiply.
    public static readonly int[] BonusIds = { 109912, 109913, 109914 };
    public static readonly int[] BonusMultipliers = { 2, 4, 8 };
    // What a reward the result does not pay shows.
    public const string NoRewardText = "0";

    public GameObject shortcutButton;
    public UITextWidget nameLabel;
    public UITextWidget positionLabel;
    public UITextWidget progressLabel;
    public UITextWidget pointsRewardLabel;
    public UITextWidget coinsRewardLabel;
    public GameObject namePanel;
    public GameObject noNamePanel;
    public UITextWidget bonusLabel;
    public GameObject noBonusMarker;
    public ChallengeEventManager manager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        manager = ManagerRegistry.Instance.GetManager<ChallengeEventManager>();
        ButtonEvent.OnClick(shortcutButton, OnShortcut);
        Fill();
        base.Show();
    }

    public void Fill()
    {
        if (manager == null)
            return;
        WindowText.SetText(pointsRewardLabel, RewardText(PointsReward));
        WindowText.SetText(coinsRewardLabel, RewardText(CoinsReward));
        WindowText.SetText(positionLabel, WindowText.Number(manager.previousInt4));
        bool named = !string.IsNullOrEmpty(manager.resultText);
        GameUtil.SetActive(namePanel, named);
        GameUtil.SetActive(noNamePanel, !named);
        WindowText.SetText(nameLabel, manager.resultText);
        WindowText.SetText(progressLabel, WindowText.Number(manager.previousLong1));
        GameUtil.SetActive(bonusLabel != null ? bonusLabel.gameObject : null, false);
        GameUtil.SetActive(noBonusMarker, false);
        int bonus = manager.resultValue;
        if (bonus == 0)
        {
            GameUtil.SetActive(noBonusMarker, true);
            return;
        }
        GameUtil.SetActive(bonusLabel != null ? bonusLabel.gameObject : null, true);
        WindowText.SetText(bonusLabel, BonusText(bonus, Share(manager.previousLong1, manager.infoValue)));
    }

    // The progress as a whole percentage of the event level's target.
    public static long Share(long progress, int level)
    {
        long target = Target(level);
        return target > 0 ? (long)System.Math.Floor(progress * 100.0 / target) : 0L;
    }

    // Empty for a bonus that is none of the known ones.
    public static string BonusText(int bonus, long share)
    {
        if (bonus == PlainBonus)
            return WindowText.FormatText(PlainBonusText, share);
        int index = System.Array.IndexOf(BonusIds, bonus);
        return index >= 0 ? WindowText.FormatText(MultipliedBonusText, share, BonusMultipliers[index]) : string.Empty;
    }

    private string RewardText(int item)
    {
        GoodsBean goods;
        return manager.rewards.TryGetValue(item, out goods) && goods != null ? WindowText.Number(goods.count) : NoRewardText;
    }

    public void OnShortcut(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, HubWindow, new object[0]);
    }
}
