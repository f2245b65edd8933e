using System;
using System.Collections.Generic;

// The store channel's payment as the recharge manager calls it: the amount
// is in hundredths of the currency unit. The platform device implements it.
public interface IRechargePayment
{
    void Pay(string orderId, string accountText, string itemText, string itemName, int count, int amount,
             string serverText, string lastText);
}

// What the recharge manager reaches of features not built yet.
public static class RechargeHooks
{
    // The receivers of an order result's second and third blocks, whose
    // managers are not built yet. Null: the block is left unread.
    public static IRechargeResultBlocks ResultBlocks;

    public static void Reset()
    {
        ResultBlocks = null;
    }
}

// What takes the order result's further blocks: the whole answer, when it
// holds the second block, before the order is read; the answer's data, when
// it holds the third block, after the order and before the recharge state.
public interface IRechargeResultBlocks
{
    void OnSecondBlock(Notification answer);
    void OnThirdBlock(Dictionary<string, object> data);
}

// Where the ids of paid orders whose result has not come wait across
// restarts, one comma-separated text.
public interface IOpenOrderStore
{
    string Load();
    void Save(string text);
}
