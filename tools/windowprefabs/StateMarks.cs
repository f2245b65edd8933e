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

    // In a low row, where a button some 44 high stood: inside the row's
    // lines, so that the mark moves nothing the list lays out by its rows'
    // extent.
    public const float SmallSize = 28f;

    // A green tick.
    public static UISpriteWidget Tick(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        return Tick(build, parent, name, x, y, Size);
    }

    public static UISpriteWidget Tick(PrefabBuilder build, GameObject parent, string name, float x, float y, float size)
    {
        return Picture(build, parent, name, x, y, ItemPrefabs.TickSprite, size);
    }

    // A shut padlock.
    public static UISpriteWidget Lock(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        return Lock(build, parent, name, x, y, Size);
    }

    public static UISpriteWidget Lock(PrefabBuilder build, GameObject parent, string name, float x, float y, float size)
    {
        return Picture(build, parent, name, x, y, TextConst.lockSprites[1], size);
    }

    // A thing taken: the tick and, after it, the text table's "Claimed",
    // the two round the place (some 160 wide), where the button they
    // replace stood. The object holding both is what the window switches.
    public const float ClaimedTickX = -55f;

    public static GameObject Claimed(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        GameObject mark = build.Child(parent, name, x, y);
        Picture(build, mark, "Tick", ClaimedTickX, 0f, ItemPrefabs.TickSprite, Size);
        UITextWidget caption = TextLabels.LeftCaption(build, mark, "Caption", ClaimedTickX + Size * 0.5f + CaptionGap, 0f,
                                                      ClaimListWindow.ClaimedText);
        caption.transform.localScale = new Vector3(CaptionSize, CaptionSize, 1f);
        return mark;
    }

    // A player's place in a list: the arena's own entry where the challenge
    // button of another stands, a lucky rank beside its number, a legion's
    // leader and vice leader beside their post.
    public const string OwnEntrySprite = "own_entry";
    public const string LuckyRankSprite = "lucky_rank";
    public const string LeaderSprite = "legion_leader";
    public const string DeputySprite = "legion_deputy";
    // A fight's rewards without a bonus (the bonus texts say x2 to x8).
    public const string NoBonusSprite = "no_bonus";
    // The next draw is the guaranteed one.
    public const string GuaranteedSprite = "guaranteed_draw";
    public const float MarkedEquipmentSize = 20f;

    // A member or a friend online: the green lamp of an open server.
    public static UISpriteWidget Online(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        UISpriteWidget lamp = Picture(build, parent, name, x, y, LampSprite, ServerStateSize);
        lamp.color = ServerStateColours[0];
        return lamp;
    }

    // A server's state as a lamp, one of four in a place, by the state's
    // number: open (green), open as well (blue), closed to new roles
    // (amber) and closed (red). The window shows the one of the state.
    public const string LampSprite = "disc";
    public const float ServerStateSize = 20f;
    public static readonly Color[] ServerStateColours =
    {
        new Color(0.35f, 0.85f, 0.35f, 1f), new Color(0.35f, 0.68f, 1f, 1f), new Color(1f, 0.7f, 0.2f, 1f),
        new Color(0.9f, 0.25f, 0.2f, 1f),
    };

    public static GameObject[] ServerStates(PrefabBuilder build, GameObject parent, float x, float y, float size)
    {
        GameObject[] lamps = new GameObject[ServerStateColours.Length];
        for (int i = 0; i < lamps.Length; i++)
        {
            UISpriteWidget lamp = Picture(build, parent, "State" + i, x, y, LampSprite, size);
            lamp.color = ServerStateColours[i];
            lamps[i] = lamp.gameObject;
        }
        return lamps;
    }

    // A mark of the row's own colour (the leader's gold star on an orange
    // row) on a dark disc a little larger than itself, so that it reads on
    // any plate. The object holding both is what the window switches.
    public const float PlateRim = 8f;
    public const string PlateSprite = "mark_plate";

    public static GameObject Plated(PrefabBuilder build, GameObject parent, string name, float x, float y, string sprite,
                                    float size)
    {
        GameObject mark = build.Child(parent, name, x, y);
        Picture(build, mark, "Plate", 0f, 0f, PlateSprite, size + 2f * PlateRim);
        // Not named as a picture place: the dressing would put it under
        // its plate, at an icon's depth.
        Picture(build, mark, "Mark", 0f, 0f, sprite, size).depth = Depth + 1;
        return mark;
    }

    // Any picture of the atlas as a mark, drawn over the row it stands in.
    public static UISpriteWidget Picture(PrefabBuilder build, GameObject parent, string name, float x, float y,
                                         string sprite, float size)
    {
        UISpriteWidget mark = build.Sprite(parent, name, x, y, sprite, size);
        mark.depth = Depth;
        return mark;
    }
}
