using NexilEngine;

// One count reward: claimable once the count the server keeps reaches the
// count it needs. Before the server sent a count only a reward that needs
// one can be claimed.
public class CountRewardRow : WelfareRewardRow
{
    public BasePrototype record;

    public override void Set(BasePrototype shown)
    {
        record = shown;
        FeatureRewardPrototype reward = record as FeatureRewardPrototype;
        Fill(reward != null ? reward.Rewards : null);
    }

    public override int ClaimId()
    {
        return record != null ? record.Id : 0;
    }

    public int Required()
    {
        return record != null ? WelfareRecordTraits.UnlockCount(record) : 0;
    }

    private bool Reached()
    {
        return record != null && featureManager != null && featureManager.CountRewardReached(record);
    }

    private bool Claimed()
    {
        return record != null && featureManager != null && featureManager.CountRewardClaimed(record);
    }

    public override bool Claimable()
    {
        return Reached() && !Claimed();
    }

    public override void Refresh()
    {
        if (record == null)
            return;
        WindowText.SetText(requirementLabel, WindowText.Number(Required()));
        Show(Reached(), Claimed());
    }

    protected override void SendClaim(string claimId)
    {
        CountRewardWindow window = UIManager.Instance.GetWindow<CountRewardWindow>(CountRewardWindow.WindowType);
        if (window != null && record != null)
            window.SendClaim(claimId);
    }
}
