// The game's JSON text codec: every server request body is written and every
// response body read through it, so its number forms, escapes and its answers
// to malformed text are part of the game-server protocol.
//
// Values: a JSON object reads as Dictionary<string, object> in document order,
// an array as List<object>, a string as string, a number as long (no ".", "e"
// or "E" in it) or double, true and false as bool, null as null. The writer
// takes any IList and IDictionary, strings, chars, bools, every integer type,
// float, double and decimal; anything else is written as the string of its
// invariant text form.
//
// The reader never throws: text it cannot read gives null (or a null inside
// the result, see Reader). Both directions use the invariant culture whatever
// the process's locale.
//
// Stateless and thread-safe: each call has its own Reader or Writer.
public static partial class JsonCodec
{
    // Objects and arrays nested deeper than this make the whole text
    // unreadable: the reader recurses once per level, and a hostile answer
    // must not be able to overflow the stack. Server answers nest a handful
    // of levels. The writer refuses values nested deeper (a list or
    // dictionary that contains itself).
    public const int MaxDepth = 512;

    // A string (member name or value) longer than this, in UTF-16 code
    // units, makes the whole text unreadable, before anything is copied.
    public const int MaxStringLength = 16 * 1024 * 1024;

    // Reader token kinds.
    public enum Token
    {
        None = 0, // end of input, or a word that is no keyword
        ObjectOpen = 1,
        ObjectClose = 2,
        ArrayOpen = 3,
        ArrayClose = 4,
        Colon = 5,
        Comma = 6,
        String = 7,
        Number = 8,
        True = 9,
        False = 10,
        Null = 11,
    }

    // Null for a null text; otherwise the first value of the text (what
    // follows it is ignored), or null when the text cannot be read.
    public static object Decode(string text)
    {
        if (text == null)
            return null;
        return Reader.Parse(text);
    }

    // The compact JSON text of the value: no white space at all.
    public static string Encode(object value)
    {
        Writer writer = new Writer();
        writer.SerializeValue(value);
        return writer.ToString();
    }

    // The same as Decode, under the name the request path uses.
    public static object Deserialize(string text)
    {
        return Decode(text);
    }

    // The same as Encode, under the name the request path uses.
    public static string Serialize(object value)
    {
        return Encode(value);
    }
}
