using System.Collections.Generic;

// A list of ids and a list of texts; each null when its attribute is absent.
public class IdTextListPrototype : BasePrototype
{
    public List<int> Ids;
    public List<string> TextList;

    public override void Parse(RecordAttributes attributes)
    {
        if (GetAttribute(attributes, ConfigAttributes.Ids) != null)
        {
            Ids = new List<int>();
            ReadIntList(attributes, ConfigAttributes.Ids, Ids);
        }
        if (GetAttribute(attributes, ConfigAttributes.TextList) != null)
            TextList = ReadStringList(attributes, ConfigAttributes.TextList);
    }
}
