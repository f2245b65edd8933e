using System.Xml;

// Two texts; each null when its attribute is absent.
public class TextPairPrototype : BasePrototype
{
    public string TextF { get; set; }
    public string SettingS { get; set; }

    public override void Parse(XmlNode node)
    {
        TextF = ReadText(node, ConfigAttributes.TextF, TextF);
        SettingS = ReadText(node, ConfigAttributes.SettingS, SettingS);
    }
}
