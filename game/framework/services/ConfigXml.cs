using System.IO;
using System.Xml;

// Reads the XML texts of the configuration set and of the built-in resources.
// The tables come from the game server too, so no document type is accepted
// and nothing outside the text is ever fetched: a DOCTYPE (with its entity
// expansion) fails the parse, while the predefined and character entities
// still read as usual. White space between elements is not kept.
public static class ConfigXml
{
    // Elements nested deeper than this (the root element is level 1) make
    // the text unreadable. The platform's document keeps any depth, but its
    // text of a node recurses once per level, and so does the serialiser
    // for a class that refers to its own kind: a hostile text must not
    // overflow the stack. The tables and object files nest a few levels.
    public const int MaxDepth = 256;

    public static XmlDocument Parse(string text)
    {
        XmlDocument document = new XmlDocument();
        document.PreserveWhitespace = false;
        document.XmlResolver = null;
        using (XmlReader reader = CreateReader(text))
            document.Load(reader);
        RefuseDeepNesting(document);
        return document;
    }

    // A reader of the text by the rules above, for the readers that stream
    // a text instead of loading its document. The nesting limit is theirs to
    // keep (NestsTooDeep).
    public static XmlReader CreateReader(string text)
    {
        XmlReaderSettings settings = new XmlReaderSettings();
        settings.DtdProcessing = DtdProcessing.Prohibit;
        settings.XmlResolver = null;
        settings.IgnoreWhitespace = true;
        return XmlReader.Create(new StringReader(text), settings);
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

    private static void RefuseDeepNesting(XmlDocument document)
    {
        if (NestsTooDeep(document.DocumentElement, 1))
            throw DeepNesting();
    }

    // True when top, which sits at that depth (the root element at 1), or an
    // element below it lies deeper than MaxDepth. Walks the tree without
    // recursing.
    public static bool NestsTooDeep(XmlNode top, int depth)
    {
        XmlNode node = top;
        while (node != null)
        {
            if (depth > MaxDepth && node.NodeType == XmlNodeType.Element)
                return true;
            if (node.FirstChild != null)
            {
                node = node.FirstChild;
                depth++;
                continue;
            }
            while (node != top && node.NextSibling == null)
            {
                node = node.ParentNode;
                depth--;
            }
            if (node == top)
                return false;
            node = node.NextSibling;
        }
        return false;
    }

    // Reads the text to its end: true when an element nests deeper than
    // MaxDepth. A text that is not well formed is left for its own reader to
    // report, so that reader's errors stay what they were.
    public static bool NestsTooDeep(XmlReader reader)
    {
        try
        {
            while (reader.Read())
            {
                if (OnTooDeepElement(reader))
                    return true;
            }
        }
        catch (XmlException)
        {
        }
        return false;
    }

    // True when the reader stands on an element deeper than MaxDepth.
    public static bool OnTooDeepElement(XmlReader reader)
    {
        return reader.NodeType == XmlNodeType.Element && reader.Depth >= MaxDepth;
    }

    public static XmlException DeepNesting()
    {
        return new XmlException("The XML nests its elements deeper than " + MaxDepth + " levels");
    }
}
