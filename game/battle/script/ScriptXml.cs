using System.Collections.Generic;
using System.Globalization;
using System.Xml;

// The attribute names of guide steps and script actions, and how their
// texts are read. Every number is parsed strictly: a malformed one throws a
// format error, which stops the building of its step; an absent attribute
// leaves the caller's default.
public static class ScriptXml
{
    // The element's kind, and the element name that makes it a condition.
    public const string Kind = "Kind";
    public const string ConditionTag = "Condition";

    public const string Delay = "Delay";
    public const string Wait = "Wait";

    public static bool Has(XmlElement element, string name)
    {
        return element.HasAttribute(name);
    }

    public static string Text(XmlElement element, string name, string fallback)
    {
        return element.HasAttribute(name) ? element.GetAttribute(name) : fallback;
    }

    public static int ParseInt(string text)
    {
        return int.Parse(text, NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    public static float ParseFloat(string text)
    {
        return float.Parse(text, NumberStyles.Float, CultureInfo.InvariantCulture);
    }

    public static int Int(XmlElement element, string name, int fallback)
    {
        return element.HasAttribute(name) ? ParseInt(element.GetAttribute(name)) : fallback;
    }

    public static float Float(XmlElement element, string name, float fallback)
    {
        return element.HasAttribute(name) ? ParseFloat(element.GetAttribute(name)) : fallback;
    }

    // An integer switch: any value but 0 is true.
    public static bool Switch(XmlElement element, string name, bool fallback)
    {
        return element.HasAttribute(name) ? ParseInt(element.GetAttribute(name)) != 0 : fallback;
    }

    // The words true or false, in any letter case.
    public static bool YesNo(XmlElement element, string name, bool fallback)
    {
        return element.HasAttribute(name) ? bool.Parse(element.GetAttribute(name)) : fallback;
    }

    // Comma-separated numbers; fewer than the form needs is an index error.
    public static float[] Floats(XmlElement element, string name, int count, float[] fallback)
    {
        if (!element.HasAttribute(name))
            return fallback;
        string[] parts = element.GetAttribute(name).Split(',');
        float[] values = new float[count];
        for (int i = 0; i < count; i++)
            values[i] = ParseFloat(parts[i]);
        return values;
    }

    // The texts between separators; an absent or empty attribute gives an empty list.
    public static List<string> Texts(XmlElement element, string name, char separator)
    {
        List<string> texts = new List<string>();
        string text = element.GetAttribute(name);
        if (!string.IsNullOrEmpty(text))
            texts.AddRange(text.Split(separator));
        return texts;
    }

    // Whether notification data is a list of window types (or integers)
    // that holds the value.
    public static bool ListHolds(object data, int value)
    {
        IList<EnumUIType> types = data as IList<EnumUIType>;
        if (types != null)
            return types.Contains((EnumUIType)value);
        IList<int> numbers = data as IList<int>;
        return numbers != null && numbers.Contains(value);
    }
}
