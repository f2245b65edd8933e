using System.Collections.Generic;
using System.Globalization;

// One attribute id with its value: an entry of the lead hero's training
// bonus lists and of the opponent view's attribute list.
public class AttributeItemData
{
    public const string ValueKey = "value";

    private int m_Id;
    private float m_Value;

    public AttributeItemData(int id, float value)
    {
        m_Id = id;
        m_Value = value;
    }

    public int id
    {
        get { return m_Id; }
        set { m_Id = value; }
    }

    public float value
    {
        get { return m_Value; }
        set { m_Value = value; }
    }

    // Both keys are required; the texts are read in the invariant culture so
    // that "2.5" means the same under every locale.
    public static AttributeItemData Parse(Dictionary<string, object> data)
    {
        int parsedId = int.Parse(data[GoodsBean.ConfigIdKey].ToString(), NumberStyles.Integer, CultureInfo.InvariantCulture);
        float parsedValue = float.Parse(data[ValueKey].ToString(), NumberStyles.Float, CultureInfo.InvariantCulture);
        return new AttributeItemData(parsedId, parsedValue);
    }
}
