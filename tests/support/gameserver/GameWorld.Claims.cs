using System;
using System.Collections.Generic;

// The log-in goals', the recharge's and the shops' parts of the world: the
// requests they answer, and the state document's part of each player.
internal sealed partial class GameWorld
{
    public const string ClaimsKey = "claims";

    private void AddRewardFeatures()
    {
        AddLoginGoalFeatures();
        AddRechargeFeatures();
        AddShopFeatures();
    }

    private static void DescribeClaims(PlayerState player, Dictionary<string, object> described)
    {
        List<object> orders = new List<object>();
        foreach (OrderState order in player.orders.Values)
            orders.Add(Values("id", order.id, "package", order.package, "paid", order.paid, "credited", order.credited));
        Dictionary<string, object> bought = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> goods in player.boughtToday)
            bought[Number(goods.Key)] = goods.Value;
        described[ClaimsKey] = Values("loginGoals", Numbers(player.loginGoalsClaimed), "recharged", player.recharged,
                                      "orders", orders, "vipPacks", Numbers(player.vipPacksBought), "boughtToday", bought);
    }

    private static void ReadClaims(PlayerState player, StateReader entry)
    {
        StateReader claims = new StateReader(entry.Place(ClaimsKey), entry.Map(ClaimsKey));
        foreach (long goal in claims.NumberList("loginGoals"))
        {
            if (Array.Find(SampleGameContent.LoginGoals, candidate => candidate.id == goal) == null)
                throw new FormatException(claims.Place("loginGoals") + " names no log-in goal: " + Number(goal));
            player.loginGoalsClaimed.Add((int)goal);
        }
        player.recharged = (int)claims.Long("recharged", 0, int.MaxValue);
        foreach (object value in claims.List("orders"))
        {
            StateReader order = new StateReader(claims.Place("orders"), value as Dictionary<string, object>);
            OrderState read = new OrderState
            {
                id = order.Text("id"), package = (int)order.Long("package", 0, int.MaxValue), paid = order.Flag("paid"),
                credited = order.Flag("credited"),
            };
            if (SampleGameContent.RechargePackageOf(read.package) == null || player.orders.ContainsKey(read.id))
                throw new FormatException(claims.Place("orders") + " holds an order of no package or twice: " + read.id);
            player.orders[read.id] = read;
        }
        foreach (long pack in claims.NumberList("vipPacks"))
        {
            if (SampleGameContent.VipPackOf((int)pack) == null)
                throw new FormatException(claims.Place("vipPacks") + " names no VIP pack: " + Number(pack));
            player.vipPacksBought.Add((int)pack);
        }
        foreach (KeyValuePair<long, long> goods in claims.NumberMap("boughtToday"))
        {
            if (SampleGameContent.ShopOfferOfGoods((int)goods.Key) == null || goods.Value < 0 || goods.Value > int.MaxValue)
                throw new FormatException(claims.Place("boughtToday") + " names goods no offer sells: " + Number(goods.Key));
            player.boughtToday[(int)goods.Key] = (int)goods.Value;
        }
    }
}
