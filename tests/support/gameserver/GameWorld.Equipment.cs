using System;
using System.Collections.Generic;

// The equipment on the game server's world. A piece is put on a hero in the
// slot its record names (the piece the hero wore there goes to the bag, and
// a piece another hero wore leaves that hero) and taken off into the bag;
// strengthening raises a piece a level a time, up to the player's level,
// for gold; the refine rolls a change of the piece's refine value that a
// confirmation keeps or drops; auto equip puts the best piece of the bag in
// each empty slot of a hero; upgrade all strengthens every piece a hero
// wears once; selling pieces pays what their records sell for; the bag's
// room grows for premium currency, as much as the bag's expansion asks. A piece the player does not own, a hero the player does not
// own, too little gold or premium, a piece at its top level and shards the
// player does not hold are refused, the state unchanged.
internal sealed partial class GameWorld
{
    public sealed partial class PlayerState
    {
        // A refine rolled and not yet kept or dropped, by piece.
        public readonly Dictionary<long, int> pendingRefine = new Dictionary<long, int>();
    }

    public const int RoomStep = 10;
    public const int RoomPremium = 50;
    public const int RefineGold = 1000;
    public const int RefineStep = 2;

    private void AddEquipmentFeatures()
    {
        m_Features[SampleGameContent.EquipPutOnCode] = PutOnPiece;
        m_Features[SampleGameContent.EquipTakeOffCode] = TakeOffPiece;
        m_Features[SampleGameContent.EquipStrengthenCode] = StrengthenPiece;
        m_Features[SampleGameContent.EquipRefineCode] = RefinePiece;
        m_Features[SampleGameContent.EquipRefineConfirmCode] = ConfirmRefine;
        m_Features[SampleGameContent.AutoEquipCode] = AutoEquip;
        m_Features[SampleGameContent.UpgradeAllCode] = UpgradeAll;
        m_Features[SampleGameContent.EquipBatchCode] = SellPieces;
        // The sample game has no shards of equipment: none can be held,
        // sold or composed.
        m_Features[SampleGameContent.ShardBatchCode] = account => LoopbackReply.Result(UnknownThingResult);
        m_Features[SampleGameContent.ShardComposeCode] = account => LoopbackReply.Result(UnknownThingResult);
        m_Features[SampleGameContent.EquipCapacityCode] = account => GrowRoom(account, EquipWindowKeys.CapacityKey);
        m_Features[SampleGameContent.ShardCapacityCode] = account => GrowRoom(account, EquipWindowKeys.ShardCapacityKey);
    }

    private PieceState PieceParam(PlayerState player)
    {
        PieceState piece;
        return player.pieces.TryGetValue(LongParam(EquipWindowKeys.EquipIdKey), out piece) ? piece : null;
    }

    private LoopbackReply PutOnPiece(Account account)
    {
        PlayerState player = account.player;
        PieceState piece = PieceParam(player);
        long hero = LongParam(EquipWindowKeys.HeroIdKey);
        if (piece == null || !player.heroes.ContainsKey(hero) || piece.owner == hero)
            return LoopbackReply.Result(UnknownThingResult);
        long from = piece.owner;
        PieceState replaced = null;
        foreach (PieceState worn in player.pieces.Values)
        {
            if (worn.owner == hero && SampleGameContent.PieceSlot(worn.record) == SampleGameContent.PieceSlot(piece.record))
                replaced = worn;
        }
        if (replaced != null)
            replaced.owner = 0;
        piece.owner = hero;
        player.rewards.Add("equip " + Number(piece.record) + " on " + Number(hero));
        Notify();
        Dictionary<string, object> answer = Values(EquipAnswerKeys.Hero, HeroEntry(player, hero), EquipAnswerKeys.Piece,
                                                   PieceEntry(piece));
        if (from != 0)
            answer[EquipAnswerKeys.OtherHero] = HeroEntry(player, from);
        if (replaced != null)
            answer[EquipAnswerKeys.OtherPiece] = PieceEntry(replaced);
        return Ok(answer);
    }

