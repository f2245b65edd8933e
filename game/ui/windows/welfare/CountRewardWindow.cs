using System.Collections.Generic;
using NexilEngine;

// The count rewards (type 114): one row per record of table 1067 under the
// count the server keeps; the welfare answer opens it.
public class CountRewardWindow : WelfareRewardListWindow
{
    public const EnumUIType WindowType = EnumUIType.Window114;
    public const int WelfareTable = WelfareRecordTraits.ClaimTableA;
    public const string RowPrefabPath = "Prefabs/Welfare/CountRewardRow";
    public const string ClaimRequestName = "CountRewardClaim";
    public const string NoCountText = "0";
    public const int ClaimedTip = 30223;

    public UITextWidget countLabel;

    public CountRewardWindow()
        : base(WelfareTable, RowPrefabPath, ClaimRequestName)
    {
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected override void ShowProgress()
    {
        WelfareProgressData progress = featureManager != null ? featureManager.progressA : null;
        WindowText.SetText(countLabel, progress != null ? WindowText.Number(progress.requiredCount) : NoCountText);
    }

    public void SendClaim(string rewardId)
    {
        NewClaim(rewardId).SendWithRetry(true, true, null);
    }

    protected override void TakeAnswer(Dictionary<string, object> data)
    {
        featureManager.LoadSectionA(data);
    }

    // The claim may have paid out in what the VIP state counts.
    protected override void AfterClaim()
    {
        UIManager.Instance.ShowTip(WindowText.Text(ClaimedTip));
        FeatureManager536 vip = ManagerRegistry.Instance.GetManager<FeatureManager536>();
        if (vip != null)
            vip.RequestState();
    }
}
