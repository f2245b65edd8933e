using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The pictures of the sample content: every record of a kind a window shows
// as a picture (heroes, items, equipment, pets, treasures and talismans,
// their pieces, souls, currencies, the event bars' events and pages, and
// the acts and stages)
// names its icon in the sample atlas, by
// its id, and the frame of its grade as its second picture. Table gives them
// to every record it writes, and the atlas's icons are drawn from the tables
// themselves (IconDescription), so a record added to a table of these kinds
// has its picture with nothing drawn by hand. The icons share the atlas of
// the windows' other sprites, so that they draw in one call with them, in
// the order of their depths.
public static partial class SampleGameContent
{
    // The sample atlas's name: "atlas/sprite" texts name its sprites.
    public const string IconAtlas = "SampleAtlas";
    public const string FramePrefix = "frame_";
    public const int HighestGrade = 6;

    // The kinds the atlas draws a shape for.
    public const string HeroKind = "hero";
    public const string ItemKind = "item";
    public const string EquipmentKind = "equipment";
    public const string PetKind = "pet";
    public const string TreasureKind = "treasure";
    public const string PieceKind = "piece";
    public const string SoulKind = "soul";
    public const string CurrencyKind = "currency";
    // The tabs of the event bars: each event and event page its picture.
    public const string TabKind = "tab";
    // The acts and their stages.
    public const string StageKind = "stage";

    // Record class, kind.
    private static readonly string[,] s_IconKinds =
    {
        { "HeroPrototype", HeroKind },
        { "PropsPrototype", ItemKind },
        { "EquipPrototype", EquipmentKind },
        { "PetPrototype", PetKind },
        { "PetFragmentPrototype", PieceKind },
        { "TalismanPrototype", TreasureKind },
        { "TreasureDebrisPrototype", PieceKind },
        { "BattleSoulPrototype", SoulKind },
        { "OfficialEventTabPrototype", TabKind },
        { "OfficialEventPageRecord", TabKind },
        { "DungeonPrototype", StageKind },
        { "DungeonElitePrototype", StageKind },
        { "HideTowerPrototype", StageKind },
        { "ActiveDungeonPrototype", StageKind },
        // The recruit hall's VIP packs, pictured on their rows and in their
        // purchase.
        { "VIPPackagePrototype", ItemKind },
    };

    // The legion's currencies its donations pay, as records of the caption
    // table beside the others (CurrencyRecords), so that a reward of one
    // has a name and a picture.
    public static readonly int[] LegionCurrencies = { LegionDonatePrototype.SecondRewardItem, LegionDonatePrototype.FundsItem };
    public static readonly string[] LegionCurrencyNames = { "Honour", "Legion funds" };

    public static List<string> LegionCurrencyRecords()
    {
        List<string> records = new List<string>();
        for (int i = 0; i < LegionCurrencies.Length; i++)
            records.Add(Record(ConfigAttributes.Id, LegionCurrencies[i], ConfigAttributes.Name, LegionCurrencyNames[i]));
        return records;
    }

    public static bool IsCurrency(int id)
    {
        return System.Array.IndexOf(CurrencyRecords, id) >= 0 || System.Array.IndexOf(LegionCurrencies, id) >= 0;
    }

    // A currency's picture's colour: gold orange, premium purple, the rest blue.
    public static int CurrencyGrade(int id)
    {
        return id == PlayerAttributeStore.Coins ? 5 : id == PlayerAttributeStore.Premium ? 4 : 3;
    }

    // "SampleAtlas/<id>": the sprite text a window hands the sprite setter.
    public static string IconSprite(int id)
    {
        return IconAtlas + "/" + Text(id);
    }

    // The frame of a grade, 0 (none) to 6.
    public static string FrameSprite(int grade)
    {
        return IconAtlas + "/" + FramePrefix + Text(System.Math.Max(0, System.Math.Min(HighestGrade, grade)));
    }

    // One picture of the atlas: its sprite's name, kind, grade and label.
    public sealed class IconEntry
    {
        public readonly string name;
        public readonly string kind;
        public readonly int grade;
        public string label;

        public IconEntry(string name, string kind, int grade, string label)
        {
            this.name = name;
            this.kind = kind;
            this.grade = grade;
            this.label = label;
        }
    }

    // The kind of a record of the class, null when it has no picture.
    public static string IconKind(string recordClass, int id)
    {
        for (int i = 0; i < s_IconKinds.GetLength(0); i++)
        {
            if (s_IconKinds[i, 0] == recordClass)
                return s_IconKinds[i, 1];
        }
        return recordClass == "CaptionPrototype" && IsCurrency(id) ? CurrencyKind : null;
    }

