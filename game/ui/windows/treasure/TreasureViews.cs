using System.Collections.Generic;
using NexilEngine;

// Drawing and routes that the treasure windows and cells share: a treasure's
// material value, its attribute texts (a value below the window's threshold
// as a percentage), its rows of attributes, and the way back to the window
// each was opened from.
public static class TreasureViews
{
    public const EnumUIType PackWindow = EnumUIType.Window38;
    public const EnumUIType SquadWindow = EnumUIType.Window9;
    public const EnumUIType LineupView = EnumUIType.Window178;
    public const EnumUIType StrengthenWindow = EnumUIType.Window43;
    public const EnumUIType RefineWindow = EnumUIType.Window67;
    public const EnumUIType DetailWindow = EnumUIType.Window68;
    public const EnumUIType BasicDetailWindow = EnumUIType.Window69;
    public const EnumUIType MaterialWindow = EnumUIType.Window46;
    public const EnumUIType SelectWindow = EnumUIType.Window42;

    // The record's entry under this key, with the treasure's own
    // accumulated value, is what the treasure is worth as a material.
    public const int MaterialValueKey = 100063;
    // The money item that sales yield.
    public const int Money = 100053;

    public const string ValuePrefix = "+";
    public const string PercentSuffix = "%";
    // Base attributes of an owned treasure are shown as a percentage below
    // this; a record's own values and unlocks below 1.
    public const float GrownPercentBelow = 5f;
    public const float PercentBelow = 1f;

    public static int RecordValue(TalismanPrototype record, int key)
    {
        int value;
        return record != null && ItemRecordTraits.Values(record).TryGetValue(key, out value) ? value : 0;
    }

    public static int MaterialValue(TreasureItemData treasure)
    {
        return treasure != null ? RecordValue(treasure.prototype, MaterialValueKey) + treasure.progress : 0;
    }

    // The sum of the materials of the ids that are still in the bag.
    public static int MaterialValue(BagManager bag, List<long> ids)
    {
        int total = 0;
        if (bag == null || ids == null)
            return total;
        foreach (long id in ids)
            total += MaterialValue(bag.GetTreasure(id));
        return total;
    }

    // What the record's yield tables give of money.
    public static int MoneyOf(Dictionary<int, int> yield)
    {
        int worth = 0;
        if (yield == null)
            return worth;
        foreach (KeyValuePair<int, int> entry in yield)
        {
            if (entry.Key == Money)
                worth += entry.Value;
        }
        return worth;
    }

    // The base value, grown by the level when the record grows the attribute.
    public static float Grown(TalismanPrototype record, int attribute, float baseValue, int level)
    {
        float perLevel;
        Dictionary<int, float> growth = ItemRecordTraits.GrowthPerLevel(record);
        return growth != null && growth.TryGetValue(attribute, out perLevel) ? baseValue + level * perLevel : baseValue;
    }

    // The prefix, then the value: a hundred times it with the suffix in the
    // percent form, else as a float's own text.
    public static string ValueText(string prefix, float value, bool percent)
    {
        return percent ? prefix + WindowText.Number(value * 100f) + PercentSuffix : prefix + WindowText.Number(value);
    }

    // Every row hidden, then one per base attribute of the record, in its
    // order, as far as the rows go: the value grown by the level when grown
    // is set; the percent form when the value (or, with byBase, the base)
    // is below the threshold.
    public static void FillBaseRows(TalismanPrototype record, int level, bool grown, float percentBelow, bool byBase,
                                    string prefix, UITextWidget[] names, UITextWidget[] values)
    {
        int rows = names != null ? names.Length : 0;
        for (int i = 0; i < rows; i++)
            ShowRow(names, values, i, false);
        if (record == null)
            return;
        int r = 0;
        foreach (KeyValuePair<int, float> entry in ItemRecordTraits.BaseAttributes(record))
        {
            if (r >= rows)
                break;
            float value = grown ? Grown(record, entry.Key, entry.Value, level) : entry.Value;
            ShowRow(names, values, r, true);
            WindowText.SetText(names[r], WindowText.Text(entry.Key));
            SetText(values, r, ValueText(prefix, value, (byBase ? entry.Value : value) < percentBelow));
            r++;
        }
    }

