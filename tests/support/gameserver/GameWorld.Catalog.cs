using System;
using System.Collections.Generic;

// The achievements' catalog and the resources' state on the game server's
// world. Every achievement the player has not yet claimed is listed with
// its progress, which the server counts from what the player did (the
// stages cleared, the crystals held); one whose progress has reached its
// target is claimed once for its reward and is gone from the list; a claim
// before that, or a second one, is refused. The resources' state is the
// stamina and its cap as the player data carries them.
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

    // An achievement's progress: what the player has done towards it.
    private static int AchievementProgress(PlayerState player, int index)
    {
        return index == 0 ? ClearedStages(player) : Held(player, SampleGameContent.Crystal);
    }

    private static Dictionary<string, object> CatalogOf(PlayerState player)
    {
        List<object> holdings = new List<object>();
        for (int i = 0; i < SampleGameContent.Achievements.Length; i++)
        {
            int id = SampleGameContent.Achievements[i];
            if (!player.achievementsUsed.Contains(id))
                holdings.Add(Values(CatalogKeys.Id, Number(id), CatalogKeys.Count, Number(AchievementProgress(player, i))));
        }
        return Values(CatalogKeys.Holdings, holdings, CatalogKeys.ValueOfType1, Number(holdings.Count),
                      CatalogKeys.ValueOfType2, "0", CatalogKeys.ValueOfType3, "0", CatalogKeys.ValueOfType4, "0");
    }

    private LoopbackReply UseAchievement(Account account)
    {
        PlayerState player = account.player;
        int id = IntParam(CatalogKeys.Id);
        int index = Array.IndexOf(SampleGameContent.Achievements, id);
        if (index < 0)
            return LoopbackReply.Result(UnknownThingResult);
        if (player.achievementsUsed.Contains(id))
            return LoopbackReply.Result(AlreadyClaimed);
        if (AchievementProgress(player, index) < SampleGameContent.AchievementTargets[index])
            return LoopbackReply.Result(SampleGameContent.GoalNotReachedResult);
        player.achievementsUsed.Add(id);
        int goods = SampleGameContent.AchievementRewards[index];
        int count = SampleGameContent.AchievementRewardCounts[index];
        Give(player, "achievement " + Number(id), goods, count);
        Notify();
        Dictionary<string, object> answer = Values(GoodsLists.RewardListKey, new List<object> { Goods(goods, count) });
        return Ok(PushCounts(answer, player, goods));
    }
}
