// An official event as its tab shows it (table 1095, keyed by the event's
// code): the name and icon of the base record, the tab button's tag and the
// window that shows the event below the tab bar (0 or less: none).
public class OfficialEventTabPrototype : BasePrototype
{
    public const int Table = 1095;

    public int Tag { get; set; }
    public int ContentWindow { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Tag = ReadInt(attributes, ConfigAttributes.ValueA, Tag);
        ContentWindow = ReadInt(attributes, ConfigAttributes.ValueB, ContentWindow);
    }
}
