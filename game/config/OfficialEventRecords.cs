// An official event (ids 1105001 to 1105006): its title and its second
// text, the date and time it ends ("yyyy-MM-dd HH:mm:ss" on the server's
// clock).
public class OfficialEventRecord : BasePrototype
{
    public string Title { get; set; }
    public string EndText { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Title = ReadText(attributes, ConfigAttributes.LabelF, Title);
        EndText = ReadText(attributes, ConfigAttributes.LabelG, EndText);
    }
}

// A page of an official event (table 1106): its title (the base record's
// description), a further text, the window that shows it (-1: none) and
// the event it belongs to. The card-draw themes' rewards (records 1106003
// and 1106006) live in the same table, and a table has one record class: so
// a page record reads the theme rewards' tables too.
public class OfficialEventPageRecord : ThemeRewardPrototype
{
    public const int Table = 1106;
    public const int NoWindow = -1;

    public int PageWindow { get; set; }
    public int EventId { get; set; }

    public OfficialEventPageRecord()
    {
        PageWindow = NoWindow;
    }

    public string PageTitle
    {
        get { return Description; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        base.Parse(attributes);
        PageWindow = ReadInt(attributes, ConfigAttributes.ValueA, PageWindow);
        EventId = ReadInt(attributes, ConfigAttributes.ValueB, EventId);
    }
}

// A reward tier of the official events' claim pages (table 1107): its title
// (the base name), the count it needs and the key the server names it by
// (texts), and the glyphs of its rank, one sprite a character (the base
// extra text).
public class OfficialEventTierPrototype : BasePrototype
{
    public const int Table = 1107;

    public string ThresholdText { get; set; }
    public string KeyText { get; set; }

    public string GlyphText
    {
        get { return ExtraText; }
    }

    public override void Parse(RecordAttributes attributes)
    {
        ThresholdText = ReadText(attributes, ConfigAttributes.LabelF, ThresholdText);
        KeyText = ReadText(attributes, ConfigAttributes.LabelG, KeyText);
    }
}
