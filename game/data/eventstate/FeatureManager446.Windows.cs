using System.Collections.Generic;

// What the activity tab bar's windows read of the event sections and hand
// back to them. The shop is the entry list of 10955 (goods, count, cost
// goods, cost count; its id list the goods taken, its time the seconds the
// list has left), the growth fund the id list of 10952 (the claimed records,
// its flag the purchase), the VIP daily reward the flag of 10957 (claimed
// today), the rank rewards the claim list C (its progress the count, its
// ids the rewards taken). Each window sends its own request and gives the
// answer here, as the server writes it: the section under its code.
public partial class FeatureManager446
{
    public const string RankRewardsChanged = ClaimCDone;
    private static readonly List<int> s_NoEvents = new List<int>();

    // The events the tab bar offers, in the server's order.
    public List<int> OfferedEvents
    {
        get { return openEventTypes ?? s_NoEvents; }
    }

    public void ParseShopData(Dictionary<string, object> data)
    {
        ApplyEntryList2(data);
    }

    public void ParseVipDailyReward(Dictionary<string, object> data)
    {
        ApplyFlagState(data);
    }

    public void ParseGrowthFund(Dictionary<string, object> data)
    {
        ApplyIdListState(data);
    }

    public bool IsRankRewardTaken(int id)
    {
        return IsClaimedC(id);
    }

    // The describing record of one of the eight informed events; null for
    // another id or an event the server has not described.
    public EventTextInfo InfoRecord(int eventId)
    {
        switch (eventId)
        {
            case TextInfo9Section: return textInfo9;
            case TextInfo8Section: return textInfo8;
            case TextInfo1Section: return textInfo1;
            case TextInfo7Section: return textInfo7;
            case TextInfo6Section: return textInfo6;
            case TextInfo5Section: return textInfo5;
            case TextInfo4Section: return textInfo4;
            case TextInfo3Section: return textInfo3;
            default: return null;
        }
    }

    // The record the event notice shows.
    public EventTextInfo NoticeRecord
    {
        get { return textInfo2; }
    }
}
