using System;
using System.Collections.Generic;
using System.Reflection;
using NexilEngine;

// What the explorer leaves alone, and how it leaves a window: the small
// rule of the taps it never makes (a tap that ends the session, leaves the
// game or pays real money), the click handler a tap reaches, and the order
// in which it tries a window's ways back.
public static class ExploreRules
{
    // Click handlers ("Class.Method") a tap of which the explorer skips, and why.
    public static readonly Dictionary<string, string> SkippedHandlers = new Dictionary<string, string>
    {
        { "SettingsWindow.OnAccount", "opens the account's user centre, which logs the account out or switches it" },
        { "QuitConfirmWindow.OnOk", "leaves the game" },
        { "RechargePackageCell.OnBuy", "pays real money for a recharge package" },
        { "MonthlyPackWindow.OnBuyClicked", "pays real money for the monthly pack" },
    };

    // Windows every tap of which the explorer skips, and why.
    public static readonly Dictionary<string, string> SkippedWindows = new Dictionary<string, string>
    {
        { "LoginWindow", "the log-in: a tap there switches the server or the account" },
        { "AccountLoginWindow", "the log-in's account choice: a tap there switches the account" },
        { "ServerListWindow", "the server list: a tap there switches the server" },
        { "RegisterWindow", "the account's registration: a tap there switches the account" },
        { "ChangePasswordWindow", "the account's password: a tap there changes the account's log-in" },
        { "ResourceUpdateWindow", "the resources' update: a tap there restarts or leaves the game" },
    };

    // Windows that play by themselves: the explorer looks at them and waits
    // until they go, tapping nothing of them.
    public static readonly Dictionary<string, string> PlaysByItself = new Dictionary<string, string>
    {
        { "BattleWindow", "the fight's overlay: the fight plays to its end by itself" },
    };

    // The way-back words in the order the explorer tries them: the plain
    // ways out first, a confirmation and a leave last.
    public static readonly string[] WayBackOrder =
    {
        "close", "back", "cancel", "return", "city", "home", "town", "exit", "done", "continue", "ok", "leave", "quit",
    };

    // Why the explorer does not tap the target; null when it does.
    public static string SkipReason(ScreenWindow window, ScreenTarget target)
    {
        string reason;
        if (SkippedWindows.TryGetValue(window.Name, out reason))
            return reason;
        if (PlaysByItself.TryGetValue(window.Name, out reason))
            return reason;
        string handler = Handler(target.Object);
        if (handler != null && SkippedHandlers.TryGetValue(handler, out reason))
            return reason;
        return null;
    }

    // The click handler a tap of the object reaches ("Class.Method"), null
    // for none.
    public static string Handler(GameObject target)
    {
        ButtonScript button = target != null ? target.GetComponent<ButtonScript>() : null;
        ButtonEventSlot slot = button != null ? button.clickEvent : null;
        if (slot == null)
            return null;
        FieldInfo field = typeof(ButtonEventSlot).GetField("handler", BindingFlags.Instance | BindingFlags.NonPublic);
        Delegate handler = field != null ? field.GetValue(slot) as Delegate : null;
        if (handler == null)
            return null;
        MethodInfo method = handler.GetInvocationList()[0].Method;
        return method.DeclaringType.Name + "." + method.Name;
    }

    // Where a way back stands in the order tried: lower first; -1 for a
    // target that is none. A backdrop that takes taps (a menu's, which a tap
    // beside the menu closes) is the last way tried, though a person may not
    // see it as one.
    public static int WayBackRank(ScreenWindow window, ScreenTarget target)
    {
        string word = PlayerEyeChecks.WayBackWord(window, target);
        if (word == null)
            return target.Object.name.IndexOf(BackdropName, StringComparison.Ordinal) >= 0 ? WayBackOrder.Length + 1 : -1;
        int rank = Array.IndexOf(WayBackOrder, word);
        return rank >= 0 ? rank : WayBackOrder.Length;
    }

    public const string BackdropName = "Backdrop";
}
