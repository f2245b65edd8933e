using System;
using System.Collections.Generic;

// Stands in for the window manager and the game state behind the network
// layer, recording every call as a line ("tip:<text>", "box:<text>",
// "restart" and so on) and keeping the message boxes' handlers, so that a
// test can press their buttons.
internal sealed class RecordingNetwork : INetworkUi, INetworkGame
{
    public readonly List<string> calls = new List<string>();
    public readonly List<Action> boxOk = new List<Action>();
    public readonly List<Action> boxCancel = new List<Action>();
    public readonly Dictionary<string, int> orders = new Dictionary<string, int>();
    public readonly List<Dictionary<string, object>> goodsUpdates = new List<Dictionary<string, object>>();
    public object loginReply = "login-reply";
    public string connectionMode = "1";
    public string selectedServer;
    public bool hasRechargeManager = true;
    private bool m_RestartPrompted;

    public int Count(string prefix)
    {
        int found = 0;
        foreach (string call in calls)
        {
            if (call.StartsWith(prefix, StringComparison.Ordinal))
                found++;
        }
        return found;
    }

    public void CloseWaitingWindow()
    {
        calls.Add("closeWaiting");
    }

    public void ShowTip(string text)
    {
        calls.Add("tip:" + text);
    }

    public void ShowMessageBox(string text, Action onOk, Action onCancel)
    {
        calls.Add("box:" + text);
        boxOk.Add(onOk);
        boxCancel.Add(onCancel);
    }

    public object LoginReply
    {
        get { return loginReply; }
    }

    public string ConnectionMode
    {
        get { return connectionMode; }
    }

    public string SelectedServerAddress
    {
        get { return selectedServer; }
    }

    public bool RestartPrompted
    {
        get { return m_RestartPrompted; }
        set { m_RestartPrompted = value; }
    }

    public IDictionary<string, int> PendingOrders
    {
        get { return hasRechargeManager ? orders : null; }
    }

    public void UpdateGoods(Dictionary<string, object> goods)
    {
        calls.Add("goods");
        goodsUpdates.Add(goods);
    }

    public void Restart()
    {
        calls.Add("restart");
    }

    public void SetPlayerAttribute(int id, string value)
    {
        calls.Add("attribute:" + id + "=" + value);
    }

    public void ShowRechargeConfirmation()
    {
        calls.Add("rechargeConfirmation");
    }

    public void SendOrderFollowUp(string orderKey)
    {
        calls.Add("followUp:" + orderKey);
    }

    public void ScheduleOrderCheck(string orderKey, float delaySeconds)
    {
        calls.Add("orderCheck:" + orderKey + "@" + delaySeconds.ToString(System.Globalization.CultureInfo.InvariantCulture));
    }

    public void ResetPendingRequest()
    {
        calls.Add("resetPending");
    }
}
