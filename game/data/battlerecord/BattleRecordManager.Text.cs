using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The battle record as one line of text, and back. Sections are separated by
// '$': the format version, the fights, the side entries, the units of side 1,
// the units of side 0, the side names and the scene the text was written in.
// Fights and units are separated by '>', actions (and the items of a unit's
// fields) by ',', the twelve fields of an action and the four of a unit by
// ';', list items by ':', and the items of one group of a nested list by '|'.
// Numbers are decimal in the invariant culture; a float keeps every bit.
public partial class BattleRecordManager
{
    public const string FormatVersion = "1";
    public const char SectionSeparator = '$';
    public const char GroupSeparator = '>';
    public const char ItemSeparator = ',';
    public const char FieldSeparator = ';';
    public const char ListSeparator = ':';
    public const char NestedSeparator = '|';
    // Property keys are written without their first three characters and read
    // back with these in front; every recorded key begins with them.
    public const string KeyPrefix = "100";
    public const int ActionFields = 12;
    public const int UnitFields = 4;
    // A record text comes from the game server too: a longer one is refused unread.
    public const int MaxTextLength = 4 * 1024 * 1024;
    public const string DebugTextPrefix = "Battle record rolls: ";
    public const string RefusedTextPrefix = "A battle record text was refused: ";
    public const string SkippedKeyText = "A unit property whose key does not fit the record text was left out: ";
    private static readonly char[] s_Separators =
    {
        SectionSeparator, GroupSeparator, ItemSeparator, FieldSeparator, ListSeparator, NestedSeparator,
    };

    // ---- writing ----

    public string WriteRecord()
    {
        EnsureLists();
        StringBuilder text = new StringBuilder();
        StringBuilder debug = new StringBuilder();
        text.Append(FormatVersion).Append(SectionSeparator);
        for (int f = 0; f < records.Count; f++)
        {
            if (f > 0)
            {
                text.Append(GroupSeparator);
                debug.Append(GroupSeparator);
            }
            List<BattleActionRecord> actions = records[f].actions;
            for (int a = 0; a < actions.Count; a++)
            {
                if (a > 0)
                {
                    text.Append(ItemSeparator);
                    debug.Append(ItemSeparator);
                }
                WriteAction(text, actions[a]);
                WriteDebug(debug, actions[a].rollEntries);
            }
        }
        text.Append(SectionSeparator);
        WriteInts(text, sideEntries[0], ItemSeparator);
        text.Append(FieldSeparator);
        WriteInts(text, sideEntries[1], ItemSeparator);
        text.Append(SectionSeparator);
        WriteUnits(text, unitsSide1);
        text.Append(SectionSeparator);
        WriteUnits(text, unitsSide0);
        text.Append(SectionSeparator);
        text.Append(CleanName(sideNames[0])).Append(FieldSeparator).Append(CleanName(sideNames[1]));
        text.Append(SectionSeparator);
        IGameHost main = GameHost.Current;
        text.Append((main != null ? main.SceneId : 0).ToString(CultureInfo.InvariantCulture));
        LogUtil.LogWarning(DebugTextPrefix + debug);
        return text.ToString();
    }

    private static void WriteAction(StringBuilder text, BattleActionRecord action)
    {
        text.Append(action.actorSide.ToString(CultureInfo.InvariantCulture)).Append(FieldSeparator);
        text.Append(action.actorSlot.ToString(CultureInfo.InvariantCulture)).Append(FieldSeparator);
        WriteInts(text, action.targetSides, ListSeparator);
        text.Append(FieldSeparator);
        WriteNested(text, action.targetEntries);
        text.Append(FieldSeparator);
        WriteNested(text, action.codeEntries);
        text.Append(FieldSeparator);
        WriteNested(text, action.slotEntriesA);
        text.Append(FieldSeparator);
        for (int i = 0; i < action.values.Count; i++)
        {
            if (i > 0)
                text.Append(ListSeparator);
            text.Append(FloatText(action.values[i]));
        }
        text.Append(FieldSeparator);
        WriteFlags(text, action.flagsA);
        text.Append(FieldSeparator);
        WriteInts(text, action.numbers, ListSeparator);
        text.Append(FieldSeparator);
        WriteNested(text, action.slotEntriesB);
        text.Append(FieldSeparator);
        WriteNested(text, action.sideGroupEntries);
        text.Append(FieldSeparator);
        WriteFlags(text, action.flagsB);
    }

