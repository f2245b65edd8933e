using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The recharge commands on the loopback game server (codes 3801-3899). The
// server keeps the prices, the orders it made, which of them the payment
// channel reported paid (at the right amount) and the items bought. An order
// result says completed only for an order the channel paid; an order for an
// unknown item is refused (30110).
internal static class LoopbackRecharge
{
    public const int State = 3801;
    public const int CreateOrder = 3802;
    public const int OrderResult = 3803;
    public const int CheckOrder = 3804;
    public const int UnknownItem = 30110;

    // Item id -> price in whole units.
    public static readonly Dictionary<int, int> prices = new Dictionary<int, int>();
    // Order id -> item id.
    public static readonly Dictionary<string, int> orders = new Dictionary<string, int>();
    public static readonly HashSet<string> paid = new HashSet<string>();
    public static readonly List<int> bought = new List<int>();
    public static int counter;
    private static int s_NextOrder;

    public static void Reset(params int[] itemAndPrice)
    {
        prices.Clear();
        orders.Clear();
        paid.Clear();
        bought.Clear();
        counter = 0;
        s_NextOrder = 0;
        for (int i = 0; i + 1 < itemAndPrice.Length; i += 2)
            prices[itemAndPrice[i]] = itemAndPrice[i + 1];
    }

    // The payment channel's report, checked as a real server checks its
    // channel's notice: a known order paid at its price in hundredths.
    public static bool ReportPaid(string orderId, int amount)
    {
        lock (orders)
        {
            int item;
            if (!orders.TryGetValue(orderId, out item) || prices[item] * 100 != amount)
                return false;
            paid.Add(orderId);
            return true;
        }
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(State, request => LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0," + StateJson() + "}"));
        answers.Add(CreateOrder, AnswerCreateOrder);
        answers.Add(OrderResult, AnswerOrderResult);
        answers.Add(CheckOrder, request => LoopbackReply.Result(0));
    }

    private static LoopbackReply AnswerCreateOrder(LoopbackRequest request)
    {
        int item = Convert.ToInt32(request.Data(RechargeKeys.FirstValue), CultureInfo.InvariantCulture);
        lock (orders)
        {
            if (!prices.ContainsKey(item))
                return LoopbackReply.Result(UnknownItem);
            string orderId = "order" + (++s_NextOrder).ToString(CultureInfo.InvariantCulture);
            orders[orderId] = item;
            return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + RechargeKeys.Order + "\":" +
                                      OrderJson(orderId, item, false) + "}");
        }
    }

    private static LoopbackReply AnswerOrderResult(LoopbackRequest request)
    {
        string orderId = Convert.ToString(request.Data(RechargeKeys.OrderId), CultureInfo.InvariantCulture);
        lock (orders)
        {
            int item;
            if (!orders.TryGetValue(orderId, out item))
                return LoopbackReply.Result(UnknownItem);
            bool done = paid.Contains(orderId);
            if (done && !bought.Contains(item))
            {
                bought.Add(item);
                counter += prices[item];
            }
            return LoopbackReply.Json("{\"" + NetProtocol.ResultKey + "\":0,\"" + RechargeKeys.Order + "\":" +
                                      OrderJson(orderId, item, done) + "," + StateJson() + "}");
        }
    }

    private static string OrderJson(string orderId, int item, bool done)
    {
        return "{\"" + RechargeKeys.OrderId + "\":\"" + orderId + "\",\"" + RechargeKeys.ItemId + "\":\"" + item +
               "\",\"" + RechargeKeys.Completed + "\":\"" + (done ? 1 : 0) + "\"}";
    }

    private static string StateJson()
    {
        StringBuilder json = new StringBuilder();
        json.Append('"').Append(RechargeKeys.State).Append("\":{\"").Append(RechargeKeys.StateCounter).Append("\":\"")
            .Append(counter).Append("\",\"").Append(RechargeKeys.BoughtItems).Append("\":[");
        for (int i = 0; i < bought.Count; i++)
            json.Append(i > 0 ? "," : "").Append('"').Append(bought[i]).Append('"');
        return json.Append("]}").ToString();
    }
}
