using System;
using System.IO;
using System.Text;
using System.Xml;
using System.Xml.Serialization;

// Objects of the game's own classes kept in files on the device as XML: the
// platform's XML object serialiser's layout of the class (a public class
// with a public parameterless constructor; its public fields and properties
// are written), UTF-8, in the clear or enciphered as Base64 text with the
// save-file cipher. The cipher hides a file from a casual look; it proves
// nothing about where the file came from.
//
// Only SaveEncrypted swallows a failure (the file write logs it); every
// other fault reaches the caller, streams closed first.
public static class XmlObjectStore
{
    // With a declaration and without a byte-order mark, so that the text
    // reads back as XML whichever way it travels.
    public static string Serialize<T>(T obj)
    {
        XmlSerializer serializer = new XmlSerializer(typeof(T));
        using (MemoryStream stream = new MemoryStream())
        {
            XmlTextWriter writer = new XmlTextWriter(stream, new UTF8Encoding(false));
            serializer.Serialize(writer, obj);
            writer.Flush();
            return BytesToText(((MemoryStream)writer.BaseStream).ToArray());
        }
    }

    public static T Deserialize<T>(string xml)
    {
        XmlSerializer serializer = new XmlSerializer(typeof(T));
        using (MemoryStream stream = new MemoryStream(TextToBytes(xml)))
            return Read<T>(serializer, stream);
    }

    public static void SaveEncrypted<T>(string path, T obj)
    {
        FileUtil.WriteText(path, ConfigCrypto.AesEncrypt(Serialize(obj)));
    }

    // A missing or unreadable file gives the decryption a null text, which
    // it refuses.
    public static T LoadEncrypted<T>(string path)
    {
        string text = FileUtil.ReadText(path);
        return Deserialize<T>(ConfigCrypto.AesDecrypt(text));
    }

    // Replaces the whole file (AtomicFile), so nothing of a longer earlier one
    // is left, and a failed or killed save leaves the earlier file whole.
    public static void SaveToFile<T>(string path, T obj)
    {
        XmlSerializer serializer = new XmlSerializer(typeof(T));
        using (MemoryStream stream = new MemoryStream())
        {
            XmlTextWriter writer = new XmlTextWriter(stream, new UTF8Encoding(false));
            serializer.Serialize(writer, obj);
            writer.Flush();
            AtomicFile.Replace(path, stream.ToArray());
        }
    }

    public static T LoadFromFile<T>(string path)
    {
        XmlSerializer serializer = new XmlSerializer(typeof(T));
        using (FileStream stream = new FileStream(path, FileMode.Open, FileAccess.Read))
            return Read<T>(serializer, stream);
    }

    public static string BytesToText(byte[] bytes)
    {
        return new UTF8Encoding().GetString(bytes);
    }

    public static byte[] TextToBytes(string text)
    {
        return new UTF8Encoding().GetBytes(text);
    }

    // The serialiser never writes a document type, so none is accepted on
    // the way back and nothing outside the file is fetched. The nesting is
    // bounded first (the serialiser recurses once per level of a class that
    // refers to its own kind), refused as the serialiser refuses a damaged text.
    private static T Read<T>(XmlSerializer serializer, Stream stream)
    {
        XmlReaderSettings settings = new XmlReaderSettings();
        settings.DtdProcessing = DtdProcessing.Prohibit;
        settings.XmlResolver = null;
        long start = stream.Position;
        using (XmlReader scan = XmlReader.Create(stream, settings))
        {
            if (ConfigXml.NestsTooDeep(scan))
            {
                XmlException cause = ConfigXml.DeepNesting();
                throw new InvalidOperationException("There is an error in the XML document: " + cause.Message, cause);
            }
        }
        stream.Position = start;
        using (XmlReader reader = XmlReader.Create(stream, settings))
            return (T)serializer.Deserialize(reader);
    }
}
