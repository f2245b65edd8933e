using System.Collections.Generic;

// One channel of the chat: its messages, oldest first and at most
// MaxMessages of them (the oldest go first), whether the chat window shows
// it now, and the level the server asks of a sender (0 or less: none).
public class ChatChannelRecord
{
    public const int MaxMessages = 100;

    public readonly List<ChatMessage> messages = new List<ChatMessage>();
    public int channel;
    public bool viewing;
    public int minimumLevel;

    public ChatChannelRecord(int channel)
    {
        this.channel = channel;
    }

    public void Append(List<ChatMessage> arrived)
    {
        messages.AddRange(arrived);
        int over = messages.Count - MaxMessages;
        if (over > 0)
            messages.RemoveRange(0, over);
    }
}
