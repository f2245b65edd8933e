using System.Collections;
using System.Collections.Generic;

// What of a request or answer may be logged: the document with the value of
// every secret member (NetProtocol.IsSecret), at any depth, replaced by a
// mask. A data text that is itself JSON is masked inside too.
public static class NetLogText
{
    public const string Mask = "***";

    public static string Masked(object document)
    {
        return JsonCodec.Serialize(MaskValue(document));
    }

    // The text parsed, masked and written again; a text that is no JSON
    // document is not logged at all (it may be anything).
    public static string MaskedText(string text)
    {
        object document = JsonCodec.Deserialize(text);
        if (document == null)
            return "<" + (text != null ? text.Length : 0) + " characters, not a JSON document>";
        return Masked(document);
    }

    private static object MaskValue(object value)
    {
        Dictionary<string, object> members = value as Dictionary<string, object>;
        if (members != null)
        {
            Dictionary<string, object> masked = new Dictionary<string, object>(members.Count);
            foreach (KeyValuePair<string, object> member in members)
            {
                if (NetProtocol.IsSecret(member.Key))
                    masked[member.Key] = Mask;
                else if (member.Key == NetProtocol.DataKey && member.Value is string)
                    masked[member.Key] = MaskedText((string)member.Value);
                else
                    masked[member.Key] = MaskValue(member.Value);
            }
            return masked;
        }
        IList list = value as IList;
        if (list != null && !(value is string))
        {
            List<object> masked = new List<object>(list.Count);
            foreach (object item in list)
                masked.Add(MaskValue(item));
            return masked;
        }
        return value;
    }
}
