using System;
using System.Collections.Generic;
using System.Globalization;
using System.Net;
using NexilEngine;

// The checks between an answer's arrival and its delivery: the waiting
// window, transport failures, an answer without a document, the result code
// (also the id of the text shown for it) and the common goods. Main thread;
// no state of its own.
public class NetResultHandler
{
    public const int ResultOk = 0;
    public const int ResultShownAndDelivered = 20113;
    public const int ResultTip = 10000;
    public const int ResultRechargeConfirmation = 20005;
    public const int ResultRestart = 20087;
    public const int ResultRestartPrompt = 20162;
    public const int ResultAttributeReset = 25010;
    public const int ResultOrderPending = 25097;
    public const int ResultOrderFollowUp = 25116;

    // The attribute code 25010 clears.
    public const int ResetAttributeId = 1000133;
    // Checks of one pending order before it is given up.
    public const int MaxOrderChecks = 60;
    public const float OrderCheckDelaySeconds = 5.0f;

    public const string TimeoutTip = "The connection to the server timed out.";
    public const string ConnectionFailedTip = "The server could not be reached.";
    public const string EmptyAnswerText = "The server's answer could not be read: ";
    public const string TimeoutLogPrefix = "Request timed out: ";
    public const string FailureLogPrefix = "Request failed: ";
    public const string LogSeparator = " | ";

    private static NetResultHandler s_Instance;

    public static NetResultHandler Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new NetResultHandler();
            return s_Instance;
        }
    }

    // False for a transport failure: both clients are reset, and the resend
    // is offered when the request was stored for it, else a tip is shown. A
    // delivered answer clears the request's stored copy.
    public bool OnResponse(Notification response)
    {
        WebException error = response.GetParam(Notification.ErrorKey) as WebException;
        if (IsTrue(response.GetParam(Notification.WaitingKey)))
            NetworkHooks.Ui.CloseWaitingWindow();
        NotificationRetryStore retries = NotificationRetryStore.Instance;
        if (error != null)
        {
            RequestCommand.ResetWorkerClients();
            if (retries.Contains(response))
                retries.ShowRetryBox(response);
            else
                ShowNetError(response, error);
            return false;
        }
        retries.Remove(response);
        return true;
    }

    public void ShowNetError(Notification response, WebException error)
    {
        if (response.Name == NetProtocol.UnloggedName || response.Name == NetProtocol.DeviceReportName)
            return;
        bool timedOut = error.Status == WebExceptionStatus.Timeout;
        NetworkHooks.Ui.ShowTip(timedOut ? TimeoutTip : ConnectionFailedTip);
        Debug.Log((timedOut ? TimeoutLogPrefix : FailureLogPrefix) + response.Name + LogSeparator + error.Status +
                  LogSeparator + error.Message);
    }

    public bool CheckResponse(Notification response, Dictionary<string, object> document)
    {
        if (document != null)
            return true;
        NetworkHooks.Ui.ShowMessageBox(EmptyAnswerText + response.Name, null, null);
        return false;
    }

    // True when the answer goes on to its observers.
    public bool HandleResultCode(Notification response, int code)
    {
        INetworkGame game = NetworkHooks.Game;
        INetworkUi ui = NetworkHooks.Ui;
        switch (code)
        {
            case ResultOk:
                return true;
            case ResultShownAndDelivered:
                ui.ShowMessageBox(TextOf(code), null, null);
                return true;
            case ResultTip:
                ui.ShowTip(TextOf(code));
                return false;
            case ResultRechargeConfirmation:
                game.ShowRechargeConfirmation();
                return false;
            case ResultRestart:
                ui.ShowTip(TextOf(code));
                game.Restart();
                return false;
            case ResultRestartPrompt:
                if (!game.RestartPrompted)
                {
                    game.RestartPrompted = true;
                    Action restart = game.Restart;
                    ui.ShowMessageBox(TextOf(code), restart, restart);
                }
                return false;
            case ResultAttributeReset:
                game.SetPlayerAttribute(ResetAttributeId, "0");
                ui.ShowMessageBox(TextOf(code), null, null);
                return false;
            case ResultOrderPending:
                CountOrderCheck(game, OrderKeyOf(response));
                return false;
            case ResultOrderFollowUp:
                ui.ShowTip(TextOf(code));
                game.SendOrderFollowUp(OrderKeyOf(response));
                return false;
            default:
                ui.ShowMessageBox(TextOf(code), null, null);
                return false;
        }
    }

    public void ApplyCommonData(Dictionary<string, object> document)
    {
        object goods;
        if (document != null && document.TryGetValue(NetProtocol.CommonGoodsKey, out goods))
            NetworkHooks.Game.UpdateGoods(goods as Dictionary<string, object>);
        // The push commands run while the command manager runs.
        object commands;
        IServerCommands manager = NetworkHooks.Commands;
        if (manager != null && document != null && document.TryGetValue(NetProtocol.CommandsKey, out commands) &&
            commands is Dictionary<string, object>)
            manager.ExecuteCommands((Dictionary<string, object>)commands);
    }

    // One more check of a pending order; past the limit the order is given up.
    private static void CountOrderCheck(INetworkGame game, string key)
    {
        IDictionary<string, int> orders = game.PendingOrders;
        int count;
        if (orders == null || key == null || !orders.TryGetValue(key, out count))
            return;
        count++;
        if (count > MaxOrderChecks)
        {
            orders.Remove(key);
            return;
        }
        orders[key] = count;
        game.ScheduleOrderCheck(key, OrderCheckDelaySeconds);
    }

    private static string OrderKeyOf(Notification response)
    {
        object context = response.GetParam(Notification.ContextKey);
        return context != null ? Convert.ToString(context, CultureInfo.InvariantCulture) : null;
    }

    private static string TextOf(int code)
    {
        return TextManager.Instance.GetText(code);
    }

    private static bool IsTrue(object value)
    {
        bool flag;
        return value != null && bool.TryParse(value.ToString(), out flag) && flag;
    }
}
