using System;
using System.Collections.Generic;

// The campaign's other requests on the game server's world. A sweep clears
// a stage again at a tier already won, without a fight, once for each
// attempt left (at most a sweep's count, as the stage's sweep button shows
// it): each costs its stamina and an attempt and pays as a win of the tier. A stage's attempts come back for
// premium currency; the campaign's clears bought (the sweeps' pause) are
// bought for premium currency too. The elite stages are the world's own
// (GameWorld.Elites.cs), as are the scored dungeons (GameWorld.Special.cs);
// the elite attempts are not for sale.
internal sealed partial class GameWorld
{
    public const int ResetPremium = 20;
    public const int ClearPremium = 10;
    private const string ClearsCount = "pve.clears";

    private void AddCampaignFeatures()
    {
        m_Features[SampleGameContent.SweepCode] = Sweep;
        m_Features[SampleGameContent.ResetAttemptsCode] = ResetAttempts;
        m_Features[SampleGameContent.ClearCooldownCode] = BuyClear;
        m_Features[SampleGameContent.EliteListCode] = EliteList;
        m_Features[SampleGameContent.EliteBattleCode] = EliteBattle;
        m_Features[SampleGameContent.EliteRefillCode] = account => LoopbackReply.Result(NotOfferedResult);
    }

    private LoopbackReply Sweep(Account account)
    {
        PlayerState player = account.player;
        int stage = IntParam(CampaignKeys.StageParam);
        int index = SampleGameContent.StageIndex(stage);
        int won;
        int tier = Math.Max(1, Math.Min(SampleGameContent.StarsPerStage, IntParam(CampaignKeys.GradeParam)));
        if (index < 0 || !player.stages.TryGetValue(stage, out won) || won < tier)
            return LoopbackReply.Result(StageNotOpen);
        int left;
        left = player.attempts.TryGetValue(stage, out left) ? left : SampleGameContent.DailyAttempts;
        if (left <= 0)
            return LoopbackReply.Result(StageNotOpen);
        // A sweep fights the stage's attempts left, as many as one sweep
        // takes (the count its button shows), each paid as a win of its tier.
        int count = Math.Min(left, StageTierRow.MaxSweeps);
        if (player.stamina < SampleGameContent.StageStamina * count)
            return LoopbackReply.Result(NotEnoughStamina);
        player.stamina -= SampleGameContent.StageStamina * count;
        player.attempts[stage] = left - count;
        int gold = TierPay(SampleGameContent.StageGold(index), tier);
        int item = SampleGameContent.StageRewardItem(index);
        player.coins += gold * count;
        player.experience += TierPay(SampleGameContent.StageExperience(index), tier) * count;
        int levels = RaiseLevelAndPay(player);
        Give(player, "sweep " + Number(stage), item, count);
        for (int i = 0; i < count; i++)
            player.rewards.Add("sweep " + Number(stage) + " coins x" + Number(gold));
        Notify();
        Dictionary<string, object> answer = Values(CampaignKeys.ResultStage, StageEntry(player, stage),
                                                   CampaignKeys.Goods, new List<object> { Goods(item, count) },
                                                   CampaignKeys.StageTime, "0");
        // The lead hero's experience changed with the player's.
        answer[CampaignKeys.Hero] = HeroEntry(player, BaseItemData.FirstLeadId);
        // The level, as a stage's win pushes it.
        return Ok(PushLevel(PushCounts(PushValues(answer, player), player, item), player, levels));
    }

    // The gold or experience a win of the tier pays: what its row shows.
    private static int TierPay(int amount, int tier)
    {
        return (int)(amount * FightResults.TierFactor(tier));
    }

    private LoopbackReply ResetAttempts(Account account)
    {
        PlayerState player = account.player;
        int stage = IntParam(CampaignKeys.StageParam);
        if (!player.stages.ContainsKey(stage))
            return LoopbackReply.Result(StageNotOpen);
        if (player.premium < ResetPremium)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= ResetPremium;
        player.attempts.Remove(stage);
        Notify();
        return Ok(PushValues(Values(StageDetailWindow.ResetStageKey, StageEntry(player, stage)), player));
    }

    private LoopbackReply BuyClear(Account account)
    {
        PlayerState player = account.player;
        if (player.premium < ClearPremium)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= ClearPremium;
        SetCount(player, ClearsCount, Count(player, ClearsCount) + 1);
        Notify();
        return Ok(PushValues(Values(StageDetailWindow.ClearsBoughtKey, Number(Count(player, ClearsCount)),
                                    StageDetailWindow.CooldownEndKey, "0"), player));
    }
}
