using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;

// A condition on the game server's state of the run's player, as the
// server writes its world (JSON, replaced whole after every change): a
// path of member names into the player ("coins", "stages.10101",
// "items.11400001"), an optional text to count in a list ("rewards" with
// "stage 10101 coins x100"), a comparison and a number. A number is itself,
// a list its length (or how often it holds the text), true 1 and false 0,
// and a member the player lacks 0. The run's player is the account the
// state names as the last to log in, else the last account logged in.
public sealed class ServerStateCondition
{
    // The state's member naming the account that logged in last.
    public const string LastLoginMember = "lastLogin";
    public const string AccountsMember = "accounts";
    public const string AccountMember = "account";
    public const string LoggedInMember = "loggedIn";

    public static readonly string[] Comparisons = { ">=", "<=", "==", "!=", ">", "<" };

    public readonly string Path;
    public readonly string Counted;
    public readonly string Comparison;
    public readonly double Number;

    public ServerStateCondition(string path, string counted, string comparison, double number)
    {
        if (string.IsNullOrEmpty(path))
            throw new ArgumentException("A server condition needs a path into the player's state");
        if (Array.IndexOf(Comparisons, comparison) < 0)
            throw new ArgumentException("A server condition compares with one of >= <= == != > <, not " + comparison);
        Path = path;
        Counted = string.IsNullOrEmpty(counted) ? null : counted;
        Comparison = comparison;
        Number = number;
    }

    // Whether the state file's player meets the condition; what the player
    // has, in words ("coins is 1100", "no player has logged in").
    public bool Holds(string stateFile, out string found)
    {
        if (!File.Exists(stateFile))
        {
            found = "the server has written no state yet";
            return false;
        }
        string text;
        try
        {
            text = File.ReadAllText(stateFile);
        }
        catch (IOException e)
        {
            found = "the state file could not be read: " + e.Message;
            return false;
        }
        return HoldsIn(JsonCodec.Decode(text) as Dictionary<string, object>, out found);
    }

    public bool HoldsIn(Dictionary<string, object> state, out string found)
    {
        if (state == null)
        {
            found = "the state file holds no world";
            return false;
        }
        Dictionary<string, object> player = RunPlayer(state);
        if (player == null)
        {
            found = "no player has logged in";
            return false;
        }
        object value = player;
        foreach (string member in Path.Split('.'))
        {
            // A list's member is its element at that index, from 0 (the
            // order of a lineup, say).
            IList elements = value as IList;
            int index;
            if (elements != null && int.TryParse(member, NumberStyles.None, CultureInfo.InvariantCulture, out index))
            {
                value = index < elements.Count ? elements[index] : null;
                if (value == null)
                    break;
                continue;
            }
            Dictionary<string, object> members = value as Dictionary<string, object>;
            if (members == null || !members.TryGetValue(member, out value))
            {
                value = null;
                break;
            }
        }
        double number = NumberOf(value);
        found = Path + (Counted != null ? " holds " + Quote(Counted) + " " : " is ") +
                number.ToString("0.###", CultureInfo.InvariantCulture) + (value == null ? " (the player has none)" : string.Empty);
        return Compare(number);
    }

    public override string ToString()
    {
        return Path + (Counted != null ? " " + Quote(Counted) : string.Empty) + " " + Comparison + " " +
               Number.ToString("0.###", CultureInfo.InvariantCulture);
    }

    private static Dictionary<string, object> RunPlayer(Dictionary<string, object> state)
    {
        object accounts;
        if (!state.TryGetValue(AccountsMember, out accounts) || !(accounts is IList))
            return null;
        object last;
        string named = state.TryGetValue(LastLoginMember, out last) ? last as string : null;
        Dictionary<string, object> player = null;
        foreach (object entry in (IList)accounts)
        {
            Dictionary<string, object> account = entry as Dictionary<string, object>;
            if (account == null)
                continue;
            object name;
            object loggedIn;
            if (named != null)
            {
                if (account.TryGetValue(AccountMember, out name) && name as string == named)
                    return account;
            }
            else if (account.TryGetValue(LoggedInMember, out loggedIn) && loggedIn is bool && (bool)loggedIn)
            {
                player = account;
            }
        }
        return player;
    }

    private double NumberOf(object value)
    {
        if (value is long)
            return (long)value;
        if (value is double)
            return (double)value;
        if (value is bool)
            return (bool)value ? 1 : 0;
        IList list = value as IList;
        if (list != null)
        {
            if (Counted == null)
                return list.Count;
            int count = 0;
            foreach (object item in list)
            {
                if (item != null && Convert.ToString(item, CultureInfo.InvariantCulture) == Counted)
                    count++;
            }
            return count;
        }
        double parsed;
        string text = value as string;
        // A text holds the text it is, whole (a player's legion, its name).
        if (text != null && Counted != null)
            return text == Counted ? 1 : 0;
        if (text != null && double.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out parsed))
            return parsed;
        Dictionary<string, object> members = value as Dictionary<string, object>;
        return members != null ? members.Count : 0;
    }

    private bool Compare(double value)
    {
        switch (Comparison)
        {
            case ">=":
                return value >= Number;
            case "<=":
                return value <= Number;
            case "==":
                return value == Number;
            case "!=":
                return value != Number;
            case ">":
                return value > Number;
            default:
                return value < Number;
        }
    }

    private static string Quote(string text)
    {
        return "\"" + text + "\"";
    }
}
