using NexilEngine;

// The marks a window switches on to say a state (a reward claimed, a task
// done, an option ticked, a tier still locked), with a picture of their own:
// a mark left without one showed nothing, or a plain square, where the
// button it replaces had been.
public static class StateMarks
{
    // Sized to read beside a row's buttons and text, over the row's plate.
    public const float Size = 40f;
    public const int Depth = 5;
    // The claimed mark's words, a little smaller than the row's own lines.
    public const float CaptionSize = 22f;
    public const float CaptionGap = 6f;

    // A green tick.
    public static UISpriteWidget Tick(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        return Mark(build, parent, name, x, y, ItemPrefabs.TickSprite);
    }

    // A shut padlock.
    public static UISpriteWidget Lock(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        return Mark(build, parent, name, x, y, TextConst.lockSprites[1]);
    }

    // A thing taken: the tick and, after it, the text table's "Claimed",
    // the two round the place (some 160 wide), where the button they
    // replace stood. The object holding both is what the window switches.
    public const float ClaimedTickX = -55f;

    public static GameObject Claimed(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        GameObject mark = build.Child(parent, name, x, y);
        Mark(build, mark, "Tick", ClaimedTickX, 0f, ItemPrefabs.TickSprite);
        UITextWidget caption = TextLabels.LeftCaption(build, mark, "Caption", ClaimedTickX + Size * 0.5f + CaptionGap, 0f,
                                                      ClaimListWindow.ClaimedText);
        caption.transform.localScale = new Vector3(CaptionSize, CaptionSize, 1f);
        return mark;
    }

    private static UISpriteWidget Mark(PrefabBuilder build, GameObject parent, string name, float x, float y,
                                       string sprite)
    {
        UISpriteWidget mark = build.Sprite(parent, name, x, y, sprite, Size);
        mark.depth = Depth;
        return mark;
    }
}
