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
        m_Values[id] = TextOf(value);
        NotificationCenter.Instance.PostNotification(ChangedNotification, this, null, false);
    }

    // An id never written is stored with the default text first; reading
    // posts nothing.
    public string GetValue(int id)
    {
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
