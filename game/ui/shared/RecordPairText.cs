using System.Globalization;

// Configuration records whose text names an item and an amount, "id=amount".
public static class RecordPairText
{
    // The id before the "=" of the record's text (the whole text without
    // one); 0, logged, when the record is missing or the id is no number.
    public static int FirstId(int recordId)
    {
        BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(recordId);
        string text = record != null ? record.ExtraText : null;
        int id;
        if (text != null)
        {
            int equals = text.IndexOf('=');
            string first = equals >= 0 ? text.Substring(0, equals) : text;
            if (int.TryParse(first.Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out id))
                return id;
        }
        LogUtil.LogWarning("Record " + recordId.ToString(CultureInfo.InvariantCulture) + " names no item: " + text);
        return 0;
    }
}
