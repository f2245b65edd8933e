using System;
using System.Collections.Generic;

// The heroes' own levels, experience and advances on the game server's
// world, the player's experience stock that training spends, and the hero
// shards. The lead hero's level and experience are the player's; every
// other hero keeps its own, by the bar the game draws (a hero of quality q
// reaches level n at HeroItemData.LevelStart(n, q) experience), and never
// passes the player's level: experience beyond that level's end is not
// kept. A new hero starts at level 1.
//
// Training (the level-up request): kind 1 feeds one to five bench heroes to
// the hero (each worth what it earned and what its record adds, and gone
// after); kind 2 spends from the stock what the next level needs, kind 3
// as many levels as the stock pays for. An advance turns the hero into its
// record's next form for the gold and crystals its advance record asks, at
// the hero level it asks. A summon turns as many shards as the shard's
// record asks into its hero.
internal sealed partial class GameWorld
{
    public const int HeroAtPlayerLevelResult = SampleGameContent.HeroAtPlayerLevelResult;
    public const int HeroLevelTooLowResult = SampleGameContent.HeroLevelTooLowResult;
    public const int FullyAdvancedResult = SampleGameContent.FullyAdvancedResult;
    public const int TooFewShardsResult = SampleGameContent.TooFewShardsResult;
    public const int NewHeroLevel = 1;

    public sealed partial class PlayerState
    {
        // Every hero but the lead: unit id -> level, and -> the experience it
        // earned in all (from 0 at level 1).
        public readonly SortedDictionary<long, int> heroLevels = new SortedDictionary<long, int>();
        public readonly SortedDictionary<long, long> heroExperience = new SortedDictionary<long, long>();
        // The experience training spends on heroes (the player's fifth currency).
        public long experienceStock;
        // Shard record -> how many the player holds.
        public readonly SortedDictionary<int, int> heroShards = new SortedDictionary<int, int>();
    }

    public static int HeroLevelOf(PlayerState player, long id)
    {
        if (BaseItemData.IsLeadId(id))
            return player.level;
        int level;
        return player.heroLevels.TryGetValue(id, out level) ? level : NewHeroLevel;
    }

    public static long HeroExperienceOf(PlayerState player, long id)
    {
        if (BaseItemData.IsLeadId(id))
            return player.experience;
        long experience;
        if (player.heroExperience.TryGetValue(id, out experience))
            return experience;
        return LevelStart(player, id, HeroLevelOf(player, id));
    }

    private static int HeroQuality(PlayerState player, long id)
    {
        int record;
        return player.heroes.TryGetValue(id, out record)
                   ? SampleGameContent.BaseHeroGrade(SampleGameContent.BaseHeroOf(record))
                   : 0;
    }

    private static long LevelStart(PlayerState player, long id, int level)
    {
        return HeroItemData.LevelStart(level, HeroQuality(player, id));
    }

    // The hero at the level, at its start.
    public static void SetHeroLevel(PlayerState player, long id, int level)
    {
        player.heroLevels[id] = level;
        player.heroExperience[id] = LevelStart(player, id, level);
    }

    // The experience onto an ordinary hero: its level rises while the next
    // one's start is reached, up to the player's level, whose end it never
    // passes. Answers the levels gained.
    private static int AddHeroExperience(PlayerState player, long id, long gain)
    {
        int level = HeroLevelOf(player, id);
        long experience = HeroExperienceOf(player, id) + Math.Max(0, gain);
        int start = level;
        while (level < player.level && experience >= LevelStart(player, id, level + 1))
            level++;
        experience = Math.Min(experience, LevelStart(player, id, level + 1) - 1);
        player.heroLevels[id] = level;
        player.heroExperience[id] = experience;
        return level - start;
    }

    // What the stock pays for the hero's next level, as the level-up window
    // reckons it: to the end of the bar, and at level 1 the grade's extra.
    private static long NextLevelCost(PlayerState player, long id)
    {
        int level = HeroLevelOf(player, id);
        long needed = LevelStart(player, id, level + 1) - HeroExperienceOf(player, id);
        if (level == 1)
        {
            int[] bonus = HeroLevelUpWindow.GradeBonusTable;
            int grade = HeroQuality(player, id);
            if (grade >= 1 && grade <= bonus.Length)
                needed += bonus[grade - 1];
        }
        return Math.Max(0, needed);
    }

