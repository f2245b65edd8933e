using System;
using System.Collections.Generic;

// The heroes' other requests on the game server's world (the level-ups,
// advances and summons are GameWorld.HeroLevels', the draws
// GameWorld.Draws'). The hero list's room grows for premium currency, as
// much as the list's expansion asks; a hero goes into a lineup slot (the
// one it left, or the bench, takes the hero it replaces) and a lineup hero
// moves to another place of the formation; heroes given up in the batch
// selection pay what their records sell for (never the lead, nor a lineup
// hero); a revive in
// battle costs premium currency; the lead hero's training takes crystals
// and gold for a step of bonuses.
internal sealed partial class GameWorld
{
    public const int RevivePremium = 20;
    public const int TrainGold = 1000;
    public const int TrainCrystals = 1;
    // What a step of training adds to the lead hero: attack and hit points.
    public const int TrainAttack = 5;
    public const int TrainHitPoints = 20;

    private void AddHeroFeatures()
    {
        m_Features[SampleGameContent.HeroAdvanceCode] = AdvanceHero;
        m_Features[SampleGameContent.HeroCapacityCode] = GrowHeroRoom;
        m_Features[SampleGameContent.ShardSummonCode] = SummonFromShards;
        m_Features[SampleGameContent.LineupSetCode] = SetLineupHero;
        m_Features[SampleGameContent.LineupUpdateCode] = ToggleLineupHero;
        m_Features[SampleGameContent.FormationMoveCode] = MoveInFormation;
        m_Features[SampleGameContent.SelectedHeroesCode] = SellHeroes;
        m_Features[SampleGameContent.ReviveCode] = Revive;
        m_Features[SampleGameContent.HeroDrawCode] = DrawHero;
        AddPetFeatures();
        AddTalismanFeatures();
        m_Features[SampleGameContent.TrainCode] = TrainLead;
        m_Features[SampleGameContent.TrainOwnedCode] =
            account => Ok(Values(GoodsBean.CountKey, Number(Held(account.player, SampleGameContent.Crystal))));
    }

    private long HeroParam(PlayerState player, string key)
    {
        long hero = LongParam(key);
        return player.heroes.ContainsKey(hero) ? hero : 0;
    }

    private LoopbackReply GrowHeroRoom(Account account)
    {
        PlayerState player = account.player;
        int cost = Math.Max(0, HeroManager.ExpandCostAt(player.heroRoom));
        if (player.premium < cost)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= cost;
        player.heroRoom += RoomStep;
        player.rewards.Add("hero room " + Number(player.heroRoom) + " premium x" + Number(cost));
        Notify();
        return Ok(PushValues(Values(HeroWindowKeys.CapacityKey, Number(player.heroRoom)), player));
    }

    // The hero into the lineup slot; the hero it replaces goes where the
    // new one came from (its slot, or the bench).
    private LoopbackReply SetLineupHero(Account account)
    {
        PlayerState player = account.player;
        long hero = HeroParam(player, HeroWindowKeys.HeroIdKey);
        int slot = IntParam(HeroWindowKeys.SlotKey);
        if (hero == 0 || slot < 0 || slot > player.lineup.Count || slot >= SampleGameContent.LineupSlots)
            return LoopbackReply.Result(UnknownThingResult);
        int from = player.lineup.IndexOf(hero);
        long replaced = 0;
        if (slot == player.lineup.Count)
        {
            if (from >= 0)
                return LoopbackReply.Result(UnknownThingResult);
            player.lineup.Add(hero);
        }
        else
        {
            replaced = player.lineup[slot];
            player.lineup[slot] = hero;
            if (from >= 0)
                player.lineup[from] = replaced;
        }
        Notify();
        // The heroes the change moved, with what they wear.
        Dictionary<string, object> answer = LineupAnswer(player);
        answer[PlayerDataKeys.HeroEntry] = HeroEntry(player, hero);
        List<object> pieces = new List<object>();
        foreach (PieceState piece in player.pieces.Values)
        {
            if (piece.owner == hero || replaced != 0 && piece.owner == replaced)
                pieces.Add(PieceEntry(piece));
        }
        if (replaced != 0)
            answer[HeroWindowKeys.SecondHeroEntry] = HeroEntry(player, replaced);
        answer[HeroWindowKeys.EquipmentList] = pieces;
        answer[HeroWindowKeys.TreasureList] = new List<object>();
        return Ok(answer);
    }

    // A bench hero joins the lineup's end; a lineup hero (not the lead)
    // leaves it.
    private LoopbackReply ToggleLineupHero(Account account)
    {
        PlayerState player = account.player;
        long hero = HeroParam(player, HeroWindowKeys.HeroIdKey);
        if (hero == 0 || BaseItemData.IsLeadId(hero))
            return LoopbackReply.Result(UnknownThingResult);
        if (player.lineup.Contains(hero))
            player.lineup.Remove(hero);
        else if (player.lineup.Count < SampleGameContent.LineupSlots)
            player.lineup.Add(hero);
        else
            return LoopbackReply.Result(NoRoomResult);
        Notify();
        return Ok(LineupAnswer(player));
    }

