using System;
using System.Collections.Generic;
using System.Globalization;
using System.Xml;
using NexilEngine;

// The localised texts by integer id, from the text table of the
// configuration set. A missing id never stops the game: its reader gets a
// placeholder made from the id, and a warning is logged. Main thread; the
// lazy instance is not guarded.
public class TextManager
{
    public const string PlaceholderPrefix = "Text#";
    // Sixteen characters, then the id and ".".
    public const string MissingTextWarning = "No text with id ";

    private static TextManager s_Instance;

    // Set once, by the constructor.
    public readonly string TextAttribute;
    public readonly Dictionary<int, string> Texts = new Dictionary<int, string>();

    public static TextManager Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new TextManager();
            return s_Instance;
        }
    }

    public TextManager()
    {
        TextAttribute = ConfigAttributes.Content;
    }

    // The next Instance is a new, empty manager.
    public static void ResetInstance()
    {
        s_Instance = null;
    }

    // Adds the table's texts, replacing those of the same ids and keeping the
    // others. A fault stops the reading, logged; the texts before it stay.
    public void Load()
    {
        string fileName = ConfigVersionManager.TextTableName;
        try
        {
            string text = ConfigVersionManager.Instance.GetConfigText(fileName);
            if (string.IsNullOrEmpty(text))
            {
                LogUtil.Log(PrototypeManager.EmptyTableMessage + fileName);
                return;
            }
            XmlNode root = ConfigXml.TableRoot(ConfigXml.Parse(text));
            foreach (XmlNode node in root.ChildNodes)
            {
                string value = BasePrototype.GetAttribute(node, ConfigAttributes.Id);
                int id = value != null ? BasePrototype.ParseInt(value) : 0;
                string entry = BasePrototype.GetAttribute(node, TextAttribute);
                Texts[id] = entry != null ? entry : string.Empty;
            }
        }
        catch (Exception exception)
        {
            LogUtil.LogError(PrototypeManager.LoadFailedMessage + fileName + ": " + exception.Message);
        }
    }

    // Never null: a missing id gives the placeholder and a warning.
    public string GetText(int id)
    {
        string text;
        if (Texts.TryGetValue(id, out text))
            return text;
        string digits = id.ToString(CultureInfo.InvariantCulture);
        LogUtil.LogWarning(MissingTextWarning + digits + ".");
        return PlaceholderPrefix + digits;
    }

    // The key and value lines of a text asset.
    public static Dictionary<string, string> ReadKeyValueText(TextAsset asset)
    {
        return new UIByteReader(asset).ReadKeyValueTable();
    }
}
