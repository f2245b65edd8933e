using System.Collections;
using System.Collections.Generic;

// One push command of a server answer: a change the server made on its side
// to the player's data, carried under the command's class name. A command
// object serves one entry and is then dropped.
public abstract class ServerCommand
{
    public abstract void Execute(object data);

    // The entries of a list command, in list order.
    protected internal static List<object> AsList(object data)
    {
        List<object> items = new List<object>();
        foreach (object item in (IEnumerable)data)
            items.Add(item);
        return items;
    }

    // Reads every element first, then applies them in list order, so that a
    // broken element changes nothing.
    protected internal static void ForEach<T>(object data, System.Converter<object, T> read, System.Action<T> apply)
    {
        List<T> items = AsList(data).ConvertAll(read);
        foreach (T item in items)
            apply(item);
    }

    protected internal static Dictionary<string, object> AsEntry(object item)
    {
        return (Dictionary<string, object>)item;
    }

    protected static long AsLong(object item)
    {
        return PlayerDataKeys.ParseLong(System.Convert.ToString(item, System.Globalization.CultureInfo.InvariantCulture));
    }

    protected static int AsInt(object item)
    {
        return PlayerDataKeys.ParseInt(System.Convert.ToString(item, System.Globalization.CultureInfo.InvariantCulture));
    }

    protected static T Manager<T>() where T : BaseObject
    {
        return ManagerRegistry.Instance.GetManager<T>();
    }
}

// What the player-level command reaches of a manager that arrives later:
// the level-up reward's own copy of the level-up flag. Null does nothing.
public static class ServerCommandHooks
{
    public static System.Action<bool> SetLevelUpFlag;

    public static void Reset()
    {
        SetLevelUpFlag = null;
    }
}
