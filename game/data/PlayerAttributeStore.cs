using System;
using System.Collections.Generic;
using System.Globalization;

// The player's account-wide values (level, experience, currencies, stamina,
// fight value, name, legion and the others) by attribute id, each kept as
// text: the store never knows an attribute's type, and every reader parses
// the text into the number it needs. Every write tells the game through the
// attribute-changed notification, so that open windows re-read what they
// show. Main thread only; nothing is locked.
public class PlayerAttributeStore
{
    // Posted after every SetValue, with the store as sender and no data; it
    // does not say which id changed.
    public const string ChangedNotification = "PlayerAttributeChanged";
    // What an attribute no answer has written yet reads as: one character
    // that every reader parses as 0 (also the legion id of "no legion").
    public const string DefaultText = "0";

    // The ids the game uses.
    public const int Level = 100049;
    public const int Experience = 100050;
    public const int FirstStamina = 100051;
    public const int SecondStamina = 100052;
    public const int Coins = 100053;
    public const int Premium = 100054;
    public const int ThirdCurrency = 100055;
    public const int FourthCurrency = 100056;
    public const int FightValue = 100060;
    public const int FifthCurrency = 100061;
    public const int VipLevel = 1000127;
    public const int FirstStaminaCap = 1000128;
    public const int SecondStaminaCap = 1000129;
    public const int PlayerName = 1000130;
    public const int FirstAccountNumber = 1000131;
    public const int SecondAccountNumber = 1000132;
    public const int LegionId = 1000133;
    public const int ThirdAccountNumber = 1000134;

    private static PlayerAttributeStore s_Instance;

    private readonly Dictionary<int, string> m_Values = new Dictionary<int, string>();
    // Values whose text is made from their source at the next read (see
    // SetValueOnRead); a write of the id drops its source.
    private readonly Dictionary<int, Func<object>> m_Sources = new Dictionary<int, Func<object>>();

    public static PlayerAttributeStore Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new PlayerAttributeStore();
            return s_Instance;
        }
    }

    // Drops the store, so that the next use starts empty: a restart must not
    // show the previous account's name, legion or currencies.
    public static void Release()
    {
        s_Instance = null;
    }

    // The value's own text, in the invariant culture (a float keeps its '.'
    // whatever the device's language); null stores the empty text. The
    // notification follows in every case, also when the text is unchanged.
    public void SetValue(int id, object value)
    {
        if (m_Sources.Count != 0)
            m_Sources.Remove(id);
        m_Values[id] = TextOf(value);
        NotificationCenter.Instance.PostNotification(ChangedNotification, this, null, false);
    }

    // The same write as SetValue(id, source()), with the notification posted
    // now, but source is called only at the next read of the id (by an
    // observer of the notification as by anyone later), once for any number
    // of such writes before it: a value that many writes in a row make stale,
    // such as the team's fight value while a hero record is built, is then
    // computed once. A source must give at the read what it would have given
    // at the write; a change to its inputs that is not followed by another
    // write calls ResolveValue(id) first.
    public void SetValueOnRead(int id, Func<object> source)
    {
        m_Sources[id] = source;
        NotificationCenter.Instance.PostNotification(ChangedNotification, this, null, false);
    }

    // Makes a value waiting for its read (SetValueOnRead) from its source now.
    public void ResolveValue(int id)
    {
        Func<object> source;
        if (m_Sources.Count != 0 && m_Sources.TryGetValue(id, out source))
        {
            m_Sources.Remove(id);
            m_Values[id] = TextOf(source());
        }
    }

    // An id never written is stored with the default text first; reading
    // posts nothing.
    public string GetValue(int id)
    {
        if (m_Sources.Count != 0)
            ResolveValue(id);
        string text;
        if (!m_Values.TryGetValue(id, out text))
        {
            text = DefaultText;
            m_Values.Add(id, text);
        }
        return text;
    }

    private const float kWholeFloatLimit = 10000000f;

    internal static string TextOf(object value)
    {
        if (value == null)
            return string.Empty;
        // The fight value is a whole number held as a float: below ten million
        // a float's text is its integer's, which is far cheaper to write.
        if (value is float)
        {
            float number = (float)value;
            if (number > -kWholeFloatLimit && number < kWholeFloatLimit && number != 0f)
            {
                int whole = (int)number;
                if (whole == number)
                    return whole.ToString(CultureInfo.InvariantCulture);
            }
        }
        return Convert.ToString(value, CultureInfo.InvariantCulture) ?? string.Empty;
    }
}