    private static void WriteUnits(StringBuilder text, List<BattleUnitSnapshot> units)
    {
        List<KeyValuePair<int, object>> values = new List<KeyValuePair<int, object>>();
        for (int u = 0; u < units.Count; u++)
        {
            if (u > 0)
                text.Append(GroupSeparator);
            BattleUnitSnapshot unit = units[u];
            unit.CopyValues(true, values);
            WriteProperties(text, values, true);
            text.Append(FieldSeparator);
            unit.CopyValues(false, values);
            WriteProperties(text, values, false);
            text.Append(FieldSeparator);
            WriteInts(text, unit.slotIds, ItemSeparator);
            text.Append(FieldSeparator);
            WriteInts(text, unit.itemIds, ItemSeparator);
        }
    }

    private static void WriteProperties(StringBuilder text, List<KeyValuePair<int, object>> properties, bool floats)
    {
        bool first = true;
        foreach (KeyValuePair<int, object> item in properties)
        {
            string key = item.Key.ToString(CultureInfo.InvariantCulture);
            if (key.Length <= KeyPrefix.Length || !key.StartsWith(KeyPrefix, System.StringComparison.Ordinal))
            {
                LogUtil.LogWarning(SkippedKeyText + key);
                continue;
            }
            if (!first)
                text.Append(ItemSeparator);
            first = false;
            text.Append(key, KeyPrefix.Length, key.Length - KeyPrefix.Length).Append(ListSeparator);
            if (floats)
                text.Append(FloatText(item.Value is float ? (float)item.Value : 0f));
            else
                text.Append((item.Value is int ? (int)item.Value : 0).ToString(CultureInfo.InvariantCulture));
        }
    }

    private static void WriteInts(StringBuilder text, List<int> values, char separator)
    {
        for (int i = 0; i < values.Count; i++)
        {
            if (i > 0)
                text.Append(separator);
            text.Append(values[i].ToString(CultureInfo.InvariantCulture));
        }
    }

    // Read as entries: the lists are made only for a reader that asks for them.
    private static void WriteNested(StringBuilder text, EntryLists groups)
    {
        for (int g = 0; g < groups.Count; g++)
        {
            if (g > 0)
                text.Append(ListSeparator);
            if (groups.IsNull(g))
                continue;
            for (int i = 0; i < groups.LengthOf(g); i++)
            {
                if (i > 0)
                    text.Append(NestedSeparator);
                text.Append(groups.EntryAt(g, i).ToString(CultureInfo.InvariantCulture));
            }
        }
    }

    private static void WriteFlags(StringBuilder text, List<bool> flags)
    {
        for (int i = 0; i < flags.Count; i++)
        {
            if (i > 0)
                text.Append(ListSeparator);
            text.Append(flags[i] ? '1' : '0');
        }
    }

    // Read as entries: the roll lines are made only for a reader that asks for them.
    private static void WriteDebug(StringBuilder text, RollEntries lists)
    {
        for (int g = 0; g < lists.Count; g++)
        {
            if (g > 0)
                text.Append(ListSeparator);
            if (lists.IsNull(g))
                continue;
            for (int i = 0; i < lists.LengthOf(g); i++)
            {
                if (i > 0)
                    text.Append(NestedSeparator);
                text.Append(System.Convert.ToString(lists.LineAt(g, i), CultureInfo.InvariantCulture));
            }
        }
    }

    // The round-trip form: the device's culture would write a decimal comma,
    // which is a separator of the format, and its default form drops digits.
    public static string FloatText(float value)
    {
        return value.ToString("R", CultureInfo.InvariantCulture);
    }