    private LoopbackReply TakeOffPiece(Account account)
    {
        PlayerState player = account.player;
        PieceState piece = PieceParam(player);
        if (piece == null || piece.owner == 0)
            return LoopbackReply.Result(UnknownThingResult);
        if (BagFull(player))
            return LoopbackReply.Result(NoRoomResult);
        long hero = piece.owner;
        piece.owner = 0;
        player.rewards.Add("take off " + Number(piece.record));
        Notify();
        return Ok(Values(EquipAnswerKeys.Hero, HeroEntry(player, hero), EquipAnswerKeys.Piece, PieceEntry(piece)));
    }

    private static bool BagFull(PlayerState player)
    {
        int inBag = 0;
        foreach (PieceState piece in player.pieces.Values)
        {
            if (piece.owner == 0)
                inBag++;
        }
        return inBag >= player.equipRoom;
    }

    // Once (operation 1) or as many times as the gold allows, up to ten.
    private LoopbackReply StrengthenPiece(Account account)
    {
        PlayerState player = account.player;
        PieceState piece = PieceParam(player);
        if (piece == null)
            return LoopbackReply.Result(UnknownThingResult);
        int times = IntParam(EquipWindowKeys.OperationKey) == EquipStrengthenWindow.StrengthenOnce ? 1 : 10;
        List<object> gains = new List<object>();
        for (int i = 0; i < times && piece.level < player.level && player.coins >= SampleGameContent.StrengthenCost(piece.level); i++)
        {
            player.coins -= SampleGameContent.StrengthenCost(piece.level);
            piece.level++;
            gains.Add("1");
        }
        if (gains.Count == 0)
            return LoopbackReply.Result(piece.level >= player.level ? UnknownThingResult : NotEnoughResult);
        Notify();
        Dictionary<string, object> answer = Values(EquipAnswerKeys.Piece, PieceEntry(piece), EquipAnswerKeys.ValueList, gains);
        return Ok(PushValues(answer, player));
    }

    // A roll of the refine value: the change is shown and kept only when
    // confirmed; the gold is paid for the roll.
    private LoopbackReply RefinePiece(Account account)
    {
        PlayerState player = account.player;
        PieceState piece = PieceParam(player);
        int count = Math.Max(1, IntParam(EquipWindowKeys.RefineCountKey));
        if (piece == null)
            return LoopbackReply.Result(UnknownThingResult);
        if (player.coins < (long)RefineGold * count)
            return LoopbackReply.Result(NotEnoughResult);
        player.coins -= (long)RefineGold * count;
        player.pendingRefine[piece.id] = RefineStep * count;
        Notify();
        // The change the roll would make: the piece's attribute raised.
        Dictionary<string, object> changes = new Dictionary<string, object>();
        foreach (int attribute in SampleGameContent.PieceAttributes(piece.record).Keys)
            changes[Number(attribute)] = Number(RefineStep * count);
        Dictionary<string, object> answer = Values(EquipAnswerKeys.Piece, PieceEntry(piece), EquipWindowKeys.RefineChangesKey,
                                                   changes);
        return Ok(PushValues(answer, player));
    }

    // Operation 1 keeps the pending change, any other drops it.
    private LoopbackReply ConfirmRefine(Account account)
    {
        PlayerState player = account.player;
        PieceState piece = PieceParam(player);
        int change;
        if (piece == null || !player.pendingRefine.TryGetValue(piece.id, out change))
            return LoopbackReply.Result(NothingToClaimResult);
        player.pendingRefine.Remove(piece.id);
        if (IntParam(EquipWindowKeys.OperationKey) == 1)
            piece.refine += change;
        Notify();
        return Ok(Values(EquipAnswerKeys.Piece, PieceEntry(piece)));
    }

