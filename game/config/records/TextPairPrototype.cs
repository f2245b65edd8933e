// Two texts; each null when its attribute is absent.
public class TextPairPrototype : BasePrototype
{
    public string TextF { get; set; }
    public string SettingS { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        TextF = ReadText(attributes, ConfigAttributes.TextF, TextF);
        SettingS = ReadText(attributes, ConfigAttributes.SettingS, SettingS);
    }
}
