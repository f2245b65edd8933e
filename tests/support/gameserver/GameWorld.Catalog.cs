using System;
using System.Collections.Generic;

// The achievements' catalog and the resources' state on the game server's
// world. An achievement the player has reached (its stages cleared, its
// crystals held) is held once; using it pays its reward once and it is
// gone. The resources' state is the stamina and its cap as the player data
// carries them.
internal sealed partial class GameWorld
{
    private void AddCatalogFeatures()
    {
        m_Features[SampleGameContent.CatalogInfoCode] = account => Ok(Values(CatalogKeys.Section, CatalogOf(account.player)));
        m_Features[SampleGameContent.CatalogUseCode] = UseAchievement;
        m_Features[SampleGameContent.ResourceStateCode] = account =>
        {
            Dictionary<string, object> answer = new Dictionary<string, object>();
            AddValues(answer, account.player);
            answer.Remove(RewardCenterManager.ValuesBlock);
            return Ok(answer);
        };
    }

    // The achievements reached and not yet used.
    private static List<int> Reached(PlayerState player)
    {
        List<int> reached = new List<int>();
        for (int i = 0; i < SampleGameContent.Achievements.Length; i++)
        {
            int id = SampleGameContent.Achievements[i];
            bool met = i == 0 ? ClearedStages(player) >= SampleGameContent.AchievementTargets[0]
                              : Held(player, SampleGameContent.Crystal) >= SampleGameContent.AchievementTargets[1];
            if (met && !player.achievementsUsed.Contains(id))
                reached.Add(id);
        }
        return reached;
    }

    private static Dictionary<string, object> CatalogOf(PlayerState player)
    {
        List<object> holdings = new List<object>();
        foreach (int id in Reached(player))
            holdings.Add(Values(CatalogKeys.Id, Number(id), CatalogKeys.Count, "1"));
        return Values(CatalogKeys.Holdings, holdings, CatalogKeys.ValueOfType1, Number(holdings.Count),
                      CatalogKeys.ValueOfType2, "0", CatalogKeys.ValueOfType3, "0", CatalogKeys.ValueOfType4, "0");
    }

    private LoopbackReply UseAchievement(Account account)
    {
        PlayerState player = account.player;
        int id = IntParam(CatalogKeys.Id);
        int index = Array.IndexOf(SampleGameContent.Achievements, id);
        if (index < 0 || !Reached(player).Contains(id))
            return LoopbackReply.Result(UnknownThingResult);
        player.achievementsUsed.Add(id);
        int goods = SampleGameContent.AchievementRewards[index];
        int count = SampleGameContent.AchievementRewardCounts[index];
        Give(player, "achievement " + Number(id), goods, count);
        Notify();
        Dictionary<string, object> answer = Values(GameUtil.RewardListKey, new List<object> { Goods(goods, count) });
        return Ok(PushCounts(answer, player, goods));
    }
}
