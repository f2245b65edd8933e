using System;
using System.Collections.Generic;
using System.Globalization;
using System.Xml;
using NexilEngine;

// The game's static helpers, the few every floor calls by these names: this
// part cuts texts, reads a built-in XML resource, finds a class of the game
// by its name, names an item's kind and counts serial numbers; the object
// helpers are in GameUtilObjects.cs, and the parts that read records, player
// data or the store channel stand on the floors of what they read
// (config/GameUtilGrades.cs, config/GameUtilGoodsLists.cs,
// data/GameUtilGoods.cs, framework/platform/GameUtilChannel.cs). Main thread,
// but for NextSerial.
public static partial class GameUtil
{
    public const string Ellipsis = "...";

    private static int s_SerialCounter;
    private static readonly object s_SerialLock = new object();

    // Every piece between the separators, empty ones included, nothing
    // trimmed; a text without the separator is its only piece, and the empty
    // text (or null) has none.
    public static List<string> Split(string text, char separator)
    {
        List<string> pieces = new List<string>();
        if (string.IsNullOrEmpty(text))
            return pieces;
        if (text.IndexOf(separator) < 0)
        {
            pieces.Add(text);
            return pieces;
        }
        pieces.AddRange(text.Split(separator));
        return pieces;
    }

    // The text when it is not longer than max, else its first max
    // characters and the ellipsis. A cut that would split a surrogate pair
    // goes before the pair: half a character would show as a broken glyph.
    public static string Ellipsize(string text, int max)
    {
        if (text == null || text.Length <= max)
            return text;
        int cut = max;
        if (cut > 0 && char.IsHighSurrogate(text[cut - 1]) && char.IsLowSurrogate(text[cut]))
            cut--;
        return text.Substring(0, cut) + Ellipsis;
    }

    // The built-in text resource at the path as an XML document; null when
    // there is no text resource there or its text is not XML (logged).
    public static XmlDocument LoadXmlResource(string path)
    {
        TextAsset asset = Resources.Load(path) as TextAsset;
        if (asset == null)
            return null;
        LogUtil.Log("Loading the XML resource " + path);
        try
        {
            return ConfigXml.Parse(asset.text);
        }
        catch (XmlException exception)
        {
            LogUtil.LogError("The XML resource " + path + " could not be read: " + exception.Message);
            return null;
        }
    }

    // The class of that full name in the game's own module; null, with one
    // log line, when there is none.
    public static Type GetType(string typeName)
    {
        try
        {
            return typeof(GameUtil).Assembly.GetType(typeName, true);
        }
        catch (Exception exception)
        {
            LogUtil.LogError(string.Format("No class of the game is named {0}: {1}", typeName, exception.Message));
            return null;
        }
    }

    // The kind of goods a record is, by the table number (first four digits)
    // of its id. The two shard tables share one text.
    private static readonly Dictionary<string, string> s_ItemKindTexts = new Dictionary<string, string>
    {
        { "1001", "Hero" },
        { "1002", "Equipment" },
        { "1011", "Item" },
        { "1012", "Talisman" },
        { "1013", "Shard" },
        { "1014", "Shard" },
    };

    // The empty text for an id of fewer than four digits or an unknown table.
    public static string GetItemKindText(int id)
    {
        string digits = id.ToString(CultureInfo.InvariantCulture);
        if (digits.Length < 4)
            return string.Empty;
        string text;
        return s_ItemKindTexts.TryGetValue(digits.Substring(0, 4), out text) ? text : string.Empty;
    }

    // 0, 1, 2 ... from any thread.
    public static int NextSerial()
    {
        lock (s_SerialLock)
            return s_SerialCounter++;
    }
}
