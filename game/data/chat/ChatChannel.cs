// The chat's channels, by the numbers the server and the chat window use.
// Channel 1 carries the server's announcements, which the news ticker shows
// rather than a chat list.
public enum ChatChannel
{
    Announcement = 1,
    Private = 2,
    World = 3,
    Group = 4,
}
