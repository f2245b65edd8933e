using System;
using System.Xml;

// The attributes of one record's element, read by name: what a record class
// parses. The store fills one from its table reader's current element and
// reuses it for every record of the table, so a record keeps nothing of it
// beyond its Parse. The readers that keep a document fill one from an element
// of it. The element itself is there only when the attributes were taken from
// a document's element: the store builds one just for a record whose class
// keeps its element (BasePrototype.KeepsElement).
public sealed class RecordAttributes
{
    private const int kInitialCapacity = 16;

    private string[] m_Names = new string[kInitialCapacity];
    private string[] m_Values = new string[kInitialCapacity];
    private int m_Count;
    // Where the next search by name starts: records read their attributes in
    // about the order the tables write them.
    private int m_Next;

    // The element the attributes were taken from; null when they were read
    // from the table reader.
    public XmlElement Element { get; private set; }

    // The attributes of a document's node; a node that is not an element (a
    // comment or a text among the records) has none and fails its record.
    public static RecordAttributes Of(XmlNode node)
    {
        XmlElement element = node as XmlElement;
        if (element == null)
            throw NotAnElement(node.NodeType);
        RecordAttributes attributes = new RecordAttributes();
        attributes.Fill(element);
        return attributes;
    }

    public static FormatException NotAnElement(XmlNodeType nodeType)
    {
        return new FormatException("A record of the table is not an element: " + nodeType);
    }

    // The attributes of the element the reader stands on; the reader is left
    // on the element.
    public void Fill(XmlReader reader)
    {
        Clear();
        if (!reader.MoveToFirstAttribute())
            return;
        do
            Add(reader.Name, reader.Value);
        while (reader.MoveToNextAttribute());
        reader.MoveToElement();
    }

    public void Fill(XmlElement element)
    {
        Clear();
        XmlAttributeCollection attributes = element.Attributes;
        for (int i = 0; i < attributes.Count; i++)
        {
            XmlAttribute attribute = attributes[i];
            Add(attribute.Name, attribute.Value);
        }
        Element = element;
    }

    // The value of the attribute of that qualified name as delivered, or null
    // when the element has none. A well-formed element names each attribute
    // once, so where the search starts does not change what it finds.
    public string Find(string name)
    {
        int count = m_Count;
        int at = m_Next;
        for (int i = 0; i < count; i++, at++)
        {
            if (at >= count)
                at = 0;
            if (string.Equals(m_Names[at], name))
            {
                m_Next = at + 1;
                return m_Values[at];
            }
        }
        return null;
    }

    private void Clear()
    {
        m_Count = 0;
        m_Next = 0;
        Element = null;
    }

    private void Add(string name, string value)
    {
        if (m_Count == m_Names.Length)
        {
            Array.Resize(ref m_Names, m_Count * 2);
            Array.Resize(ref m_Values, m_Count * 2);
        }
        m_Names[m_Count] = name;
        m_Values[m_Count] = value;
        m_Count++;
    }
}
