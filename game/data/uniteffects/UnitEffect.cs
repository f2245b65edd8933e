using System;
using System.Collections.Generic;
using System.Globalization;

// An effect that an unlock entry gives a unit beyond plain attribute values.
// A configuration text names the class and its parameter ("Class,param");
// the receiver (a battle sprite or a unit's battle data) calls back the one
// operation for its kind of target, so a class overrides only the operations
// that matter to it and the others do nothing. The operations on a unit's
// battle data are the battle's (BattleUnitEffect).
public abstract class UnitEffect
{
    public const string MissingPairText = "A unit effect parameter needs the form a=b: ";

    public virtual void ApplyToSpriteSide(BaseSprite sprite)
    {
    }

    public virtual void ApplyToSprite(BaseSprite sprite)
    {
    }

    public virtual void Parse(string text)
    {
    }

    // The numbers use the invariant culture: a device's language must not
    // turn "12.7" into 127 or an error.
    public static int ParseInt(string text)
    {
        return int.Parse(text, NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    public static float ParseFloat(string text)
    {
        return float.Parse(text, NumberStyles.Float, CultureInfo.InvariantCulture);
    }

    // "a=b": the first two parts of the text split at every '='. A text
    // without '=' is a configuration error.
    public static void SplitPair(string text, out string first, out string second)
    {
        string[] parts = text != null ? text.Split('=') : new string[0];
        if (parts.Length < 2)
            throw new FormatException(MissingPairText + text);
        first = parts[0];
        second = parts[1];
    }
}
