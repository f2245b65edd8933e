// Two starting states of the legions: the prepared player with the gold a
// legion's founding by gold costs and more; and the prepared player leading
// the Iron Wolves (Aldric, who founded it, handed it over), with a vice
// leader and members to appoint, dismiss, expel and hand the legion to.
internal sealed partial class GameWorld
{
    public const string RichFounderState = "rich-founder";
    public const string LegionLeaderState = "legion-leader";
    public const long RichFounderCoins = LegionFoundingCoins + 100000;

    private void PrepareRichFounder()
    {
        PlayerState player = PrepareEveryFeature();
        lock (m_Lock)
            player.coins = RichFounderCoins;
    }

    private void PrepareLegionLeader()
    {
        PrepareEveryFeature();
        lock (m_Lock)
        {
            Account player = null;
            foreach (Account account in m_AccountOrder)
            {
                if (account.prepared)
                    player = account;
            }
            LegionState legion = null;
            foreach (LegionState candidate in m_Legions.Values)
            {
                if (candidate.name == SampleGameContent.SampleLegions[0].name)
                    legion = candidate;
            }
            Enrol(legion, player, true);
            legion.leader = player.name;
            LegionLog(legion, "transfer", player, string.Empty);
            Notify();
        }
    }

    // The posts of the player's own legion, beside the player, so that what
    // the leader does to its members is read with the player's state.
    private void DescribeOwnLegion(PlayerState player, System.Collections.Generic.Dictionary<string, object> described)
    {
        // The legions applied to, which a player outside a legion waits on.
        described["legionsApplied"] = new System.Collections.Generic.List<object>(player.legionsApplied);
        LegionState legion;
        if (player.legion == null || !m_Legions.TryGetValue(player.legion, out legion))
            return;
        described["ownLegion"] = Values("leader", legion.leader, "deputies",
                                        new System.Collections.Generic.List<object>(legion.deputies), "members",
                                        new System.Collections.Generic.List<object>(legion.members), "applicants",
                                        new System.Collections.Generic.List<object>(legion.applicants.Keys));
    }
}
