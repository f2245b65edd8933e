using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The level rewards (type 110): one row per record of table 1069, each
// claimable once the player's level reaches its level.
public class LevelRewardWindow : WelfareRewardListWindow
{
    public const EnumUIType WindowType = EnumUIType.Window110;
    public const int WelfareTable = WelfareRecordTraits.LevelRewardTable;
    public const string RowPrefabPath = "Prefabs/Welfare/LevelRewardRow";
    public const string ClaimRequestName = "LevelRewardClaim";
    public const string AttributeKey = "attribute";
    public const int ClaimedTip = 30139;

    public LevelRewardWindow()
        : base(WelfareTable, RowPrefabPath, ClaimRequestName)
    {
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public void SendClaim(string rewardId)
    {
        Notification request = NewClaim(rewardId);
        request.SetParam(AttributeKey, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId));
        request.SendWithRetry(true, true, null);
        GuideNotice.Post(this, EnumGuideEvent.LevelRewardClaimed);
    }

    // The answer carries the claimed rewards as the welfare answer does.
    protected override void TakeAnswer(Dictionary<string, object> data)
    {
        featureManager.LoadSectionB(data);
    }

    protected override void AfterClaim()
    {
        UIManager.Instance.ShowTip(WindowText.Text(ClaimedTip));
    }

    // The player's level; a missing or malformed value counts as 0.
    public static int PlayerLevel()
    {
        int level;
        return int.TryParse(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), NumberStyles.Integer,
                            CultureInfo.InvariantCulture, out level)
                   ? level
                   : 0;
    }
}