    // The record's text with its icon and frame in place of any it named,
    // when its class has pictures; otherwise as it stands.
    private static string WithIcon(string recordClass, string record)
    {
        List<KeyValuePair<string, string>> attributes = Attributes(record);
        int id;
        if (!int.TryParse(Find(attributes, ConfigAttributes.Id), NumberStyles.Integer, CultureInfo.InvariantCulture, out id) ||
            IconKind(recordClass, id) == null)
            return record;
        StringBuilder text = new StringBuilder();
        foreach (KeyValuePair<string, string> attribute in attributes)
        {
            if (attribute.Key == ConfigAttributes.Icon || attribute.Key == ConfigAttributes.SecondIcon)
                continue;
            text.Append(attribute.Key).Append("=\"").Append(attribute.Value).Append("\" ");
        }
        return text.Append(Record(ConfigAttributes.Icon, IconSprite(id), ConfigAttributes.SecondIcon,
                                  FrameSprite(GradeOf(recordClass, id, attributes)))).ToString();
    }

    // The record's grade; a pet's and a pet fragment's follow their stars;
    // the tabs and stages, of no grade, take the grades' colours in turn; a currency
    // its own (CurrencyGrade).
    private static int GradeOf(string recordClass, int id, List<KeyValuePair<string, string>> attributes)
    {
        string kind = IconKind(recordClass, id);
        if (kind == TabKind || kind == StageKind)
            return 1 + (int)((uint)id % HighestGrade);
        if (kind == CurrencyKind)
            return CurrencyGrade(id);
        int grade;
        if (int.TryParse(Find(attributes, ConfigAttributes.Grade), NumberStyles.Integer, CultureInfo.InvariantCulture, out grade))
            return System.Math.Max(0, System.Math.Min(HighestGrade, grade));
        int stars;
        if (int.TryParse(Find(attributes, PetPrototype.StarAttribute), NumberStyles.Integer, CultureInfo.InvariantCulture,
                         out stars))
            return System.Math.Max(0, System.Math.Min(HighestGrade, stars + 1));
        return 0;
    }

    // Every picture the tables name, in their order, each record once; two
    // records of one kind and grade never share a label.
    public static List<IconEntry> Icons()
    {
        List<string> texts = new List<string>();
        foreach (TableFile table in Tables())
            texts.Add(table.text);
        List<IconEntry> icons = IconsOf(texts);
        icons.AddRange(MarkIcons());
        return icons;
    }

    // The pictures the tables' texts name, as Icons.
    public static List<IconEntry> IconsOf(IEnumerable<string> tables)
    {
        List<IconEntry> icons = new List<IconEntry>();
        HashSet<string> names = new HashSet<string>();
        HashSet<string> looks = new HashSet<string>();
        foreach (string text in tables)
        {
            string recordClass = TableClass(text);
            if (recordClass == null)
                continue;
            foreach (string record in RecordTexts(text))
            {
                List<KeyValuePair<string, string>> attributes = Attributes(record);
                string icon = Find(attributes, ConfigAttributes.Icon);
                int id;
                if (icon == null || !icon.StartsWith(IconAtlas + "/", System.StringComparison.Ordinal) ||
                    !int.TryParse(Find(attributes, ConfigAttributes.Id), NumberStyles.Integer, CultureInfo.InvariantCulture,
                                  out id))
                    continue;
                string name = icon.Substring(IconAtlas.Length + 1);
                if (!names.Add(name))
                    continue;
                // A page names itself by its title, in the description.
                string title = Find(attributes, ConfigAttributes.Name) ?? Find(attributes, ConfigAttributes.Description);
                IconEntry entry = new IconEntry(name, IconKind(recordClass, id), GradeOf(recordClass, id, attributes),
                                                Initials(Unescape(title)));
                entry.label = DistinctLabel(entry, looks);
                icons.Add(entry);
            }
        }
        return icons;
    }

    // "name kind grade label" per picture, separated by ';': what the atlas
    // writer draws.
    public static string IconDescription()
    {
        StringBuilder text = new StringBuilder();
        foreach (IconEntry icon in Icons())
        {
            if (text.Length > 0)
                text.Append(';');
            text.Append(icon.name).Append(' ').Append(icon.kind).Append(' ').Append(Text(icon.grade)).Append(' ')
                .Append(icon.label);
        }
        return text.ToString();
    }

