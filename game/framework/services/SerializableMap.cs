using System;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.Serialization;
using System.Xml;
using System.Xml.Schema;
using System.Xml.Serialization;

// A dictionary that writes itself to XML (one item element per entry, key
// then value) and to the platform's binary serialisation (a count, then each
// key and value under numbered names). The binary form may only be read from
// data the game wrote itself: a binary formatter over data a player can edit
// constructs whatever types the data names.
[Serializable]
public class SerializableMap<TKey, TValue> : Dictionary<TKey, TValue>, IXmlSerializable
{
    private const string ItemElement = "item";
    private const string KeyElement = "key";
    private const string ValueElement = "value";
    private const string CountName = "Count";
    private const string KeyNamePattern = "Key{0}";
    private const string ValueNamePattern = "Value{0}";

    // Created on first use.
    [NonSerialized] private XmlSerializer m_ValueSerializer;
    [NonSerialized] private XmlSerializer m_KeySerializer;

    public SerializableMap()
    {
    }

    public SerializableMap(IDictionary<TKey, TValue> dictionary) : base(dictionary)
    {
    }

    public SerializableMap(IEqualityComparer<TKey> comparer) : base(comparer)
    {
    }

    public SerializableMap(int capacity) : base(capacity)
    {
    }

    public SerializableMap(IDictionary<TKey, TValue> dictionary, IEqualityComparer<TKey> comparer)
        : base(dictionary, comparer)
    {
    }

    public SerializableMap(int capacity, IEqualityComparer<TKey> comparer) : base(capacity, comparer)
    {
    }

    protected SerializableMap(SerializationInfo info, StreamingContext context)
    {
        int count = info.GetInt32(CountName);
        for (int i = 0; i < count; i++)
        {
            TKey key = (TKey)info.GetValue(NameOf(KeyNamePattern, i), typeof(TKey));
            TValue value = (TValue)info.GetValue(NameOf(ValueNamePattern, i), typeof(TValue));
            Add(key, value);
        }
    }

    public override void GetObjectData(SerializationInfo info, StreamingContext context)
    {
        info.AddValue(CountName, Count);
        int i = 0;
        foreach (KeyValuePair<TKey, TValue> entry in this)
        {
            info.AddValue(NameOf(KeyNamePattern, i), entry.Key, typeof(TKey));
            info.AddValue(NameOf(ValueNamePattern, i), entry.Value, typeof(TValue));
            i++;
        }
    }

    public XmlSchema GetSchema()
    {
        return null;
    }

    // A repeated key fails (ArgumentException), as Add does.
    public void ReadXml(XmlReader reader)
    {
        if (reader.IsEmptyElement)
        {
            reader.Read();
            return;
        }
        reader.Read();
        reader.MoveToContent();
        while (reader.NodeType != XmlNodeType.EndElement)
        {
            reader.ReadStartElement(ItemElement);
            reader.ReadStartElement(KeyElement);
            TKey key = (TKey)KeySerializer.Deserialize(reader);
            reader.ReadEndElement();
            reader.ReadStartElement(ValueElement);
            TValue value = (TValue)ValueSerializer.Deserialize(reader);
            reader.ReadEndElement();
            reader.ReadEndElement();
            Add(key, value);
            reader.MoveToContent();
        }
        reader.ReadEndElement();
    }

    public void WriteXml(XmlWriter writer)
    {
        foreach (KeyValuePair<TKey, TValue> entry in this)
        {
            writer.WriteStartElement(ItemElement);
            writer.WriteStartElement(KeyElement);
            KeySerializer.Serialize(writer, entry.Key);
            writer.WriteEndElement();
            writer.WriteStartElement(ValueElement);
            ValueSerializer.Serialize(writer, entry.Value);
            writer.WriteEndElement();
            writer.WriteEndElement();
        }
    }

    private XmlSerializer KeySerializer
    {
        get
        {
            if (m_KeySerializer == null)
                m_KeySerializer = new XmlSerializer(typeof(TKey));
            return m_KeySerializer;
        }
    }

    private XmlSerializer ValueSerializer
    {
        get
        {
            if (m_ValueSerializer == null)
                m_ValueSerializer = new XmlSerializer(typeof(TValue));
            return m_ValueSerializer;
        }
    }

    private static string NameOf(string pattern, int index)
    {
        return string.Format(CultureInfo.InvariantCulture, pattern, index);
    }
}
