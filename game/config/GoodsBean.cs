using System.Collections.Generic;
using System.Globalization;

// A quantity of one kind of goods: an entry of a reward list, a price, a cost
// or a package content. Its configuration record is resolved once, when the
// entry is built, and never again: a later change of the id keeps the record.
public class GoodsBean
{
    // The server's key texts. The id key is the attribute every record reads
    // its id from.
    public const string ConfigIdKey = ConfigAttributes.Id;
    public const string CountKey = "count";
    // Stands in for goods whose own record is unknown (entries read from
    // server data only).
    public const int PlaceholderId = 10009999;
    private const string kTextPattern = "GoodsBean[{0} x {1}]";

    public BasePrototype prototype;
    private int m_ConfigId;
    private int m_Count;

    public GoodsBean()
    {
    }

    // An unknown id leaves the record null.
    public GoodsBean(int configId, int count)
    {
        m_ConfigId = configId;
        m_Count = count;
        prototype = Lookup(configId);
    }

    // A missing key or a value that is no decimal int32 raises to the caller:
    // no half-read entry is ever made.
    public GoodsBean(Dictionary<string, object> data)
    {
        m_ConfigId = int.Parse(data[ConfigIdKey].ToString(), NumberStyles.Integer, CultureInfo.InvariantCulture);
        m_Count = int.Parse(data[CountKey].ToString(), NumberStyles.Integer, CultureInfo.InvariantCulture);
        prototype = Lookup(m_ConfigId);
        if (prototype == null)
            prototype = Lookup(PlaceholderId);
    }

    public static GoodsBean Parse(Dictionary<string, object> data)
    {
        return new GoodsBean(data);
    }

    public int configId
    {
        get { return m_ConfigId; }
        set { m_ConfigId = value; }
    }

    public int count
    {
        get { return m_Count; }
        set { m_Count = value; }
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, kTextPattern, m_ConfigId, m_Count);
    }

    private static BasePrototype Lookup(int id)
    {
        return PrototypeManager.Instance.GetPrototype<BasePrototype>(id);
    }
}