    // A hero that leaves the player (sold, salvaged, fed) takes its levels
    // and advance with it; what it wore goes back to the bag.
    private static void ForgetHero(PlayerState player, long id)
    {
        player.heroes.Remove(id);
        player.heroLevels.Remove(id);
        player.heroExperience.Remove(id);
        player.advance.Remove(id);
        player.lineup.Remove(id);
        foreach (PieceState piece in player.pieces.Values)
        {
            if (piece.owner == id)
                piece.owner = 0;
        }
        foreach (TalismanState talisman in player.talismans.Values)
        {
            if (talisman.owner == id)
                talisman.owner = 0;
        }
    }

    // No heroes at all, nor their levels: a prepared player's are set anew.
    private static void ClearHeroes(PlayerState player)
    {
        player.heroes.Clear();
        player.lineup.Clear();
        player.heroLevels.Clear();
        player.heroExperience.Clear();
        player.advance.Clear();
    }

    // A new hero of the record at level 1, under the next free id.
    private static long AddNewHero(PlayerState player, int record)
    {
        long id = 20001;
        foreach (long owned in player.heroes.Keys)
        {
            if (!BaseItemData.IsLeadId(owned))
                id = Math.Max(id, owned + 1);
        }
        player.heroes[id] = record;
        SetHeroLevel(player, id, NewHeroLevel);
        return id;
    }

    // The every-feature player's hero levels, stock, shards and recruit
    // tickets (the other parts of its heroes' and gear's holdings are each
    // area's own).
    private static void PrepareHeroesAndGear(PlayerState player)
    {
        int i = 0;
        foreach (long id in player.heroes.Keys)
        {
            int level = i < SampleGameContent.EveryFeatureHeroLevels.Length ? SampleGameContent.EveryFeatureHeroLevels[i] : 0;
            if (!BaseItemData.IsLeadId(id) && level > 0)
                SetHeroLevel(player, id, level);
            i++;
        }
        player.experienceStock = SampleGameContent.EveryFeatureExperienceStock;
        for (int s = 0; s < SampleGameContent.HeroShards.Length; s++)
            player.heroShards[SampleGameContent.HeroShards[s]] = SampleGameContent.EveryFeatureShardCounts[s];
        foreach (KeyValuePair<int, int> item in SampleGameContent.EveryFeatureShareItems)
            player.items[item.Key] = Held(player, item.Key) + item.Value;
        foreach (int piece in SampleGameContent.EveryFeatureBagPieces)
            AddPiece(player, piece, 0);
        // A second bell in the bag: what a bell is strengthened with.
        long bell = NextTalismanId(player);
        player.talismans[bell] = new TalismanState { id = bell, record = SampleGameContent.SampleTalisman };
        // The first pet raised far enough for a grade-up.
        if (player.pets.Count > 0)
            player.pets[0].level = GameWorld.PetLevelsPerGrade + 1;
        // The lead hero stands advanced once: in its second form.
        long lead = BaseItemData.FirstLeadId;
        if (player.heroes.ContainsKey(lead))
            player.heroes[lead] = SampleGameContent.NextForm(player.heroes[lead]);
    }

    // ---- The level-up.

