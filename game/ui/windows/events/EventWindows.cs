using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// What the event windows share: their types, the paths of their parts, the
// fixed literals of their labels and how they read the event manager's
// records.
//
// The event manager names its records after the server's sections; the
// windows read them as the events' figures: the card-draw event is the
// balance section (its first value the units spent, its total, its second
// value the draws left, its span), the lottery the count section (its count
// the free draws, its second count the tickets, its span), the meal the
// time-window claim, the tiered rewards the claim list B (progress, claimed
// tier ids, end and state). The card draw's request is the balance action,
// the lottery's draw the count action, the tier claim the claim-B action.
public static class EventWindows
{
    public const EnumUIType MealWindow = EnumUIType.Window107;
    public const EnumUIType RechargeWindow = EnumUIType.Window120;
    public const EnumUIType RechargeGiftWindow = EnumUIType.Window123;
    public const EnumUIType LotteryWindow = EnumUIType.Window132;
    public const EnumUIType RewardPreviewWindow = EnumUIType.Window133;
    public const EnumUIType TieredWindow = EnumUIType.Window139;
    public const EnumUIType CardDrawWindow = EnumUIType.Window145;
    public const EnumUIType EventInfoWindow = EnumUIType.Window146;

    // The cells of every event reward list: the shared item slot.
    public const string CellPath = ItemSlotView.PrefabPath;
    // The same slot for the pages the events' bars open under them: a page
    // stands under the windows it opens (the goods received, a popup, the
    // recharge), and a slot of the windows' own kind inside it would lift
    // the page over them.
    public const string PageCellPath = "UI/Events/PageItemSlot";

    public const string DateFormat = "{0:yyyy-MM-dd HH:mm}";
    public const string EndedText = "Ended";
    public const string NameClosing = "[-]";

    // The names the event manager posts its answers under, as these windows
    // know them.
    public const string EventRecordChanged = FeatureManager446.BalanceDone;
    public const string ActivityDataChanged = FeatureManager446.ActionDone;
    public const string ActivityRewardResult = FeatureManager446.ClaimBDone;
    public const string RechargeDataChanged = RechargeKeys.ShopChanged;

    public static FeatureManager446 Events()
    {
        return ManagerRegistry.Instance.GetManager<FeatureManager446>();
    }

    // A server time as the date its label shows, in the device's zone.
    public static string Date(long ms)
    {
        return WindowText.Format(DateFormat, TimeHelper.Instance.ToDateTime(ms));
    }

    public static void Tip(int textId)
    {
        UIManager.Instance.ShowTip(WindowText.Text(textId));
    }

    public static void Close(EnumUIType type)
    {
        UIManager.Instance.CloseWindows(new[] { type });
    }

    public static void Show(Component part, bool shown)
    {
        if (part != null)
            part.gameObject.SetActive(shown);
    }

    public static void Show(GameObject part, bool shown)
    {
        if (part != null)
            part.SetActive(shown);
    }

    public static GameObject LoadCell()
    {
        return ResourceLoader.Instance.Load(CellPath) as GameObject;
    }

    public static GameObject LoadPageCell()
    {
        return ResourceLoader.Instance.Load(PageCellPath) as GameObject;
    }

    // One item slot under the parent at (x, y): the record's frame, icon and
    // grade-coloured name (with the grade's prefix once more when withGrade). An id with no record leaves the slot empty of a
    // name and logs; no template or parent makes no slot.
    public static ItemSlotView AddSlot(GameObject parent, GameObject template, int itemId, string countText,
                                       string nameClosing, int countLabel, bool withGrade, float x, float y)
    {
        if (parent == null || template == null)
            return null;
        GameObject made = UITools.AddChild(parent, template);
        if (made == null)
            return null;
        made.transform.localPosition = new Vector3(x, y, 0f);
        ItemSlotView slot = made.GetComponent<ItemSlotView>();
        BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(itemId);
        if (record == null)
            LogUtil.LogWarning("An event reward names no item record: " + WindowText.Number(itemId));
        if (slot != null)
            slot.SetItem(itemId, record != null ? record.SecondIcon : null, record != null ? record.Icon : null,
                         countText,
                         record != null ? WindowText.GradeName(record.Grade, record.Name) + nameClosing : string.Empty,
                         countLabel, false, false, withGrade && record != null ? record.Grade : -1, true);
        return slot;
    }

    public static void ClearSlots(GameObject parent)
    {
        WindowList.DestroyCells<ItemSlotView>(parent);
    }

    public static int Int(string text, int fallback)
    {
        int value;
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value) ? value : fallback;
    }
}

// A countdown label redrawn every frame: its text is made again only when
// the whole second it shows changes, so a frame costs a subtraction.
public sealed class CountdownText
{
    private const long kEnded = -1;
    private long m_Shown = long.MinValue;

    public void Show(UITextWidget label, long endMs)
    {
        if (label == null)
            return;
        long left = endMs - TimeHelper.Instance.ServerTimeMs;
        long seconds = left <= 0 ? kEnded : left / 1000;
        if (seconds == m_Shown)
            return;
        m_Shown = seconds;
        label.text = seconds == kEnded ? EventWindows.EndedText : TimeHelper.Instance.FormatCountdown(seconds);
    }
}
