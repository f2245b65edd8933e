using System;
using System.Collections.Generic;
using System.Globalization;

// One entry of the progress list: its configuration record and its value.
public class ProgressEntry
{
    private CatalogEntryPrototype m_Config;
    private int m_Value;

    public CatalogEntryPrototype config
    {
        get { return m_Config; }
        set { m_Config = value; }
    }

    public int value
    {
        get { return m_Value; }
        set { m_Value = value; }
    }

    // A missing value key leaves the value, a missing id key the record.
    public ProgressEntry Parse(Dictionary<string, object> item)
    {
        if (item == null)
            return this;
        object text;
        if (item.TryGetValue(ProgressListManager.ValueKey, out text))
            m_Value = ParseInt(text);
        if (item.TryGetValue(ProgressListManager.EntryIdKey, out text))
            m_Config = PrototypeManager.Instance.GetPrototype<CatalogEntryPrototype>(ParseInt(text));
        return this;
    }

    // The first text of the record's tag list; null without a record or tags.
    public string KindTag
    {
        get { return ProgressRecordTraits.KindTag(m_Config); }
    }

    internal static int ParseInt(object value)
    {
        return int.Parse(Convert.ToString(value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                         CultureInfo.InvariantCulture);
    }
}