    public static void ShowRow(UITextWidget[] names, UITextWidget[] values, int i, bool shown)
    {
        if (names != null && i < names.Length && names[i] != null)
            names[i].gameObject.SetActive(shown);
        if (values != null && i < values.Length && values[i] != null)
            values[i].gameObject.SetActive(shown);
    }

    public static void SetText(UITextWidget[] labels, int i, string text)
    {
        if (labels != null && i < labels.Length)
            WindowText.SetText(labels[i], text);
    }

    public static void Show(Component part, bool shown)
    {
        if (part != null)
            part.gameObject.SetActive(shown);
    }

    public static void SetSprite(UISpriteWidget sprite, string name)
    {
        EquipViews.SetSprite(sprite, name);
    }

    // The record's icon and frame, and its grade-coloured name.
    public static void FillHead(TalismanPrototype record, UISpriteWidget icon, UISpriteWidget frame, UITextWidget name)
    {
        if (record == null)
            return;
        SetSprite(icon, record.Icon);
        SetSprite(frame, record.SecondIcon);
        WindowText.SetText(name, WindowText.GradeName(record.Grade, record.Name));
    }

    // ---- Where the windows go.

    // The pack on its treasures tab, the squad on its carousel's page, or
    // the type with no data.
    public static void GoBack(int returnType)
    {
        if (returnType == (int)PackWindow)
            OpenPack(EnumPackTab.Treasures);
        else if (returnType == (int)SquadWindow)
            EquipWindowRoutes.OpenSquad();
        else
            UIManager.Instance.OpenWindow(true, (EnumUIType)returnType, new object[0]);
    }

    public static void OpenPack(EnumPackTab tab)
    {
        UIManager.Instance.OpenWindow(true, PackWindow, new object[] { tab });
    }

    public static void OpenStrengthen(int returnType, TreasureItemData treasure, bool clearSelection)
    {
        UIManager.Instance.OpenWindow(true, StrengthenWindow, new object[0]);
        TreasureStrengthenWindow window = UIManager.Instance.GetWindow<TreasureStrengthenWindow>(StrengthenWindow);
        if (window != null)
            window.Init(returnType, treasure, clearSelection);
    }

    public static void OpenRefine(int source, TreasureItemData treasure)
    {
        UIManager.Instance.OpenWindow(true, RefineWindow, new object[0]);
        TreasureRefineWindow window = UIManager.Instance.GetWindow<TreasureRefineWindow>(RefineWindow);
        if (window != null)
            window.Open(source, treasure);
    }

    // The detail with bonds for a record that has them, the basic one else.
    public static EnumUIType DetailTypeOf(TalismanPrototype record)
    {
        return record != null && ItemRecordTraits.Bonds(record).Count > 0 ? DetailWindow : BasicDetailWindow;
    }

    public static void OpenDetail(EnumUIType returnType, TreasureItemData treasure)
    {
        UIManager.Instance.OpenWindow(true, DetailTypeOf(treasure != null ? treasure.prototype : null),
                                      new object[] { returnType, treasure });
    }

    // The detail of the treasure in a hero's slot, for the windows of the
    // hero's team (the squad, the lineup view).
    public static void OpenDetail(EnumUIType returnType, TreasureItemData treasure, long heroId, int slot)
    {
        UIManager.Instance.OpenWindow(true, DetailTypeOf(treasure != null ? treasure.prototype : null),
                                      new object[] { returnType, treasure, heroId, slot });
    }

    // The data of an answer, null when it brought none.
    public static Dictionary<string, object> AnswerData(Notification answer)
    {
        return EquipViews.AnswerData(answer);
    }

    public static Notification Request(string name, object sender)
    {
        return EquipViews.Request(name, sender);
    }
}
