using System.Collections.Generic;
using NexilEngine;

// What the windows under the activity tab bar share: their types, the
// requests they send themselves, and how they read the event manager.
public static class ActivityWindows
{
    public const EnumUIType TabBarWindow = EnumUIType.Window106;
    public const EnumUIType ShopWindow = EnumUIType.Window117;
    public const EnumUIType VipDailyWindow = EnumUIType.Window118;
    public const EnumUIType GrowthFundWindow = EnumUIType.Window119;
    public const EnumUIType VipWindow = EnumUIType.Window126;
    public const EnumUIType RankingWindow = EnumUIType.Window130;
    public const EnumUIType InfoWindow = EnumUIType.Window131;
    public const EnumUIType RankRewardWindow = EnumUIType.Window138;
    public const EnumUIType NoticeWindow = EnumUIType.Window176;
    public const EnumUIType VipDailyPopup = EnumUIType.Window184;

    // The shop's and the fund's requests name what they ask for by the
    // action's member name and carry one text argument.
    public const string ArgumentKey = "argument";
    public const string ActionKey = "action";

    public static FeatureManager446 Events()
    {
        return ManagerRegistry.Instance.GetManager<FeatureManager446>();
    }

    // The event a selection names: boxed as the event type (whatever its
    // number) or as a number; 0 for anything else.
    public static int EventId(object value)
    {
        if (value is EnumOfficialEventsType)
            return (int)(EnumOfficialEventsType)value;
        return WindowText.IntOr(value, 0);
    }

    // A record these windows can do without (a tab, a page, an event's
    // texts, an offer): null, without an error, when the tables lack it.
    public static T Find<T>(int id) where T : BasePrototype
    {
        BasePrototype record;
        return PrototypeManager.Instance.RecordsById.TryGetValue(id, out record) ? record as T : null;
    }

    public static Dictionary<string, object> Data(Notification answer)
    {
        return answer != null ? answer.Data as Dictionary<string, object> : null;
    }

    // A request of the window's own, with the waiting window, sent again
    // when the line drops.
    public static Notification NewRequest(string name, object sender)
    {
        Notification request = new Notification(name, sender, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    public static void SendAction(string name, object sender, string action, string argument)
    {
        Notification request = NewRequest(name, sender);
        request.SetParam(ArgumentKey, argument ?? string.Empty);
        request.SetParam(ActionKey, action);
        request.SendWithRetry(true, true, null);
    }

    // A player attribute as an int; an attribute not yet sent or not a
    // number counts as 0.
    public static int Attribute(int id)
    {
        return WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(id), 0);
    }

    // A player attribute's own text, empty when not yet sent.
    public static string AttributeText(int id)
    {
        object value = PlayerAttributeStore.Instance.GetValue(id);
        return value != null ? System.Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture)
                             : string.Empty;
    }

    // The screen fit of the window the part belongs to: the nearest one
    // above it; null outside a fitted window.
    public static ScreenAdapter AdapterOf(Component part)
    {
        for (Transform at = part != null ? part.transform : null; at != null; at = at.parent)
        {
            ScreenAdapter adapter = at.GetComponent<ScreenAdapter>();
            if (adapter != null)
                return adapter;
        }
        return null;
    }

    // The screen's scale for the part's window; 1 outside a fitted window.
    public static float ScaleOf(Component part)
    {
        ScreenAdapter adapter = AdapterOf(part);
        return adapter != null ? adapter.GetScale() : 1f;
    }

    // The list panel back where the window found it: no drag left over, its
    // first position and clip range, the clip's height in the screen's scale.
    public static void RestoreClip(UIWidgetPanel panel, UIDragScrollPanel drag, Vector3 position, Vector4 clip)
    {
        if (drag != null)
            drag.SetDragAmount(0f, 0f, false);
        if (panel == null)
            return;
        panel.transform.localPosition = position;
        panel.clipRange = clip;
        panel.clipRange = new Vector4(clip.x, clip.y, clip.z, clip.w * ScaleOf(panel));
    }

    // The list scrolled so that row i of the pitch is on top: the content
    // at y = lead + pitch × i and the clip moved the other way, its height
    // in the screen's scale.
    public static void ScrollToRow(UIWidgetPanel panel, int i, float lead, float clipLead, float pitch, float width,
                                   float height)
    {
        if (panel == null)
            return;
        Vector3 at = panel.transform.localPosition;
        panel.transform.localPosition = new Vector3(at.x, lead + pitch * i, at.z);
        panel.clipRange = new Vector4(-1f, clipLead - pitch * i, width, height);
        panel.clipRange = new Vector4(-1f, clipLead - pitch * i, width, height * ScaleOf(panel));
    }

    // A strip of tabs wide enough for eight and a part of the ninth: the
    // part at its right edge shows that more lie past it. A chosen tab
    // beyond the first view leads the strip, but the strip goes no further
    // than to bring its last tab to the right edge. The screen's fitting
    // moves the clip's centre into the strip's container, so the strip
    // scrolls about the clip's centre: the first tab stands at its left
    // edge, and the clip moves with the strip, so the view stays where it
    // stands on the screen.
    public const float TabStripWidth = 580f;
    public const float TabStripCentre = 192.5f;
    public const float FirstTabX = TabStripWidth * -0.5f + 32.5f;
    public const float TabStripHeight = 65f;
    public const float TabWidth = 66f;

    public static float TabStripShift(int i, int n, float firstX, float step)
    {
        float viewRight = TabStripWidth * 0.5f;
        float tabRight = firstX + step * i + TabWidth * 0.5f;
        if (i < 0 || i >= n || tabRight <= viewRight)
            return 0f;
        float lastRight = firstX + step * (n - 1) + TabWidth * 0.5f;
        return System.Math.Min(step * i, lastRight - viewRight);
    }

    public static void ScrollTabStrip(UIWidgetPanel panel, float shift)
    {
        if (panel == null)
            return;
        panel.transform.localPosition = new Vector3(-shift, 0f, 0f);
        panel.clipRange = new Vector4(shift, 0f, TabStripWidth, TabStripHeight);
    }
}
