using System.Globalization;
using System.Xml;

// The base of the notification centre's receivers: the command objects made
// from the receiver configuration, one per notification name. Each reads its
// name and two integer settings from its configuration element, and answers
// the routed notifications of its name.
public class CommandBase
{
    // The same attribute as the name of the configuration records.
    public const string NameAttribute = "name";
    public const string FirstValueAttribute = "value1";
    public const string SecondValueAttribute = "value2";

    private string m_Name;
    private int m_SecondValue;
    private int m_FirstValue;

    public string Name
    {
        get { return m_Name; }
    }

    public int FirstValue
    {
        get { return m_FirstValue; }
    }

    public int SecondValue
    {
        get { return m_SecondValue; }
    }

    // A missing attribute leaves its field as it was; a value that is not a
    // number reads as 0.
    public void ParseXml(XmlElement element)
    {
        if (element == null)
            return;
        if (element.HasAttribute(FirstValueAttribute))
            m_FirstValue = ParseInt(element.GetAttribute(FirstValueAttribute));
        if (element.HasAttribute(SecondValueAttribute))
            m_SecondValue = ParseInt(element.GetAttribute(SecondValueAttribute));
        if (element.HasAttribute(NameAttribute))
            m_Name = element.GetAttribute(NameAttribute);
        OnParse(element);
    }

    public void Execute(Notification notification)
    {
        OnExecute(notification);
    }

    // The integer of an attribute's text, 0 when it is not a 32-bit number.
    public static int ParseInt(string text)
    {
        int value;
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value) ? value : 0;
    }

    protected virtual void OnExecute(Notification notification)
    {
    }

    protected virtual void OnParse(XmlElement element)
    {
    }
}