    private LoopbackReply HeroLevelUp(Account account)
    {
        PlayerState player = account.player;
        long hero;
        int kind = Int(m_Current, HeroWindowKeys.LevelUpModeKey);
        if (!TryLong(m_Current.Data(HeroWindowKeys.HeroIdKey), out hero) || !player.heroes.ContainsKey(hero) ||
            kind != Int(m_Current, HeroWindowKeys.LevelUpKindKey))
            return LoopbackReply.Result(HeroLevelUpRefusedResult);
        // The lead hero's level is the player's: no training raises it.
        if (BaseItemData.IsLeadId(hero) || HeroLevelOf(player, hero) >= player.level)
            return LoopbackReply.Result(HeroAtPlayerLevelResult);
        Dictionary<string, object> answer = new Dictionary<string, object>
        {
            { HeroWindowKeys.LevelUpKindKey, Number(kind) },
            { HeroWindowKeys.LevelUpModeKey, Number(kind) },
        };
        if (kind == HeroLevelUpWindow.StockKind || kind == HeroLevelUpWindow.SecondStockKind)
        {
            long spent = 0;
            int levels = 0;
            do
            {
                long cost = NextLevelCost(player, hero);
                if (player.experienceStock - spent < cost)
                    break;
                spent += cost;
                AddHeroExperience(player, hero, cost);
                levels++;
            } while (kind == HeroLevelUpWindow.SecondStockKind && HeroLevelOf(player, hero) < player.level);
            if (levels == 0)
                return LoopbackReply.Result(NotEnoughResult);
            player.experienceStock -= spent;
            player.rewards.Add("level-up " + Number(hero) + " to " + Number(HeroLevelOf(player, hero)) + " stock x" +
                               Number(spent));
            Notify();
            answer[PlayerDataKeys.HeroEntry] = HeroEntry(player, hero);
            PushHeroes(answer, player, hero);
            return Ok(PushValues(answer, player));
        }
        if (kind != HeroLevelUpWindow.FeedKind)
            return LoopbackReply.Result(HeroLevelUpRefusedResult);
        List<long> materials = Ids(m_Current.Data(HeroWindowKeys.FeedListKey));
        if (materials == null || materials.Count == 0 || materials.Count > HeroLevelUpWindow.MaterialSlots ||
            new HashSet<long>(materials).Count != materials.Count || materials.Contains(hero))
            return LoopbackReply.Result(HeroLevelUpRefusedResult);
        long gain = 0;
        foreach (long id in materials)
        {
            if (!Salvageable(player, id))
                return LoopbackReply.Result(HeroLevelUpRefusedResult);
            gain += HeroExperienceOf(player, id) + SampleGameContent.HeroWorth(HeroQuality(player, id));
        }
        List<object> removed = new List<object>();
        foreach (long id in materials)
        {
            ForgetHero(player, id);
            removed.Add(Number(id));
        }
        AddHeroExperience(player, hero, gain);
        player.rewards.Add("level-up " + Number(hero) + " fed " + Number(materials.Count) + " to " +
                           Number(HeroLevelOf(player, hero)));
        Notify();
        answer[PlayerDataKeys.HeroEntry] = HeroEntry(player, hero);
        Commands(answer)["HeroRemoveCommand"] = removed;
        return Ok(PushHeroes(answer, player, hero));
    }

    // ---- The advance.

    private LoopbackReply AdvanceHero(Account account)
    {
        PlayerState player = account.player;
        long hero = HeroParam(player, HeroWindowKeys.HeroIdKey);
        if (hero == 0)
            return LoopbackReply.Result(UnknownThingResult);
        int record = player.heroes[hero];
        int next = SampleGameContent.NextForm(record);
        if (next == 0)
            return LoopbackReply.Result(FullyAdvancedResult);
        int form = SampleGameContent.FormOf(record);
        if (HeroLevelOf(player, hero) < SampleGameContent.AdvanceLevel(form))
            return LoopbackReply.Result(HeroLevelTooLowResult);
        int gold = SampleGameContent.AdvanceGold(form);
        int crystals = SampleGameContent.AdvanceCrystals(form);
        if (player.coins < gold || Held(player, SampleGameContent.Crystal) < crystals)
            return LoopbackReply.Result(NotEnoughResult);
        player.coins -= gold;
        Take(player, SampleGameContent.Crystal, crystals);
        player.heroes[hero] = next;
        player.advance[hero] = AdvanceOf(player, hero) + 1;
        player.rewards.Add("advance " + Number(hero) + " to " + Number(AdvanceOf(player, hero)) + " coins x" +
                           Number(gold) + " crystals x" + Number(crystals));
        Notify();
        Dictionary<string, object> answer = Values(PlayerDataKeys.HeroEntry, HeroEntry(player, hero));
        PushHeroes(answer, player, hero);
        PushCounts(answer, player, SampleGameContent.Crystal);
        return Ok(PushValues(answer, player));
    }

    // ---- The shards.