    // A side name is a player's name: the format's separators in it would
    // split the text in the wrong places, so they are left out.
    public static string CleanName(string name)
    {
        if (string.IsNullOrEmpty(name))
            return string.Empty;
        if (name.IndexOfAny(s_Separators) < 0)
            return name;
        StringBuilder clean = new StringBuilder(name.Length);
        foreach (char c in name)
            if (System.Array.IndexOf(s_Separators, c) < 0)
                clean.Append(c);
        return clean.ToString();
    }

    // ---- reading ----

    // The version before the first '$' is 1; false for a text without '$'.
    public static bool IsRecordTextValid(string text)
    {
        if (text == null)
            return false;
        int end = text.IndexOf(SectionSeparator);
        int version;
        return end >= 0 && TryInt(text.Substring(0, end), out version) && version == 1;
    }

    // The scene id after the last '$'; -1 for a text without one or without a number there.
    public static int GetRecordSceneId(string text)
    {
        int at = text != null ? text.LastIndexOf(SectionSeparator) : -1;
        int scene;
        if (at < 0 || !TryInt(text.Substring(at + 1), out scene))
            return -1;
        return scene;
    }

    // The fights, side entries, units and side names of the text replace the
    // record, ready for the playback. The text is read whole before anything
    // changes: a text that is too long, misses a field or holds a number that
    // does not parse is logged and refused, and the record stays as it was.
    public bool LoadRecord(string text)
    {
        LoadedRecord loaded;
        string fault = Parse(text, out loaded);
        if (fault != null)
        {
            LogUtil.LogError(RefusedTextPrefix + fault);
            return false;
        }
        InitBattle();
        records = loaded.records;
        m_RecordCount = loaded.records.Count;
        m_ActionCount = loaded.actionCount;
        sideEntries = loaded.sideEntries;
        unitsSide1 = loaded.unitsSide1;
        unitsSide0 = loaded.unitsSide0;
        if (loaded.sideNames != null)
            sideNames = loaded.sideNames;
        return true;
    }

    // Whether the text would load, without loading it.
    public static bool CanLoadRecord(string text)
    {
        LoadedRecord loaded;
        return Parse(text, out loaded) == null;
    }

    private sealed class LoadedRecord
    {
        public List<BattleRecord> records = new List<BattleRecord>();
        public int actionCount;
        public List<int>[] sideEntries = { new List<int>(), new List<int>() };
        public List<BattleUnitSnapshot> unitsSide1 = new List<BattleUnitSnapshot>();
        public List<BattleUnitSnapshot> unitsSide0 = new List<BattleUnitSnapshot>();
        public string[] sideNames;
    }

    // Null when the text reads; otherwise what is wrong with it.
    private static string Parse(string text, out LoadedRecord loaded)
    {
        loaded = new LoadedRecord();
        if (text == null)
            return "no text";
        if (text.Length > MaxTextLength)
            return "longer than " + MaxTextLength.ToString(CultureInfo.InvariantCulture) + " characters";
        string[] sections = Split(text, SectionSeparator);
        if (sections.Length < 2)
            return "no fights section";
        foreach (string fightText in Split(sections[1], GroupSeparator))
        {
            BattleRecord fight = new BattleRecord();
            foreach (string actionText in Split(fightText, ItemSeparator))
            {
                BattleActionRecord action;
                string fault = ParseAction(actionText, out action);
                if (fault != null)
                    return fault;
                fight.actions.Add(action);
                loaded.actionCount++;
            }
            loaded.records.Add(fight);
        }
        if (sections.Length > 2)
        {
            string[] sides = Split(sections[2], FieldSeparator);
            if (sides.Length < 2)
                return "the side entries lack a side";
            for (int side = 0; side < 2; side++)
                if (!ParseInts(sides[side], ItemSeparator, loaded.sideEntries[side]))
                    return "a side entry is no number";
        }
        if (sections.Length > 3)
        {
            string fault = ParseUnits(sections[3], loaded.unitsSide1);
            if (fault != null)
                return fault;
        }
        if (sections.Length > 4)
        {
            string fault = ParseUnits(sections[4], loaded.unitsSide0);
            if (fault != null)
                return fault;
        }
        if (sections.Length > 5)
        {
            string[] names = Split(sections[5], FieldSeparator);
            if (names.Length < 2)
                return "a side name is missing";
            loaded.sideNames = new string[] { names[0], names[1] };
        }
        return null;
    }

