using System;
using System.Collections.Generic;

// The bag, the talismans and the player's own small requests on the game
// server's world. A potion used restores stamina (the other items are no
// use on their own); items sold pay gold; a talisman is put on a hero (the
// one the hero wore goes back to the bag) and taken off; talismans fed to
// another raise its level; the bags' rooms grow for premium currency. The
// shop sells the sample items for premium currency at its prices; a new
// name for the player is taken as a role's name is; the player's effect of
// a kind runs an hour from the server's time; a text sent is taken; the
// sample world knows no redeem code, so every code is refused.
internal sealed partial class GameWorld
{
    public const int PotionStamina = 10;
    public const int ItemSaleGold = 20;
    public const int TreasureSaleGold = SampleGameContent.TreasureSalePrice;
    public const int RenamePremium = 100;
    public const long EffectLength = 3600L * 1000;
    public const int RedeemRefusedResult = SampleGameContent.RedeemRefusedResult;

    private void AddBagFeatures()
    {
        m_Features[SampleGameContent.UsePropsCode] = UseItem;
        m_Features[SampleGameContent.PropsBatchCode] = SellItems;
        m_Features[SampleGameContent.TreasureEquipCode] = PutOnTalisman;
        m_Features[SampleGameContent.TreasureRemoveCode] = TakeOffTalisman;
        m_Features[SampleGameContent.TreasureFeedCode] = FeedTalisman;
        m_Features[SampleGameContent.TreasureBatchCode] = SellTalismans;
        // A talisman's refine needs refine stones, which the sample game has none of.
        m_Features[SampleGameContent.TreasureActionCode] = account => LoopbackReply.Result(NotEnoughResult);
        m_Features[SampleGameContent.PropsCapacityCode] = account => GrowBag(account, true);
        m_Features[SampleGameContent.TreasureCapacityCode] = account => GrowBag(account, false);
        m_Features[SampleGameContent.QuickPurchaseCode] = BuyItem;
        m_Features[SampleGameContent.QuantityPurchaseCode] = BuyItem;
        m_Features[SampleGameContent.RenameCode] = Rename;
        m_Features[SampleGameContent.PlayerEffectCode] = StartEffect;
        m_Features[SampleGameContent.TextEntryCode] = account =>
            string.IsNullOrEmpty(TextParam(TextEntryWindow.TextParam)) ? LoopbackReply.Result(NotOfferedResult)
                                                                      : Ok(new Dictionary<string, object>());
        m_Features[SampleGameContent.RedeemCodeCode] = account => LoopbackReply.Result(RedeemRefusedResult);
    }

    private LoopbackReply UseItem(Account account)
    {
        PlayerState player = account.player;
        int item = IntParam(BagKeys.PropsId);
        int count = Math.Max(1, IntParam(BagKeys.Count));
        int stamina = item == SampleGameContent.Potion ? PotionStamina
                    : item == SampleGameContent.StaminaTonic ? SampleGameContent.TonicStamina : 0;
        if (stamina == 0)
            return LoopbackReply.Result(NotOfferedResult);
        if (!Take(player, item, count))
            return LoopbackReply.Result(NotEnoughResult);
        player.stamina += stamina * count;
        player.rewards.Add((item == SampleGameContent.Potion ? "used potion x" : "used tonic x") + Number(count));
        Notify();
        return Ok(PushCounts(PushValues(new Dictionary<string, object>(), player), player, item));
    }

    private LoopbackReply SellItems(Account account)
    {
        PlayerState player = account.player;
        List<long> ids = IdsParam(BagKeys.SelectionList);
        if (ids == null || ids.Count == 0 || new HashSet<long>(ids).Count != ids.Count)
            return LoopbackReply.Result(UnknownThingResult);
        long gold = 0;
        foreach (long id in ids)
        {
            if (Held(player, (int)id) <= 0)
                return LoopbackReply.Result(UnknownThingResult);
        }
        foreach (long id in ids)
        {
            gold += (long)ItemSaleGold * Held(player, (int)id);
            player.items.Remove((int)id);
        }
        player.coins += gold;
        player.rewards.Add("sold items coins x" + Number(gold));
        Notify();
        List<object> props = new List<object>();
        foreach (KeyValuePair<int, int> item in player.items)
            props.Add(Values(BagKeys.Count, Number(item.Value), BagKeys.ConfigId, Number(item.Key)));
        Dictionary<string, object> answer = Values(BagKeys.PropsList, props, GoodsLists.RewardListKey,
                                                   new List<object> { Goods(PlayerAttributeStore.Coins, (int)gold) });
        return Ok(PushValues(answer, player));
    }

    private TalismanState TalismanParam(PlayerState player)
    {
        TalismanState talisman;
        return player.talismans.TryGetValue(LongParam(TreasureWindowKeys.TreasureIdKey), out talisman) ? talisman : null;
    }

    private LoopbackReply PutOnTalisman(Account account)
    {
        PlayerState player = account.player;
        TalismanState talisman = TalismanParam(player);
        long hero = LongParam(TreasureWindowKeys.HeroIdKey);
        if (talisman == null || !player.heroes.ContainsKey(hero) || talisman.owner == hero)
            return LoopbackReply.Result(UnknownThingResult);
        long from = talisman.owner;
        TalismanState replaced = null;
        foreach (TalismanState worn in player.talismans.Values)
        {
            if (worn.owner == hero)
                replaced = worn;
        }
        if (replaced != null)
            replaced.owner = 0;
        talisman.owner = hero;
        Notify();
        Dictionary<string, object> answer = Values(BagKeys.EquippingHero, HeroEntry(player, hero), BagKeys.Treasure,
                                                   TalismanEntry(talisman));
        if (from != 0)
            answer[BagKeys.OtherHero] = HeroEntry(player, from);
        if (replaced != null)
            answer[BagKeys.OtherTreasure] = TalismanEntry(replaced);
        return Ok(answer);
    }

