using System;
using System.Collections.Generic;
using System.Reflection;
using System.Xml;
using NexilEngine;

// The game's static helpers. This part holds what the configuration records
// and loaders need before anything else: cutting the small text formats of
// configuration values and server data, and finding and creating a class of
// the game by its name. Main thread; no state.
public static partial class GameUtil
{
    // Ends a pair text; dropped before the text is cut.
    public const char PairTerminator = ';';
    public const string Ellipsis = "...";
    // The key of the goods list in a server answer's data.
    public const string RewardListKey = "goodsList";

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

    // The keys and values of "k=v;k=v" in turn; empty unless they pair up.
    public static string[] SplitPairs(string text)
    {
        if (string.IsNullOrEmpty(text))
            return new string[0];
        string trimmed = text.Trim();
        if (trimmed.Length < 3)
            return new string[0];
        if (trimmed[trimmed.Length - 1] == PairTerminator)
            trimmed = trimmed.Substring(0, trimmed.Length - 1);
        string[] pieces = trimmed.Split('=', ';');
        if (pieces.Length % 2 != 0)
            return new string[0];
        return pieces;
    }

    // "k=v;k;k=v" as a dictionary: a piece with one '=' stores its value
    // (untrimmed), any other piece stores the default under its first part,
    // trimmed. A repeated key keeps the later value.
    public static Dictionary<string, string> ParseKeyValues(string text, string defaultValue)
    {
        Dictionary<string, string> values = new Dictionary<string, string>();
        if (string.IsNullOrEmpty(text) || text.Trim().Length == 0)
            return values;
        string trimmed = text.Trim();
        if (trimmed[trimmed.Length - 1] == PairTerminator)
            trimmed = trimmed.Substring(0, trimmed.Length - 1);
        foreach (string piece in Split(trimmed, ';'))
        {
            List<string> parts = Split(piece, '=');
            if (parts.Count == 0)
                continue;
            if (parts.Count == 2)
                values[parts[0]] = parts[1];
            else
                values[parts[0].Trim()] = defaultValue;
        }
        return values;
    }

    // A cut that would split a surrogate pair goes before the pair: half a
    // character would show as a broken glyph.
    public static string Truncate(string text, int max)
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

    // The class of that full name that the filter accepts (any class without
    // one): the game's own first, then those of the other loaded assemblies
    // (test assemblies fill in classes the game does not have yet); null when
    // there is none. Nothing is logged.
    public static Type FindLoadedClass(string name, Predicate<Type> accept)
    {
        Type type = typeof(GameUtil).Assembly.GetType(name, false);
        if (type != null && (accept == null || accept(type)))
            return type;
        foreach (Assembly assembly in AppDomain.CurrentDomain.GetAssemblies())
        {
            type = assembly.GetType(name, false);
            if (type != null && (accept == null || accept(type)))
                return type;
        }
        return null;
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

    // A new object of the game's class of that name; null (logged) when there
    // is none or it is no T. Table texts name these classes, so the class is
    // checked before any of its code runs.
    public static T CreateInstanceByName<T>(string typeName) where T : class
    {
        Type type;
        try
        {
            type = typeof(GameUtil).Assembly.GetType(typeName, false);
        }
        catch (Exception exception)
        {
            LogUtil.LogError(string.Format("Cannot create an object of {0}: {1}", typeName, exception.Message));
            return null;
        }
        if (type == null)
            return null;
        return Create<T>(type, typeName);
    }

    public static T CreateInstanceOfType<T>(Type type) where T : class
    {
        if (type == null)
            return null;
        return Create<T>(type, type.FullName);
    }

    private static T Create<T>(Type type, string label) where T : class
    {
        try
        {
            if (!typeof(T).IsAssignableFrom(type))
                throw new InvalidCastException(type.FullName + " is not a " + typeof(T).FullName);
            return (T)Activator.CreateInstance(type);
        }
        catch (Exception exception)
        {
            LogUtil.LogError(string.Format("Cannot create an object of {0}: {1}", label, exception.Message));
            return null;
        }
    }
}