    private LoopbackReply AutoEquip(Account account)
    {
        PlayerState player = account.player;
        long hero = LongParam(SquadWindowKeys.HeroIdKey);
        if (!player.heroes.ContainsKey(hero))
            return LoopbackReply.Result(UnknownThingResult);
        List<object> changed = new List<object>();
        foreach (int slot in SampleGameContent.EquipSlots)
        {
            if (WornTable(player, hero).ContainsKey(Number(slot)))
                continue;
            // The best of the bag: the highest grade, then the highest level.
            PieceState best = null;
            foreach (PieceState piece in player.pieces.Values)
            {
                if (piece.owner != 0 || SampleGameContent.PieceSlot(piece.record) != slot)
                    continue;
                int grade = SampleGameContent.PieceGrade(piece.record);
                int bestGrade = best != null ? SampleGameContent.PieceGrade(best.record) : -1;
                if (grade > bestGrade || grade == bestGrade && piece.level > best.level)
                    best = piece;
            }
            if (best == null)
                continue;
            best.owner = hero;
            player.rewards.Add("equip " + Number(best.record) + " on " + Number(hero));
            changed.Add(PieceEntry(best));
        }
        if (changed.Count > 0)
            Notify();
        return Ok(Values(EquipAnswerKeys.Hero, HeroEntry(player, hero), EquipAnswerKeys.PieceList, changed,
                         EquipAnswerKeys.TreasureList, new List<object>()));
    }

    private LoopbackReply UpgradeAll(Account account)
    {
        PlayerState player = account.player;
        long hero = LongParam(SquadWindowKeys.HeroIdKey);
        if (!player.heroes.ContainsKey(hero))
            return LoopbackReply.Result(UnknownThingResult);
        List<object> raised = new List<object>();
        List<object> results = new List<object>();
        foreach (PieceState piece in player.pieces.Values)
        {
            if (piece.owner != hero || piece.level >= player.level || player.coins < SampleGameContent.StrengthenCost(piece.level))
                continue;
            player.coins -= SampleGameContent.StrengthenCost(piece.level);
            piece.level++;
            raised.Add(PieceEntry(piece));
            results.Add(Values(EquipKeys.EquipId, Number(piece.id), EquipKeys.ResultValue, "1"));
        }
        if (raised.Count == 0)
            return LoopbackReply.Result(NotEnoughResult);
        Notify();
        Dictionary<string, object> answer = Values(EquipAnswerKeys.ResultList, results, EquipAnswerKeys.PieceList, raised);
        return Ok(PushValues(answer, player));
    }

    // Pieces in the bag only, each once.
    private LoopbackReply SellPieces(Account account)
    {
        PlayerState player = account.player;
        List<long> ids = IdsParam(EquipAnswerKeys.EquipList);
        if (ids == null || ids.Count == 0 || new HashSet<long>(ids).Count != ids.Count)
            return LoopbackReply.Result(UnknownThingResult);
        foreach (long id in ids)
        {
            PieceState piece;
            if (!player.pieces.TryGetValue(id, out piece) || piece.owner != 0)
                return LoopbackReply.Result(UnknownThingResult);
        }
        List<object> removed = new List<object>();
        long gold = 0;
        foreach (long id in ids)
        {
            gold += SampleGameContent.PieceSalePrice(player.pieces[id].record);
            player.pieces.Remove(id);
            removed.Add(Number(id));
        }
        player.coins += gold;
        player.rewards.Add("sold " + Number(ids.Count) + " pieces coins x" + Number(gold));
        Notify();
        Dictionary<string, object> answer = Values(EquipAnswerKeys.ResultList, new List<object>(),
                                                   EquipAnswerKeys.PieceList, new List<object>(),
                                                   GoodsLists.RewardListKey,
                                                   new List<object> { Goods(PlayerAttributeStore.Coins, (int)gold) });
        Commands(answer)["EquipRemoveCommand"] = removed;
        return Ok(PushValues(answer, player));
    }

    // The equipment bag's or the shard bag's room, a step for premium currency.
    private LoopbackReply GrowRoom(Account account, string key)
    {
        PlayerState player = account.player;
        bool pieces = key == EquipWindowKeys.CapacityKey;
        int cost = Math.Max(0, pieces ? EquipManager.EquipExpandCostAt(player.equipRoom)
                                      : EquipManager.ShardExpandCostAt(player.shardRoom));
        if (player.premium < cost)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= cost;
        int room;
        if (pieces)
            room = player.equipRoom += RoomStep;
        else
            room = player.shardRoom += RoomStep;
        player.rewards.Add((pieces ? "equipment room " : "shard room ") + Number(room) + " premium x" + Number(cost));
        Notify();
        Dictionary<string, object> answer = Values(key, Number(room));
        return Ok(PushValues(answer, player));
    }
}
