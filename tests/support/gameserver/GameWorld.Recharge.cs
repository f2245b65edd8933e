using System;
using System.Collections.Generic;

// The recharge and the VIP packs on the game server's world, per player.
// A recharge order is made for a listed package the player's VIP level
// reaches; the store stand-in (StoreStandIn) reports it paid at its price,
// as a store channel tells its game server; the order's result then
// credits the package's premium currency once (the first purchase of a
// first-purchase package its larger amount), adds the price to the amount
// recharged and raises the VIP level to the level that amount reaches. An
// order the store has not paid answers as not completed; asking again for
// a completed one credits nothing more. The other two order forms belong
// to channels this server has none of, so they are refused.
//
// The pack state: the values 1 to 3 are the recruit hall's tabs, which the
// hub's and the goals' buttons open: they only ask for the state. A value
// naming a VIP pack buys it once, for its premium price, when the player's
// VIP level reaches it.
internal sealed partial class GameWorld
{
    public sealed class OrderState
    {
        public string id;
        public int package;
        public bool paid;
        public bool credited;
    }

    public sealed partial class PlayerState
    {
        // The amount recharged, in whole currency units.
        public int recharged;
        public readonly SortedDictionary<string, OrderState> orders = new SortedDictionary<string, OrderState>(StringComparer.Ordinal);
        public readonly SortedSet<int> vipPacksBought = new SortedSet<int>();
    }

    private int m_NextOrder = 1;

    private void AddRechargeFeatures()
    {
        int first = SampleGameContent.FirstRechargeCode;
        m_Features[first + Array.IndexOf(SampleGameContent.RechargeRequests, RechargeKeys.CreateOrderRequest)] = CreateOrder;
        m_Features[first + Array.IndexOf(SampleGameContent.RechargeRequests, RechargeKeys.CreateOrderBRequest)] =
            account => LoopbackReply.Result(NotOfferedResult);
        m_Features[first + Array.IndexOf(SampleGameContent.RechargeRequests, RechargeKeys.CreateOrderCRequest)] =
            account => LoopbackReply.Result(NotOfferedResult);
        m_Features[first + Array.IndexOf(SampleGameContent.RechargeRequests, RechargeKeys.CheckOrderRequest)] =
            account => Ok(new Dictionary<string, object>());
        m_Features[first + Array.IndexOf(SampleGameContent.RechargeRequests, RechargeKeys.QueryOrderRequest)] = OrderResult;
        m_Features[SampleGameContent.PackStateCode] = PackState;
    }

    private LoopbackReply CreateOrder(Account account)
    {
        PlayerState player = account.player;
        SampleGameContent.RechargePackage package = SampleGameContent.RechargePackageOf(IntParam(RechargeKeys.FirstValue));
        if (package == null || package.requiredVip > player.vipLevel)
            return LoopbackReply.Result(UnknownThingResult);
        OrderState order = new OrderState { id = NewOrderId(), package = package.id };
        player.orders[order.id] = order;
        m_AccountsByOrder[order.id] = account;
        Notify();
        return Ok(Values(RechargeKeys.Order, OrderEntry(order)));
    }

    // An order id no account's order has, also after a state file was read.
    private string NewOrderId()
    {
        while (true)
        {
            string id = "order" + Number(m_NextOrder++);
            if (!m_AccountsByOrder.ContainsKey(id))
                return id;
        }
    }

    private LoopbackReply OrderResult(Account account)
    {
        PlayerState player = account.player;
        OrderState order;
        string id = TextParam(RechargeKeys.OrderId);
        if (id == null || !player.orders.TryGetValue(id, out order))
            return LoopbackReply.Result(UnknownThingResult);
        Dictionary<string, object> answer = Values(RechargeKeys.Order, OrderEntry(order));
        if (order.paid && !order.credited)
        {
            SampleGameContent.RechargePackage package = SampleGameContent.RechargePackageOf(order.package);
            bool first = package.firstPurchase && !player.rechargesBought.Contains(package.id);
            int premium = first ? package.firstPremium : package.premium;
            order.credited = true;
            player.premium += premium;
            player.recharged += package.price;
            if (!player.rechargesBought.Contains(package.id))
                player.rechargesBought.Add(package.id);
            player.vipLevel = Math.Max(player.vipLevel, SampleGameContent.VipLevelOf(player.recharged));
            player.rewards.Add("recharge " + order.id + " premium x" + Number(premium));
            Notify();
            answer[RechargeKeys.Order] = OrderEntry(order);
        }
        foreach (KeyValuePair<string, object> state in RechargeStateOf(player))
            answer[state.Key] = state.Value;
        return Ok(PushValues(answer, player));
    }

    private static Dictionary<string, object> OrderEntry(OrderState order)
    {
        return Values(RechargeKeys.OrderId, order.id, RechargeKeys.ItemId, Number(order.package), RechargeKeys.Completed,
                      order.credited ? "1" : "0");
    }

    // The store's report of a paid order: known, not paid before and paid
    // at its package's price in hundredths. Orders are the world's, whoever
    // made them: the store knows no accounts.
    public bool StorePaid(string orderId, long hundredths)
    {
        lock (m_Lock)
        {
            Account account;
            OrderState order;
            if (orderId == null || !m_AccountsByOrder.TryGetValue(orderId, out account) ||
                !account.player.orders.TryGetValue(orderId, out order))
                return false;
            SampleGameContent.RechargePackage package = SampleGameContent.RechargePackageOf(order.package);
            if (order.paid || package == null || hundredths != package.price * 100L)
                return false;
            order.paid = true;
            Reached(account);
            Notify();
            return true;
        }
    }

    private LoopbackReply PackState(Account account)
    {
        PlayerState player = account.player;
        int value = IntParam(HeroDrawManager.PackParam);
        Dictionary<string, object> answer = new Dictionary<string, object>();
        SampleGameContent.VipPack pack = SampleGameContent.VipPackOf(value);
        if (pack != null)
        {
            if (player.vipPacksBought.Contains(pack.id))
                return LoopbackReply.Result(AlreadyClaimed);
            if (player.vipLevel < pack.requiredVip)
                return LoopbackReply.Result(SampleGameContent.VipTooLowResult);
            if (player.premium < pack.price)
                return LoopbackReply.Result(NotEnoughResult);
            player.premium -= pack.price;
            player.vipPacksBought.Add(pack.id);
            List<object> goods = new List<object>();
            List<int> items = new List<int>();
            foreach (KeyValuePair<int, int> item in pack.goods)
            {
                Give(player, "vip pack " + Number(pack.id), item.Key, item.Value);
                goods.Add(Goods(item.Key, item.Value));
                items.Add(item.Key);
            }
            player.rewards.Add("vip pack " + Number(pack.id) + " premium x-" + Number(pack.price));
            Notify();
            answer[GoodsLists.RewardListKey] = goods;
            PushValues(answer, player);
            PushCounts(answer, player, items.ToArray());
        }
        else if (value < 0 || value > 3)
        {
            return LoopbackReply.Result(UnknownThingResult);
        }
        answer[HeroDrawManager.PackBlockKey] = Values(HeroDrawManager.PackCountersKey, ShopCountersOf(player),
                                                      HeroDrawManager.PackIdsKey, Numbers(player.vipPacksBought));
        return Ok(answer);
    }
}
