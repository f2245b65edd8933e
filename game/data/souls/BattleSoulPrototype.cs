using System.Collections.Generic;

// One kind of battle soul: its name, icon, frame and grade (the base
// fields), its kind, the attribute bonuses it gives and the number the soul
// list shows. "First" below is the order of the pairs in the attribute text,
// which the map keeps since it is filled once.
public class BattleSoulPrototype : BasePrototype
{
    // The kinds' texts run on from this id: kind 1 is its text.
    public const int FirstKindText = 1000294;

    public int Kind { get; set; }
    public int Number { get; set; }
    // Attribute id -> bonus.
    public Dictionary<int, int> Attributes = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        Kind = ReadInt(attributes, ConfigAttributes.Type, Kind);
        Number = ReadInt(attributes, ConfigAttributes.NumberA, Number);
        Attributes = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.AttributeValues, Attributes);
    }

    // False for a kind without bonuses.
    public bool GetFirstAttribute(out int attribute, out float value)
    {
        if (Attributes != null)
        {
            foreach (KeyValuePair<int, int> entry in Attributes)
            {
                attribute = entry.Key;
                value = entry.Value;
                return true;
            }
        }
        attribute = 0;
        value = 0f;
        return false;
    }

    public string GetKindText()
    {
        return TextManager.Instance.GetText(FirstKindText + Kind - 1);
    }
}
