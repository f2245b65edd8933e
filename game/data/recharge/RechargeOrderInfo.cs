using System;
using System.Collections.Generic;
using System.Globalization;

// The texts the recharge feature speaks with the server. The state request
// is also the enter-game step's answer name.
public static class RechargeKeys
{
    public const string StateRequest = "FeatureData491";
    public const string CreateOrderRequest = "RechargeCreateOrder";
    public const string CreateOrderBRequest = "RechargeCreateOrderB";
    public const string CreateOrderCRequest = "RechargeCreateOrderC";
    public const string QueryOrderRequest = "RechargeOrderResult";
    public const string CheckOrderRequest = "RechargeCheckOrder";

    public const string State = "rechargeState";
    public const string StateCounter = "counter";
    public const string BoughtItems = "items";
    public const string Order = "order";
    public const string OrderId = "orderId";
    public const string OrderText = "orderText";
    public const string SecondText = "text";
    public const string FirstNumber = "number1";
    public const string SecondNumber = "number2";
    public const string ItemId = "itemId";
    public const string Completed = "flag";
    public const string FirstValue = "first";
    public const string SecondValue = "second";
    public const string ThirdValue = "value";
    public const string ChannelTexts = "channel";
    public const string FirstChannelText = "channel1";
    public const string SecondChannelText = "channel2";
    // The order-result blocks: the first handed on to the event-state
    // manager, the second and third to their receivers.
    public const string EventBlock = "section109520";
    public const string SecondBlock = "resultBlock2";
    public const string ThirdBlock = "resultBlock3";

    public const string OrderCompleted = "RechargeOrderCompleted";
    public const string OrderResult = "RechargeOrderResultShown";
    public const string ShopChanged = "RechargeShopChanged";
}

// The two choices of the recharge-state request: go to the recharge window,
// and close the other windows when doing so.
public struct RechargeOpenFlags
{
    public bool goToRecharge;
    public bool closeOthers;

    public RechargeOpenFlags(bool goToRecharge, bool closeOthers)
    {
        this.goToRecharge = goToRecharge;
        this.closeOthers = closeOthers;
    }
}

// One order as the server describes it. Every key is optional.
public class RechargeOrderInfo
{
    public string orderId;
    public string secondText;
    public int firstNumber;
    public int secondNumber;
    public int itemId;
    public bool completed;

    public RechargeOrderInfo()
    {
    }

    public RechargeOrderInfo(Dictionary<string, object> order)
    {
        if (order == null)
            return;
        orderId = Text(order, RechargeKeys.OrderId);
        secondText = Text(order, RechargeKeys.SecondText);
        firstNumber = Int(order, RechargeKeys.FirstNumber);
        secondNumber = Int(order, RechargeKeys.SecondNumber);
        itemId = Int(order, RechargeKeys.ItemId);
        completed = Int(order, RechargeKeys.Completed) == 1;
    }

    // The order id and the completed flag stay as first stored.
    public void CopyFrom(RechargeOrderInfo other)
    {
        secondText = other.secondText;
        firstNumber = other.firstNumber;
        secondNumber = other.secondNumber;
        itemId = other.itemId;
    }

    // No personal data: the order's own numbers only.
    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "Order {0}: item {1}, completed {2}", orderId, itemId,
                             completed);
    }

    internal static string Text(Dictionary<string, object> data, string key)
    {
        object value;
        return data.TryGetValue(key, out value) && value != null
                   ? Convert.ToString(value, CultureInfo.InvariantCulture) : null;
    }

    internal static int Int(Dictionary<string, object> data, string key)
    {
        string text = Text(data, key);
        return text == null ? 0 : int.Parse(text, NumberStyles.Integer, CultureInfo.InvariantCulture);
    }
}
