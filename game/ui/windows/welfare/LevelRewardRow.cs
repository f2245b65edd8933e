using NexilEngine;

// One level reward: claimable once the player's level reaches its level.
public class LevelRewardRow : WelfareRewardRow
{
    public LevelRewardPrototype record;

    public override void Set(BasePrototype shown)
    {
        record = shown as LevelRewardPrototype;
        Fill(record != null ? record.Rewards : null);
    }

    public override int ClaimId()
    {
        return record != null ? WelfareRecordTraits.ClaimValue(record) : 0;
    }

    public bool Claimed()
    {
        return featureManager != null && featureManager.claimedB != null &&
               featureManager.claimedB.claimedIds.Contains(ClaimId());
    }

    private bool Reached()
    {
        return record != null && LevelRewardWindow.PlayerLevel() >= WelfareRecordTraits.RequiredLevel(record);
    }

    public override bool Claimable()
    {
        return Reached() && !Claimed();
    }

    public override void Refresh()
    {
        if (record == null)
            return;
        WindowText.SetText(requirementLabel, WindowText.Number(WelfareRecordTraits.RequiredLevel(record)));
        Show(Reached(), Claimed());
    }

    protected override void SendClaim(string claimId)
    {
        LevelRewardWindow window = UIManager.Instance.GetWindow<LevelRewardWindow>(LevelRewardWindow.WindowType);
        if (window != null && record != null)
            window.SendClaim(claimId);
    }
}
