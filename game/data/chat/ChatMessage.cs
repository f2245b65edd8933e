using System.Collections.Generic;
using System.Text;

// One chat message as the server relays it. Everything in it but the
// channel comes from another player, so it is bounded when it is read: the
// texts are cut to a length a bubble shows, the numbers read leniently (a
// value that does not read is 0). The windows show the texts with markup
// off (ChatText).
public class ChatMessage
{
    public const string ContentKey = "content";
    public const string SenderKeyKey = "senderKey";
    public const string SenderNameKey = "senderName";
    public const string ChannelKey = "channel";
    public const string RoleKey = "role";
    public const string FlagKey = "flag";
    public const string Number1Key = "number1";
    public const string Number2Key = "number2";
    public const string TimeKey = "time";
    public const string TargetKey = "target";

    public const int MaxContentLength = 200;
    public const int MaxNameLength = 32;
    public const int MaxKeyLength = 64;

    public string content = string.Empty;
    public string senderKey = string.Empty;
    public string senderName = string.Empty;
    public int channel;
    public int role;
    public int flag;
    public int number1;
    public int number2;
    public long time;

    public override string ToString()
    {
        return content ?? string.Empty;
    }

    // Null for an entry that is not a map or names no channel.
    public static ChatMessage FromData(object entry)
    {
        Dictionary<string, object> data = entry as Dictionary<string, object>;
        int channel;
        if (data == null || !LoginValues.TryInt(data, ChannelKey, out channel))
            return null;
        ChatMessage message = new ChatMessage();
        message.channel = channel;
        message.content = Bounded(LoginValues.Text(data, ContentKey), MaxContentLength);
        message.senderKey = Bounded(LoginValues.Text(data, SenderKeyKey), MaxKeyLength);
        message.senderName = Bounded(LoginValues.Text(data, SenderNameKey), MaxNameLength);
        LoginValues.TryInt(data, RoleKey, out message.role);
        LoginValues.TryInt(data, FlagKey, out message.flag);
        LoginValues.TryInt(data, Number1Key, out message.number1);
        LoginValues.TryInt(data, Number2Key, out message.number2);
        LoginValues.TryLong(data, TimeKey, out message.time);
        return message;
    }

    // The text form, cut to at most max UTF-16 units without splitting a
    // surrogate pair; control characters (line breaks among them) become
    // spaces, so one message cannot push the bubbles around.
    public static string Bounded(string text, int max)
    {
        if (text == null)
            return string.Empty;
        if (text.Length > max)
        {
            int cut = max;
            if (char.IsHighSurrogate(text[cut - 1]))
                cut--;
            text = text.Substring(0, cut);
        }
        StringBuilder clean = null;
        for (int i = 0; i < text.Length; i++)
        {
            if (!char.IsControl(text[i]))
                continue;
            if (clean == null)
                clean = new StringBuilder(text);
            clean[i] = ' ';
        }
        return clean != null ? clean.ToString() : text;
    }
}