    private LoopbackReply MoveInFormation(Account account)
    {
        PlayerState player = account.player;
        long hero = HeroParam(player, SquadWindowKeys.HeroIdKey);
        if (!MoveToPlace(player, hero, IntParam(SquadWindowKeys.PositionKey)))
            return LoopbackReply.Result(UnknownThingResult);
        Notify();
        return Ok(LineupAnswer(player));
    }

    // The formation by place (0 for an empty one) and the lineup's heroes.
    private static Dictionary<string, object> LineupAnswer(PlayerState player)
    {
        List<object> lineup = new List<object>();
        foreach (long id in player.lineup)
            lineup.Add(Number(id));
        return Values(FeatureManager517.LineupSectionKey, Values(FeatureManager517.LineupKey, FormationList(player)),
                      FeatureManager517.RosterSectionKey, Values(FeatureManager517.RosterKey, lineup));
    }

    private LoopbackReply SellHeroes(Account account)
    {
        PlayerState player = account.player;
        List<long> ids = IdsParam(PlayerDataKeys.SelectedHeroesParam);
        if (ids == null || ids.Count == 0 || new HashSet<long>(ids).Count != ids.Count)
            return LoopbackReply.Result(UnknownThingResult);
        foreach (long id in ids)
        {
            if (!Salvageable(player, id))
                return LoopbackReply.Result(UnknownThingResult);
        }
        List<object> removed = new List<object>();
        int gold = 0;
        foreach (long id in ids)
        {
            gold += SampleGameContent.HeroSalePrice(SampleGameContent.BaseHeroOf(player.heroes[id]));
            ForgetHero(player, id);
            removed.Add(Number(id));
        }
        player.coins += gold;
        player.rewards.Add("sold " + Number(ids.Count) + " heroes coins x" + Number(gold));
        Notify();
        Dictionary<string, object> answer = Values(PlayerDataKeys.SelectedHeroesParam, Number(ids.Count),
                                                   GoodsLists.RewardListKey,
                                                   new List<object> { Goods(PlayerAttributeStore.Coins, gold) });
        Commands(answer)["HeroRemoveCommand"] = removed;
        return Ok(PushValues(answer, player));
    }

    private LoopbackReply Revive(Account account)
    {
        PlayerState player = account.player;
        if (player.premium < RevivePremium)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= RevivePremium;
        Notify();
        return Ok(PushValues(Values(FormationBattleWindow.ReviveFlagKey, "true"), player));
    }

    private LoopbackReply TrainLead(Account account)
    {
        PlayerState player = account.player;
        int crystals = TrainCrystals * (1 + player.trainStep / 5);
        if (player.coins < TrainGold || Held(player, SampleGameContent.Crystal) < crystals)
            return LoopbackReply.Result(NotEnoughResult);
        player.coins -= TrainGold;
        Take(player, SampleGameContent.Crystal, crystals);
        player.trainStep++;
        player.rewards.Add("training step " + Number(player.trainStep));
        Notify();
        Dictionary<string, object> answer = Values(TrainingKeys.HeroKey, HeroEntry(player, BaseItemData.FirstLeadId),
                                                   TrainingKeys.StateKey, TrainingStateOf(player));
        PushCounts(answer, player, SampleGameContent.Crystal);
        return Ok(PushValues(answer, player));
    }

    // The training's state: the step reached, what the next step needs and
    // costs, the bonuses applied so far and those the next step brings.
    private static Dictionary<string, object> TrainingStateOf(PlayerState player)
    {
        return new Dictionary<string, object>
        {
            { TrainingKeys.ValueA, Number(player.trainStep) },
            { TrainingKeys.Required, Number(TrainCrystals * (1 + player.trainStep / 5)) },
            { TrainingKeys.Step, Number(player.trainStep) },
            { TrainingKeys.ListedBonuses, TrainingBonuses(1) },
            { TrainingKeys.Cost, Number(TrainGold) },
            { TrainingKeys.Owned, Number(Held(player, SampleGameContent.Crystal)) },
            { TrainingKeys.Bonuses, TrainingBonuses(player.trainStep) },
        };
    }

    private static List<object> TrainingBonuses(int steps)
    {
        return new List<object>
        {
            Values(GoodsBean.ConfigIdKey, "100012", AttributeItemData.ValueKey, Number(TrainAttack * steps)),
            Values(GoodsBean.ConfigIdKey, "100011", AttributeItemData.ValueKey, Number(TrainHitPoints * steps)),
        };
    }
}
