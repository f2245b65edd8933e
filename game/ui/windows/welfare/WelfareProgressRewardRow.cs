using NexilEngine;

// One tier of the welfare progress rewards, with its badge when it has
// one. Without a state from the server only a tier needing one is in reach.
public class WelfareProgressRewardRow : WelfareRewardRow
{
    public const string BadgeSpritePrefix = "welfare_badge_";
    public const float SlotDepth = 20f;

    public UISpriteWidget badgeSprite;
    public GameObject badgeObject;
    public WelfareProgressTierPrototype record;

    public override void Set(BasePrototype shown)
    {
        record = shown as WelfareProgressTierPrototype;
        Fill(record != null ? record.Rewards : null);
        DeepenTouchBoxes(goodsParent, SlotDepth);
    }

    public override int ClaimId()
    {
        return record != null ? record.Id : 0;
    }

    public bool Reached()
    {
        WelfareProgressData2 state = WelfareProgressRewardWindow.TierState(featureManager);
        return record != null && (state != null ? state.requiredCount >= record.Need : record.Need == 1);
    }

    public bool Claimed()
    {
        WelfareProgressData2 state = WelfareProgressRewardWindow.TierState(featureManager);
        return state != null && Reached() && state.claimedIds.Contains(ClaimId());
    }

    public override bool Claimable()
    {
        return Reached() && !Claimed();
    }

    public override bool Current()
    {
        return record != null && !Claimed();
    }

    public override void Refresh()
    {
        if (record == null)
            return;
        WindowText.SetText(requirementLabel, WindowText.Number(record.Need));
        Show(Reached(), Claimed());
        bool badge = record.Badge != WelfareProgressTierPrototype.NoBadge;
        GameUtil.SetActive(badgeObject, badge);
        if (badge)
            AtlasHelper.SetSprite(badgeSprite, BadgeSpritePrefix + WindowText.Number(record.Badge));
    }

    protected override void SendClaim(string claimId)
    {
        WelfareProgressRewardWindow window =
            UIManager.Instance.GetWindow<WelfareProgressRewardWindow>(WelfareProgressRewardWindow.WindowType);
        if (window != null && record != null)
            window.SendClaim(claimId);
    }
}
