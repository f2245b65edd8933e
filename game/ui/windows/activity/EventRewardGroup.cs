using System.Collections.Generic;
using System.Globalization;

// One group of an event's reward text: its title and its goods in text
// order.
public class EventRewardGroup
{
    public const char GroupSeparator = ';';
    public const char TitleSeparator = '#';
    public const char ItemSeparator = ',';
    public const char CountSeparator = '=';
    public const string SkippedGroupText = "An event reward group has no title mark: ";
    public const string SkippedItemText = "An event reward item does not read: ";

    private readonly List<EventRewardItem> m_Items = new List<EventRewardItem>();

    public string Title { get; set; }

    public List<EventRewardItem> Items
    {
        get { return m_Items; }
    }

    // "title#id=count,id=count;title#...". The text comes from the server:
    // a group without its title mark and an item that is not two integers
    // are skipped and logged, the rest is kept.
    public static List<EventRewardGroup> Parse(string text)
    {
        List<EventRewardGroup> groups = new List<EventRewardGroup>();
        if (string.IsNullOrEmpty(text))
            return groups;
        foreach (string groupText in text.Split(GroupSeparator))
        {
            if (groupText.Length == 0)
                continue;
            string[] parts = groupText.Split(TitleSeparator);
            if (parts.Length < 2)
            {
                LogUtil.LogWarning(SkippedGroupText + groupText);
                continue;
            }
            EventRewardGroup group = new EventRewardGroup();
            group.Title = parts[0];
            foreach (string itemText in parts[1].Split(ItemSeparator))
            {
                EventRewardItem item = EventRewardItem.Parse(itemText);
                if (item != null)
                    group.Items.Add(item);
                else
                    LogUtil.LogWarning(SkippedItemText + itemText);
            }
            groups.Add(group);
        }
        return groups;
    }
}

public class EventRewardItem
{
    public int GoodsId { get; set; }
    public int Count { get; set; }

    // Null unless the text is "id=count" with two integers.
    public static EventRewardItem Parse(string text)
    {
        string[] parts = text.Split(EventRewardGroup.CountSeparator);
        int id, count;
        if (parts.Length != 2 ||
            !int.TryParse(parts[0].Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out id) ||
            !int.TryParse(parts[1].Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out count))
            return null;
        return new EventRewardItem { GoodsId = id, Count = count };
    }
}
