using System.Collections.Generic;
using System.Xml;

// A list of ids and a list of texts; each null when its attribute is absent.
public class IdTextListPrototype : BasePrototype
{
    public List<int> Ids;
    public List<string> TextList;

    public override void Parse(XmlNode node)
    {
        if (GetAttribute(node, ConfigAttributes.Ids) != null)
        {
            Ids = new List<int>();
            ReadIntList(node, ConfigAttributes.Ids, Ids);
        }
        if (GetAttribute(node, ConfigAttributes.TextList) != null)
            TextList = ReadStringList(node, ConfigAttributes.TextList);
    }
}