    private LoopbackReply TakeOffTalisman(Account account)
    {
        PlayerState player = account.player;
        TalismanState talisman = TalismanParam(player);
        if (talisman == null || talisman.owner == 0)
            return LoopbackReply.Result(UnknownThingResult);
        long hero = talisman.owner;
        talisman.owner = 0;
        Notify();
        return Ok(Values(BagKeys.OtherHero, HeroEntry(player, hero), BagKeys.OtherTreasure, TalismanEntry(talisman)));
    }

    // Each talisman fed (one in the bag, not the one fed) gives a level.
    private LoopbackReply FeedTalisman(Account account)
    {
        PlayerState player = account.player;
        TalismanState talisman = TalismanParam(player);
        List<long> materials = IdsParam(BagKeys.MaterialList);
        if (talisman == null || materials == null || materials.Count == 0 || new HashSet<long>(materials).Count != materials.Count)
            return LoopbackReply.Result(UnknownThingResult);
        foreach (long id in materials)
        {
            TalismanState material;
            if (id == talisman.id || !player.talismans.TryGetValue(id, out material) || material.owner != 0)
                return LoopbackReply.Result(UnknownThingResult);
        }
        List<object> removed = new List<object>();
        foreach (long id in materials)
        {
            player.talismans.Remove(id);
            removed.Add(Number(id));
        }
        talisman.level += materials.Count;
        Notify();
        Dictionary<string, object> answer = Values(BagKeys.Treasure, TalismanEntry(talisman));
        Commands(answer)["TreasureRemoveCommand"] = removed;
        return Ok(answer);
    }

    private LoopbackReply SellTalismans(Account account)
    {
        PlayerState player = account.player;
        List<long> ids = IdsParam(BagKeys.SelectionList);
        if (ids == null || ids.Count == 0)
            return LoopbackReply.Result(UnknownThingResult);
        foreach (long id in ids)
        {
            TalismanState talisman;
            if (!player.talismans.TryGetValue(id, out talisman) || talisman.owner != 0)
                return LoopbackReply.Result(UnknownThingResult);
        }
        List<object> removed = new List<object>();
        foreach (long id in ids)
        {
            player.talismans.Remove(id);
            removed.Add(Number(id));
        }
        player.coins += (long)TreasureSaleGold * ids.Count;
        Notify();
        Dictionary<string, object> answer = Values(GoodsLists.RewardListKey,
                                                   new List<object> { Goods(PlayerAttributeStore.Coins, TreasureSaleGold * ids.Count) });
        Commands(answer)["TreasureRemoveCommand"] = removed;
        return Ok(PushValues(answer, player));
    }

    private LoopbackReply GrowBag(Account account, bool props)
    {
        PlayerState player = account.player;
        if (player.premium < RoomPremium)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= RoomPremium;
        int room = props ? player.propsRoom += RoomStep : player.treasureRoom += RoomStep;
        Notify();
        return Ok(PushValues(Values(TreasureWindowKeys.CapacityKey, Number(room)), player));
    }

    private LoopbackReply BuyItem(Account account)
    {
        PlayerState player = account.player;
        int item = IntParam(PurchaseWindowBase.ItemKey);
        int count = IntParam(PurchaseWindowBase.CountKey);
        int price = SampleGameContent.ShopPrice(item);
        if (price <= 0 || count <= 0 || count > SampleGameContent.ShopLimit)
            return LoopbackReply.Result(UnknownThingResult);
        if (player.premium < (long)price * count)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= (long)price * count;
        Give(player, "bought", item, count);
        Notify();
        Dictionary<string, object> answer = Values(GoodsLists.RewardListKey, new List<object> { Goods(item, count) },
                                                   PurchaseWindowBase.ItemKey, Number(item), PurchaseWindowBase.CountKey, Number(count));
        return Ok(PushCounts(PushValues(answer, player), player, item));
    }

    private LoopbackReply Rename(Account account)
    {
        PlayerState player = account.player;
        string name = (TextParam(RenameWindow.NameKey) ?? string.Empty).Trim();
        if (!IsPlayerName(name))
            return LoopbackReply.Result(NameRefused);
        foreach (Account other in m_Accounts.Values)
        {
            if (other != account && other.hasRole && string.Equals(other.player.name, name, StringComparison.Ordinal))
                return LoopbackReply.Result(NameTaken);
        }
        if (player.premium < RenamePremium)
            return LoopbackReply.Result(NotEnoughResult);
        player.premium -= RenamePremium;
        player.name = name;
        Notify();
        return Ok(PushValues(Values(RenameWindow.NameKey, name), player));
    }

    private LoopbackReply StartEffect(Account account)
    {
        int type = IntParam(PlayerEffectManager.RequestValueKey);
        if (type <= 0)
            return LoopbackReply.Result(UnknownThingResult);
        return Ok(Values(PlayerEffectManager.SingleEffectKey,
                         Values(PlayerEffectData.TypeKey, Number(type), PlayerEffectData.EndTimeKey, Number(ServerTime + EffectLength))));
    }
}
