using System.Collections.Generic;

// A list of values and three integer maps; all four always exist.
public class ValueMapsPrototype : BasePrototype
{
    public List<int> Values = new List<int>();
    public Dictionary<int, int> MapP = new Dictionary<int, int>();
    public Dictionary<int, int> MapQ = new Dictionary<int, int>();
    public Dictionary<int, int> MapR = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        ReadIntList(attributes, ConfigAttributes.ValueList, Values);
        ReadIntDictionary(attributes, ConfigAttributes.MapP, MapP);
        ReadIntDictionary(attributes, ConfigAttributes.MapQ, MapQ);
        ReadIntDictionary(attributes, ConfigAttributes.MapR, MapR);
    }
}
