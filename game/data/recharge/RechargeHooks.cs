using System;
using System.Collections.Generic;

// The store channel's payment as the recharge manager calls it: the amount
// is in hundredths of the currency unit. The platform device implements it.
public interface IRechargePayment
{
    void Pay(string orderId, string accountText, string itemText, string itemName, int count, int amount,
             string serverText, string lastText);
}

// What the recharge manager reaches outside the player data. Each entry is
// null until a test or a later feature installs it; null behaviour per entry.
public static class RechargeHooks
{
    // Null: the platform device's payment.
    public static IRechargePayment Payment;

    // The message box with an OK action. Null: the window manager's.
    public static Action<string, Action> MessageBox;

    // The preference text of the orders still waiting for their result.
    // Null: the player preferences.
    public static IOpenOrderStore OpenOrders;

    // The receivers of an order result's second and third blocks, whose
    // managers are not built yet. Null: the block is left unread.
    public static IRechargeResultBlocks ResultBlocks;

    public static void Reset()
    {
        Payment = null;
        MessageBox = null;
        OpenOrders = null;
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
