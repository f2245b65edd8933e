using System;
using System.Runtime.ExceptionServices;
using System.Xml;

// Reads a configuration table's text in one pass, without building its
// document: each record element's attributes go to a new record of the
// table's class, and the record to the store, in document order, as they are
// read. Only a record whose class keeps its element has one built.
//
// The table fails as its document's reading would: a text that is not well
// formed XML with the reader's error however far the records went, then an
// element nested too deep with the nesting error, and only then the first
// fault of the table itself (its root, a record, the store). After a fault
// the rest of the text is still read, to find the errors that come first.
// The records before a fault have been stored by then, even when the text
// turns out not to be XML: PrototypeManager.LoadTable takes those back.
public sealed class RecordTableReader
{
    private readonly XmlReader m_Reader;
    private readonly Action<BasePrototype> m_Store;
    private readonly RecordAttributes m_Attributes = new RecordAttributes();
    // Owns the elements built for the records that keep theirs.
    private XmlDocument m_Document;
    private ExceptionDispatchInfo m_Fault;
    private bool m_TooDeep;

    private RecordTableReader(XmlReader reader, Action<BasePrototype> store)
    {
        m_Reader = reader;
        m_Store = store;
    }

    // False when the table names no record class of the game (PrototypeManager.ReadTable).
    public static bool Read(string text, Action<BasePrototype> store)
    {
        using (XmlReader reader = ConfigXml.CreateReader(text))
            return new RecordTableReader(reader, store).ReadTable();
    }

    private bool ReadTable()
    {
        bool named = ReadRoot();
        // The rest of the text: what follows a fault, and the nodes after the root.
        while (m_Reader.Read())
            NoteDepth();
        if (m_TooDeep)
            throw ConfigXml.DeepNesting();
        if (m_Fault != null)
            m_Fault.Throw();
        return named;
    }

    // The root is the node after the text's first one, which is skipped
    // unread (normally the XML declaration). False when it names no record
    // class; a fault is noted and ends the reading of the records.
    private bool ReadRoot()
    {
        if (!m_Reader.Read())
            return true;
        SkipContent();
        if (!m_Reader.Read())
        {
            Fault(new XmlException("The table has no node before its root element"));
            return true;
        }
        if (m_Reader.NodeType != XmlNodeType.Element)
        {
            Fault(RecordAttributes.NotAnElement(m_Reader.NodeType));
            return true;
        }
        string className = m_Reader.GetAttribute(ConfigAttributes.Type);
        Type recordClass = RecordClassRegistry.Find(className);
        if (recordClass == null)
        {
            // A class of the game that is not a record class is a fault of
            // the table; it is never constructed.
            if (className != null && typeof(BasePrototype).Assembly.GetType(className, false) != null)
                Fault(new FormatException(className + " is not a record class"));
            return false;
        }
        if (!m_Reader.IsEmptyElement)
            ReadRecords(recordClass);
        return true;
    }

    // From the root's start to its end, or to the first fault.
    private void ReadRecords(Type recordClass)
    {
        // Building a record's element leaves the reader on the node after it.
        bool onNext = false;
        while (onNext || m_Reader.Read())
        {
            onNext = false;
            if (m_Reader.Depth == 0)
                return;
            if (m_Reader.NodeType != XmlNodeType.Element)
            {
                Fault(RecordAttributes.NotAnElement(m_Reader.NodeType));
                return;
            }
            BasePrototype record;
            try
            {
                record = (BasePrototype)Activator.CreateInstance(recordClass);
            }
            catch (Exception exception)
            {
                Fault(exception);
                return;
            }
            if (record.KeepsElement)
            {
                m_Attributes.Fill(BuildElement());
                onNext = true;
            }
            else
                m_Attributes.Fill(m_Reader);
            try
            {
                record.Load(m_Attributes);
                m_Store(record);
            }
            catch (Exception exception)
            {
                Fault(exception);
                return;
            }
            if (!onNext)
                SkipContent();
        }
    }

    // The element the reader stands on, with everything inside it.
    private XmlElement BuildElement()
    {
        if (m_Document == null)
        {
            m_Document = new XmlDocument(m_Reader.NameTable);
            m_Document.PreserveWhitespace = false;
            m_Document.XmlResolver = null;
        }
        XmlElement element = (XmlElement)m_Document.ReadNode(m_Reader);
        if (ConfigXml.NestsTooDeep(element, 2))
            m_TooDeep = true;
        return element;
    }

    // Moves the reader past the content of the element it stands on, onto
    // its end; an empty element or another node has none.
    private void SkipContent()
    {
        if (m_Reader.NodeType != XmlNodeType.Element || m_Reader.IsEmptyElement)
            return;
        int depth = m_Reader.Depth;
        while (m_Reader.Read() && m_Reader.Depth > depth)
            NoteDepth();
    }

    private void NoteDepth()
    {
        if (ConfigXml.OnTooDeepElement(m_Reader))
            m_TooDeep = true;
    }

    private void Fault(Exception exception)
    {
        m_Fault = ExceptionDispatchInfo.Capture(exception);
    }
}
