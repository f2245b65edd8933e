using System;
using System.Collections.Generic;

// The scored dungeons on the game server's world. The list names the
// dungeons the player's level opens, each with its free entries left, the
// entries bought and how many may be bought. A fight's result spends a free
// entry, or for the gauntlet two tickets once the free entries are gone;
// a fight without either, or of a dungeon the level does not open, is
// refused and changes nothing. A boss fight always counts (its score is the
// damage dealt) and pays gold and herbs by its score, keeping the best
// score; the gauntlet pays on a win, and a lost gauntlet costs nothing.
// An entry more is bought for premium currency once the free ones are gone.
internal sealed partial class GameWorld
{
    public const int NoSpecialEntry = SampleGameContent.NoSpecialEntryResult;
    public const int SpecialLevelTooLow = SampleGameContent.SpecialLevelResult;

    private static string SpecialUsedCount(int id)
    {
        return "dungeon_" + Number(id) + "_used";
    }

    private static string SpecialBoughtCount(int id)
    {
        return "dungeon_" + Number(id) + "_bought";
    }

    // The best score of a boss fight.
    public static string SpecialBestCount(int id)
    {
        return "dungeon_" + Number(id) + "_best";
    }

    private void AddSpecialFeatures()
    {
        m_Features[SampleGameContent.DungeonListCode] = account => Ok(Values(CampaignKeys.DungeonSection, DungeonSectionOf(account.player)));
        m_Features[SampleGameContent.DungeonBattleCode] = DungeonBattle;
        m_Features[SampleGameContent.DungeonRefillCode] = DungeonRefill;
    }

    private static bool SpecialOpen(PlayerState player, int index)
    {
        return index >= 0 && player.level >= SampleGameContent.SpecialStageLevels[index];
    }

    private static long SpecialFreeLeft(PlayerState player, int index)
    {
        int id = SampleGameContent.SpecialStages[index];
        return Math.Max(0, SampleGameContent.SpecialFreeEntries[index] + Count(player, SpecialBoughtCount(id)) -
                           Count(player, SpecialUsedCount(id)));
    }

    private static Dictionary<string, object> SpecialEntry(PlayerState player, int index)
    {
        int id = SampleGameContent.SpecialStages[index];
        return new Dictionary<string, object>
        {
            { CampaignKeys.DungeonId, Number(id) },
            { CampaignKeys.Remaining, Number(SpecialFreeLeft(player, index)) },
            { CampaignKeys.SecondCounter, Number(Count(player, SpecialBoughtCount(id))) },
            { CampaignKeys.ThirdCounter, Number(SampleGameContent.SpecialBuyableEntries) },
        };
    }

    private static Dictionary<string, object> DungeonSectionOf(PlayerState player)
    {
        List<object> entries = new List<object>();
        for (int i = 0; i < SampleGameContent.SpecialStages.Length; i++)
        {
            if (SpecialOpen(player, i))
                entries.Add(SpecialEntry(player, i));
        }
        return Values(CampaignKeys.DungeonList, entries);
    }

    private LoopbackReply DungeonBattle(Account account)
    {
        PlayerState player = account.player;
        int id = IntParam(CampaignKeys.DungeonParam);
        int index = SampleGameContent.SpecialIndex(id);
        if (index < 0)
            return LoopbackReply.Result(UnknownThingResult);
        if (!SpecialOpen(player, index))
            return LoopbackReply.Result(SpecialLevelTooLow);
        bool boss = SampleGameContent.IsBossDungeon(id);
        bool free = SpecialFreeLeft(player, index) > 0;
        bool ticket = !free && !boss && Held(player, SampleGameContent.DungeonTicket) >= SampleGameContent.TicketsPerEntry;
        if (!free && !ticket)
            return LoopbackReply.Result(NoSpecialEntry);
        bool won = boss || IsTrue(m_Current.Data(CampaignKeys.WonParam));
        Dictionary<string, object> answer = new Dictionary<string, object>();
        int levels = 0;
        if (won)
        {
            if (free)
                SetCount(player, SpecialUsedCount(id), Count(player, SpecialUsedCount(id)) + 1);
            else
                Take(player, SampleGameContent.DungeonTicket, SampleGameContent.TicketsPerEntry);
            int score = boss ? Math.Max(0, IntParam(CampaignKeys.ScoreParam)) : 0;
            int gold = SampleGameContent.SpecialGold(score);
            player.coins += gold;
            player.rewards.Add("dungeon " + Number(id) + " coins x" + Number(gold));
            int item = boss ? SampleGameContent.Herb : SampleGameContent.Potion;
            int count = boss ? SampleGameContent.SpecialHerbs(score) : SampleGameContent.GauntletPotions;
            Give(player, "dungeon " + Number(id), item, count);
            if (boss && score > Count(player, SpecialBestCount(id)))
                SetCount(player, SpecialBestCount(id), score);
            answer[CampaignKeys.Goods] = new List<object> { Goods(item, count) };
            levels = RaiseLevelAndPay(player);
            Notify();
            answer = PushCounts(answer, player, item, SampleGameContent.DungeonTicket);
        }
        answer[CampaignKeys.ResultDungeon] = SpecialEntry(player, index);
        return Ok(PushLevel(PushValues(answer, player), player, levels));
    }

    // One entry more of the selected dungeon, once its free entries are gone.
    private LoopbackReply DungeonRefill(Account account)
    {
        PlayerState player = account.player;
        int id = IntParam(CampaignKeys.DungeonParam);
        int index = SampleGameContent.SpecialIndex(id);
        if (index < 0)
            return LoopbackReply.Result(UnknownThingResult);
        if (!SpecialOpen(player, index))
            return LoopbackReply.Result(SpecialLevelTooLow);
        long bought = Count(player, SpecialBoughtCount(id));
        if (SpecialFreeLeft(player, index) > 0 || bought >= SampleGameContent.SpecialBuyableEntries)
            return LoopbackReply.Result(NotOfferedResult);
        if (player.premium < SampleGameContent.SpecialEntryPremium)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= SampleGameContent.SpecialEntryPremium;
        SetCount(player, SpecialBoughtCount(id), bought + 1);
        Notify();
        Dictionary<string, object> answer = new Dictionary<string, object>();
        answer[CampaignKeys.ResultDungeon] = SpecialEntry(player, index);
        return Ok(PushValues(answer, player));
    }
}