    // A name's initials: the first letters of its first and last words ("Ember
    // Fox" EF), a closing number kept ("Bell piece 3" B3), a single word's
    // first two letters ("Knight" Kn), a leading article left out ("The
    // Border March" BM); "X" for a name without letters.
    public static string Initials(string name)
    {
        List<string> words = new List<string>();
        foreach (string word in (name ?? string.Empty).Split(' '))
        {
            string kept = Alphanumeric(word);
            if (kept.Length > 0)
                words.Add(kept);
        }
        if (words.Count == 0)
            return "X";
        // "The Border March" and "The Reed Marches" both read TM: a leading
        // article names nothing of its own.
        if (words.Count > 1 && System.Array.IndexOf(s_Articles, words[0].ToLowerInvariant()) >= 0)
            words.RemoveAt(0);
        string first = words[0];
        if (words.Count == 1)
            return first.Length == 1 || char.IsDigit(first[1])
                       ? first.Substring(0, 1).ToUpperInvariant()
                       : first.Substring(0, 1).ToUpperInvariant() + first.Substring(1, 1).ToLowerInvariant();
        string last = words[words.Count - 1];
        bool number = char.IsDigit(last[0]);
        string tail = number ? last.Substring(0, System.Math.Min(2, last.Length)) : last.Substring(0, 1).ToUpperInvariant();
        return first.Substring(0, 1).ToUpperInvariant() + tail;
    }

    private static readonly string[] s_Articles = { "the", "a", "an" };

    // Whether the kind's colour is its records' grade: the tabs' and the
    // stages' colours only follow their ids, so two of them side by side
    // (the acts of the stage list) tell apart by their labels alone.
    public static bool ColourIsGrade(string kind)
    {
        return kind != TabKind && kind != StageKind;
    }

    // The label, or the label with a number in its last places, that no
    // earlier picture of the same kind and grade (of the same kind, for a
    // kind whose colour is no grade) has (the label itself when a hundred
    // such are taken).
    private static string DistinctLabel(IconEntry icon, HashSet<string> looks)
    {
        string look = icon.kind + " " + (ColourIsGrade(icon.kind) ? Text(icon.grade) : "any") + " ";
        if (looks.Add(look + icon.label))
            return icon.label;
        for (int n = 2; n < 100; n++)
        {
            string label = icon.label.Substring(0, System.Math.Min(icon.label.Length, n < 10 ? 2 : 1)) + Text(n);
            if (looks.Add(look + label))
                return label;
        }
        return icon.label;
    }

    private static string Alphanumeric(string word)
    {
        StringBuilder kept = new StringBuilder();
        foreach (char c in word)
        {
            if (c < 128 && char.IsLetterOrDigit(c))
                kept.Append(c);
        }
        return kept.ToString();
    }

    // The record class a table's text names.
    private static string TableClass(string text)
    {
        string opening = "<Table " + ConfigAttributes.Type + "=\"";
        int start = text.IndexOf(opening, System.StringComparison.Ordinal);
        if (start < 0)
            return null;
        start += opening.Length;
        int end = text.IndexOf('"', start);
        return end > start ? text.Substring(start, end - start) : null;
    }

    // The attribute texts of every record element of a table's text.
    private static List<string> RecordTexts(string text)
    {
        List<string> records = new List<string>();
        const string opening = "<R ";
        for (int at = text.IndexOf(opening, System.StringComparison.Ordinal); at >= 0;
             at = text.IndexOf(opening, at + 1, System.StringComparison.Ordinal))
        {
            int end = text.IndexOf('>', at);
            if (end < 0)
                break;
            string inside = text.Substring(at + opening.Length, end - at - opening.Length);
            records.Add(inside.EndsWith("/", System.StringComparison.Ordinal) ? inside.Substring(0, inside.Length - 1) : inside);
        }
        return records;
    }

    // A record's attributes as Record writes them (name="value", the values
    // escaped, so a value holds no quote), in their order.
    private static List<KeyValuePair<string, string>> Attributes(string record)
    {
        List<KeyValuePair<string, string>> attributes = new List<KeyValuePair<string, string>>();
        int at = 0;
        while (at < record.Length)
        {
            int equals = record.IndexOf("=\"", at, System.StringComparison.Ordinal);
            if (equals < 0)
                break;
            int close = record.IndexOf('"', equals + 2);
            if (close < 0)
                break;
            attributes.Add(new KeyValuePair<string, string>(record.Substring(at, equals - at).Trim(),
                                                            record.Substring(equals + 2, close - equals - 2)));
            at = close + 1;
        }
        return attributes;
    }

    private static string Find(List<KeyValuePair<string, string>> attributes, string name)
    {
        foreach (KeyValuePair<string, string> attribute in attributes)
        {
            if (attribute.Key == name)
                return attribute.Value;
        }
        return null;
    }

    private static string Unescape(string text)
    {
        if (text == null)
            return null;
        return text.Replace("&lt;", "<").Replace("&gt;", ">").Replace("&quot;", "\"").Replace("&apos;", "'")
                   .Replace("&amp;", "&");
    }
}
