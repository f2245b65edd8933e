using NexilEngine;

// The three parts of a built scrolled list.
public sealed class ScrollArea
{
    public readonly UIWidgetPanel clip;
    public readonly UIDragScrollPanel scroll;
    public readonly GameObject content;

    public ScrollArea(UIWidgetPanel clip, UIDragScrollPanel scroll, GameObject content)
    {
        this.clip = clip;
        this.scroll = scroll;
        this.content = content;
    }
}
