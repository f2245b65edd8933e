using System.IO;
using System.Xml;

// Reads the XML texts of the configuration set and of the built-in resources.
// The tables come from the game server too, so no document type is accepted
// and nothing outside the text is ever fetched: a DOCTYPE (with its entity
// expansion) fails the parse, while the predefined and character entities
// still read as usual. White space between elements is not kept.
public static class ConfigXml
{
    public static XmlDocument Parse(string text)
    {
        XmlReaderSettings settings = new XmlReaderSettings();
        settings.DtdProcessing = DtdProcessing.Prohibit;
        settings.XmlResolver = null;
        settings.IgnoreWhitespace = true;
        XmlDocument document = new XmlDocument();
        document.PreserveWhitespace = false;
        document.XmlResolver = null;
        using (StringReader source = new StringReader(text))
        using (XmlReader reader = XmlReader.Create(source, settings))
            document.Load(reader);
        return document;
    }

    // The root of a configuration table: the node after the document's first
    // one, which is skipped unread (normally the XML declaration). A document
    // whose root is its first node has none, and its table fails.
    public static XmlNode TableRoot(XmlDocument document)
    {
        XmlNode first = document.FirstChild;
        XmlNode root = first != null ? first.NextSibling : null;
        if (root == null)
            throw new XmlException("The table has no node before its root element");
        return root;
    }
}