    private static List<object> ShardsOf(PlayerState player)
    {
        List<object> shards = new List<object>();
        foreach (KeyValuePair<int, int> shard in player.heroShards)
            shards.Add(ShardEntry(shard.Key, shard.Value));
        return shards;
    }

    private static Dictionary<string, object> ShardEntry(int shard, int count)
    {
        return Values(PlayerDataKeys.ShardId, Number(shard), PlayerDataKeys.ShardCount, Number(count));
    }

    private LoopbackReply SummonFromShards(Account account)
    {
        PlayerState player = account.player;
        int shard = IntParam(HeroWindowKeys.ShardKey);
        int hero = SampleGameContent.ShardHero(shard);
        int held;
        if (hero == 0 || !player.heroShards.TryGetValue(shard, out held))
            return LoopbackReply.Result(UnknownThingResult);
        int needed = SampleGameContent.ShardsNeeded(shard);
        if (held < needed)
            return LoopbackReply.Result(TooFewShardsResult);
        if (player.heroes.Count >= player.heroRoom)
            return LoopbackReply.Result(NoRoomResult);
        if (held == needed)
            player.heroShards.Remove(shard);
        else
            player.heroShards[shard] = held - needed;
        long id = AddNewHero(player, hero);
        player.rewards.Add("summon hero " + Number(hero) + " shards x" + Number(needed));
        Notify();
        return Ok(Values(PlayerDataKeys.ShardEntry, ShardEntry(shard, held - needed), PlayerDataKeys.HeroEntry,
                         HeroEntry(player, id)));
    }

    // ---- The state file.

    private static void DescribeHeroLevels(PlayerState player, Dictionary<string, object> described)
    {
        Dictionary<string, object> levels = new Dictionary<string, object>();
        foreach (KeyValuePair<long, int> hero in player.heroLevels)
            levels[Number(hero.Key)] = hero.Value;
        Dictionary<string, object> experience = new Dictionary<string, object>();
        foreach (KeyValuePair<long, long> hero in player.heroExperience)
            experience[Number(hero.Key)] = hero.Value;
        Dictionary<string, object> shards = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> shard in player.heroShards)
            shards[Number(shard.Key)] = shard.Value;
        described["heroLevels"] = levels;
        described["heroExperience"] = experience;
        described["experienceStock"] = player.experienceStock;
        described["heroShards"] = shards;
        DescribePets(player, described);
        DescribeTalismanPieces(player, described);
        DescribeFormation(player, described);
    }

    // A state file written before the heroes kept their levels has none of
    // these: its heroes stand at level 1 with an empty stock.
    private static void ReadHeroLevels(PlayerState player, StateReader entry)
    {
        if (!entry.Has("heroLevels"))
            return;
        foreach (KeyValuePair<long, long> hero in entry.NumberMap("heroLevels"))
        {
            if (!player.heroes.ContainsKey(hero.Key) || hero.Value < 1 || hero.Value > SampleGameContent.PlayerLevels)
                throw new FormatException(entry.Place("heroLevels") + " names a hero the player does not own, or no level: " +
                                          Number(hero.Key));
            player.heroLevels[hero.Key] = (int)hero.Value;
        }
        foreach (KeyValuePair<long, long> hero in entry.NumberMap("heroExperience"))
        {
            if (!player.heroes.ContainsKey(hero.Key) || hero.Value < 0)
                throw new FormatException(entry.Place("heroExperience") + " names a hero the player does not own: " +
                                          Number(hero.Key));
            player.heroExperience[hero.Key] = hero.Value;
        }
        player.experienceStock = entry.Long("experienceStock", 0, long.MaxValue);
        foreach (KeyValuePair<long, long> shard in entry.NumberMap("heroShards"))
        {
            if (SampleGameContent.ShardHero((int)shard.Key) == 0 || shard.Value < 1 || shard.Value > int.MaxValue)
                throw new FormatException(entry.Place("heroShards") + " holds no shard of the sample game: " +
                                          Number(shard.Key));
            player.heroShards[(int)shard.Key] = (int)shard.Value;
        }
        ReadPets(player, entry);
        ReadTalismanPieces(player, entry);
        ReadFormation(player, entry);
    }
}
