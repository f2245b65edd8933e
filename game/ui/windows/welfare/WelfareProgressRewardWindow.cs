using System.Collections.Generic;
using NexilEngine;

// The welfare progress rewards (type 111): the tiers of table 1101 in the
// group the welfare manager holds as current, each claimable once the
// progress the server keeps reaches its need. The list opens at the first
// tier that can be claimed or, with none, at the first not reached yet.
public class WelfareProgressRewardWindow : WelfareRewardListWindow
{
    public const EnumUIType WindowType = EnumUIType.Window111;
    public const int WelfareTable = WelfareRecordTraits.ProgressTierTable;
    public const string RowPrefabPath = "Prefabs/Welfare/ProgressRewardRow";
    public const string ClaimRequestName = "ProgressRewardClaim";
    public const int ClaimedTip = 30140;

    public WelfareProgressRewardWindow()
        : base(WelfareTable, RowPrefabPath, ClaimRequestName)
    {
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // The section holding the claimed tiers, the current group (its extra
    // value) and the progress (its count); null until the server sent it.
    public static WelfareProgressData2 TierState(FeatureManager464 manager)
    {
        return manager != null ? manager.progressC : null;
    }

    // Before the server named a group the first tier's group is shown, so
    // the tiers needing one can be claimed as they can without a state.
    protected override List<BasePrototype> ReadRecords()
    {
        List<BasePrototype> tiers = new List<BasePrototype>();
        WelfareProgressData2 state = TierState(featureManager);
        bool haveGroup = state != null;
        int group = haveGroup ? state.extraValue : 0;
        foreach (WelfareProgressTierPrototype tier in
                 PrototypeManager.Instance.GetList<WelfareProgressTierPrototype>(WelfareTable))
        {
            if (!haveGroup)
            {
                group = tier.Group;
                haveGroup = true;
            }
            if (tier.Group == group)
                tiers.Add(tier);
        }
        return tiers;
    }

    public void SendClaim(string tierId)
    {
        NewClaim(tierId).SendWithRetry(true, true, null);
        GuideNotice.Post(this, EnumGuideEvent.ProgressRewardClaimed);
    }

    protected override void TakeAnswer(Dictionary<string, object> data)
    {
        featureManager.LoadSectionC(data);
    }

    protected override void AfterClaim()
    {
        UIManager.Instance.ShowTip(WindowText.Text(ClaimedTip));
    }
}