    private static string ParseAction(string text, out BattleActionRecord action)
    {
        action = new BattleActionRecord();
        string[] fields = Split(text, FieldSeparator);
        if (fields.Length != ActionFields)
            return "an action has " + fields.Length.ToString(CultureInfo.InvariantCulture) + " fields";
        if (!TryInt(fields[0], out action.actorSide) || !TryInt(fields[1], out action.actorSlot) ||
            !ParseInts(fields[2], ListSeparator, action.targetSides) || !ParseNested(fields[3], action.targetSlots) ||
            !ParseNested(fields[4], action.codeLists) || !ParseNested(fields[5], action.slotListsA) ||
            !ParseFloats(fields[6], action.values) || !ParseFlags(fields[7], action.flagsA) ||
            !ParseInts(fields[8], ListSeparator, action.numbers) || !ParseNested(fields[9], action.slotListsB) ||
            !ParseNested(fields[10], action.sideGroups) || !ParseFlags(fields[11], action.flagsB))
            return "an action field is no number";
        return null;
    }

    private static string ParseUnits(string section, List<BattleUnitSnapshot> units)
    {
        foreach (string unitText in Split(section, GroupSeparator))
        {
            string[] fields = Split(unitText, FieldSeparator);
            if (fields.Length != UnitFields)
                return "a unit has " + fields.Length.ToString(CultureInfo.InvariantCulture) + " fields";
            BattleUnitSnapshot unit = new BattleUnitSnapshot();
            if (!ParseProperties(fields[0], unit, true) || !ParseProperties(fields[1], unit, false) ||
                !ParseInts(fields[2], ItemSeparator, unit.slotIds) || !ParseInts(fields[3], ItemSeparator, unit.itemIds))
                return "a unit field is no number";
            units.Add(unit);
        }
        return null;
    }

    private static bool ParseProperties(string text, BattleUnitSnapshot unit, bool floats)
    {
        foreach (string item in Split(text, ItemSeparator))
        {
            string[] parts = Split(item, ListSeparator);
            int key;
            if (parts.Length != 2 || !TryInt(KeyPrefix + parts[0], out key))
                return false;
            if (floats)
            {
                float value;
                if (!TryFloat(parts[1], out value))
                    return false;
                unit.AddFloat(key, value);
            }
            else
            {
                int value;
                if (!TryInt(parts[1], out value))
                    return false;
                unit.AddInt(key, value);
            }
        }
        return true;
    }

    private static bool ParseInts(string text, char separator, List<int> into)
    {
        foreach (string part in Split(text, separator))
        {
            int value;
            if (!TryInt(part, out value))
                return false;
            into.Add(value);
        }
        return true;
    }

    private static bool ParseNested(string text, List<List<int>> into)
    {
        foreach (string group in Split(text, ListSeparator))
        {
            List<int> values = new List<int>();
            if (!ParseInts(group, NestedSeparator, values))
                return false;
            into.Add(values);
        }
        return true;
    }

    private static bool ParseFloats(string text, List<float> into)
    {
        foreach (string part in Split(text, ListSeparator))
        {
            float value;
            if (!TryFloat(part, out value))
                return false;
            into.Add(value);
        }
        return true;
    }

    private static bool ParseFlags(string text, List<bool> into)
    {
        foreach (string part in Split(text, ListSeparator))
        {
            int value;
            if (!TryInt(part, out value))
                return false;
            into.Add(value == 1);
        }
        return true;
    }

    // Every part, empty ones included; an empty text has no parts at all.
    private static string[] Split(string text, char separator)
    {
        return text.Length == 0 ? new string[0] : text.Split(separator);
    }

    private static bool TryInt(string text, out int value)
    {
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value);
    }

    private static bool TryFloat(string text, out float value)
    {
        return float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out value);
    }
}
