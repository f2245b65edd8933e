using System.Collections.Generic;

namespace GameTests.Data.Recharge
{
    // The store channel as the recharge tests see it: every payment it was
    // handed, and optionally the loopback server told of it as the channel's
    // own notice would.
    internal sealed class RecordingPayment : IRechargePayment
    {
        public readonly List<string> calls = new List<string>();
        public readonly List<string> orderIds = new List<string>();
        public readonly List<int> amounts = new List<int>();
        public bool reportToServer;

        public void Pay(string orderId, string accountText, string itemText, string itemName, int count, int amount,
                        string serverText, string lastText)
        {
            calls.Add(orderId + "|" + itemText + "|" + itemName + "|" + count + "|" + amount + "|" + lastText);
            orderIds.Add(orderId);
            amounts.Add(amount);
            if (reportToServer)
                LoopbackRecharge.ReportPaid(orderId, amount);
        }
    }

    internal sealed class MemoryOrderStore : IOpenOrderStore
    {
        public string text = string.Empty;

        public string Load()
        {
            return text;
        }

        public void Save(string value)
        {
            text = value;
        }
    }

    internal sealed class RechargeWindows : IGameWindows
    {
        public readonly List<string> calls = new List<string>();
        public readonly HashSet<int> open = new HashSet<int>();

        public void OpenWindow(int windowType, bool closeOthers, object[] arguments)
        {
            calls.Add("open:" + windowType);
        }

        public bool IsWindowOpen(int windowType)
        {
            return open.Contains(windowType);
        }

        public void ShowTip(string text)
        {
            calls.Add("tip:" + text);
        }

        public void CloseWaitingWindow()
        {
        }
    }

    internal static class RechargeTable
    {
        // Id, price, listed, required VIP level, first-purchase offer.
        public static string Item(int id, int price, int listed, int vip, bool special)
        {
            return "Id=\"" + id + "\" Name=\"item" + id + "\" PayAmount=\"" + price + "\" Enabled=\"" + listed +
                   "\" RequiredValue=\"" + vip + "\" Special=\"" + (special ? 1 : 0) + "\"";
        }
    }
}
