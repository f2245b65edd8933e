// One entry of a scrolling text list: the text as added and its lines as
// wrapped into the list's box.
public class UITextListEntry
{
    public string text;
    public string[] lines;
}
