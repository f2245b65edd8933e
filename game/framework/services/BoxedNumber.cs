using System;
using System.Globalization;

// The numbers a server answer or a notification parameter carries: boxed
// in any integral or floating type, or written as the text of an integer.
// Read in the invariant culture whatever the device's language.
public static class BoxedNumber
{
    // A boxed number of any integral or floating type (as a server answer
    // holds them), or a text of an integer; false for anything else, a
    // fraction or a value outside the int range.
    public static bool TryInt(object value, out int result)
    {
        long wide;
        result = 0;
        if (!TryLong(value, out wide) || wide < int.MinValue || wide > int.MaxValue)
            return false;
        result = (int)wide;
        return true;
    }

    public static bool TryLong(object value, out long result)
    {
        result = 0;
        if (value == null)
            return false;
        if (value is string)
            return long.TryParse((string)value, NumberStyles.Integer, CultureInfo.InvariantCulture, out result);
        if (value is Enum)
            return false;
        IConvertible number = value as IConvertible;
        if (number == null)
            return false;
        try
        {
            TypeCode code = number.GetTypeCode();
            if (code == TypeCode.Double || code == TypeCode.Single || code == TypeCode.Decimal)
            {
                double real = number.ToDouble(CultureInfo.InvariantCulture);
                if (real != Math.Floor(real) || real < long.MinValue || real >= 9.2233720368547758E18)
                    return false;
                result = (long)real;
                return true;
            }
            if (code == TypeCode.Boolean || code == TypeCode.Char || code == TypeCode.DateTime)
                return false;
            result = number.ToInt64(CultureInfo.InvariantCulture);
            return true;
        }
        catch (OverflowException)
        {
            return false;
        }
    }

    public static int IntOr(object value, int fallback)
    {
        int result;
        return TryInt(value, out result) ? result : fallback;
    }
}
