using System;

// What the news ticker reaches of the chat, which stands outside it.
public static class NewsTickerHooks
{
    // The pending announcements: the next one's text, taken off the list;
    // null when none waits. Null: no announcements, only the tips.
    public static Func<string> Announcements;
}
