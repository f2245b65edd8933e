using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The localised texts by integer id (the configuration's text table fills
// them: TextTableLoading). A missing id never stops the game: its reader gets
// a placeholder made from the id, and a warning is logged. Main thread; the
// lazy instance is not guarded.
public class TextManager
{
    public const string PlaceholderPrefix = "Text#";
    // Sixteen characters, then the id and ".".
    public const string MissingTextWarning = "No text with id ";

    private static TextManager s_Instance;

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

    // The next Instance is a new, empty manager.
    public static void ResetInstance()
    {
        s_Instance = null;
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
