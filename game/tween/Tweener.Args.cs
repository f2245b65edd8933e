using System.Collections;
using NexilEngine;

// Argument tables: building them from key and value items, normalising their
// keys and numbers, and launching a tween from one.
public partial class Tweener
{
    private const string kOddItemsMessage = "Tween arguments come in key and value pairs; the last key has no value.";
    private const int kIdLength = 15;

    // 61 characters; the id draws from the first 60.
    private static readonly char[] s_IdAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ012345678".ToCharArray();

    // A table from alternating key and value items; none (with an error) when
    // the items do not pair up. A repeated key fails with the table's
    // duplicate-key error.
    public static Hashtable MakeArgs(params object[] items)
    {
        int count = items != null ? items.Length : 0;
        Hashtable table = new Hashtable(count / 2);
        if (count % 2 != 0)
        {
            TweenGame.LogError(kOddItemsMessage);
            return null;
        }
        for (int i = 0; i < count - 1; i += 2)
            table.Add(items[i], items[i + 1]);
        return table;
    }

    // A copy of the table under lower-case keys. The caller's table keeps its
    // own keys, but its 32-bit integer and double values become floats in place.
    public static Hashtable NormalizeArgs(Hashtable args)
    {
        // Writing into a table while walking it throws, so the walk is over a copy.
        Hashtable scratch = new Hashtable(args.Count);
        foreach (DictionaryEntry entry in args)
            scratch.Add(entry.Key, entry.Value);
        foreach (DictionaryEntry entry in scratch)
        {
            if (entry.Value is int)
                args[entry.Key] = (float)(int)entry.Value;
            else if (entry.Value is double)
                args[entry.Key] = (float)(double)entry.Value;
        }

        Hashtable normalized = new ArgTable(args.Count);
        foreach (DictionaryEntry entry in args)
            normalized.Add(entry.Key.ToString().ToLowerInvariant(), entry.Value);
        return normalized;
    }

    // Registers the table and adds its component to the target. The new
    // component finds its table as the first one whose target is its own game
    // object, so the insertion and the add stay adjacent and in this order.
    public static void Launch(GameObject target, Hashtable args)
    {
        if (!args.Contains(Key.Id))
            args[Key.Id] = GenerateId();
        if (!args.Contains(Key.Target))
            args[Key.Target] = target;
        runningTweens.Insert(0, args);
        target.AddComponent(typeof(Tweener));
    }

    // 15 characters drawn with the engine's random generator; unique only by chance.
    public static string GenerateId()
    {
        char[] id = new char[kIdLength];
        for (int i = 0; i < kIdLength; i++)
        {
            int drawn = Random.Range(0, s_IdAlphabet.Length - 1);
            id[i] = s_IdAlphabet[(int)Mathf.Floor(drawn)];
        }
        return new string(id);
    }

    // The keys of a normalized table: a tween looks many of them up as it
    // starts and some as it runs, and the default string hash, which reads
    // every character through a randomised function, was a sixth of a path
    // tween's frame. This hash reads the length and the two end characters;
    // equality stays the strings' own ordinal one, and enumeration order was
    // never defined.
    private sealed class ArgKeyComparer : IEqualityComparer
    {
        public static readonly ArgKeyComparer Instance = new ArgKeyComparer();

        public new bool Equals(object a, object b)
        {
            return object.Equals(a, b);
        }

        public int GetHashCode(object key)
        {
            string text = key as string;
            if (text == null)
                return key.GetHashCode();
            int length = text.Length;
            return length == 0 ? 0 : (length * 31 + text[0]) * 31 + text[length - 1];
        }
    }
}
