using NexilEngine;

// The prefabs of the item windows and of the item slot and bag item cell
// they share with other windows.
public static class ItemPrefabs
{
    // Type 169: the item's icon in its frame beside its name, the description
    // below, a close button in the corner.
    public static GameObject ItemInfoWindow(PrefabBuilder build)
    {
        ItemInfoWindow window = build.Window<ItemInfoWindow>("ItemInfoWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.frameSprite = build.Sprite(root, "Frame", -140f, 60f);
        window.iconSprite = build.Sprite(window.frameSprite.gameObject, "Icon", 0f, 0f);
        window.nameLabel = build.LeftLabel(root, "Name", NameX, 80f);
        window.descriptionLabel = Description(build, root);
        window.closeButton = build.Button(root, "Close", 200f, 140f, 60f, 60f);
        return window.gameObject;
    }

    // The description starts at the frame's left edge and wraps before the
    // tip's right edge: centred on that edge it ran off the screen's left.
    private static UITextWidget Description(PrefabBuilder build, GameObject root)
    {
        UITextWidget description = build.LeftLabel(root, "Description", -180f, -10f);
        description.lineWidth = DescriptionWidth;
        return description;
    }

    public const int DescriptionWidth = 360;
    // The name and the amount start right of the frame and run right:
    // centred, a long name reached over the frame.
    public const float NameX = -90f;

    // Type 70: the same layout with the amount under the name.
    public static GameObject PropsTipWindow(PrefabBuilder build)
    {
        PropsTipWindow window = build.Window<PropsTipWindow>("PropsTipWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 200f, 140f, 60f, 60f);
        window.frameSprite = build.Sprite(root, "Frame", -140f, 60f);
        window.iconSprite = build.Sprite(window.frameSprite.gameObject, "Icon", 0f, 0f);
        window.nameLabel = build.LeftLabel(root, "Name", NameX, 80f);
        window.descriptionLabel = Description(build, root);
        window.amountLabel = build.LeftLabel(root, "Amount", NameX, 40f);
        return window.gameObject;
    }

    // A bag row 600 wide: framed icon and second sprite on the left, name,
    // count and description beside them, the use button on the right (hidden
    // until an item can be used).
    public static GameObject BagPropsCell(PrefabBuilder build)
    {
        BagPropsCellUI cell = build.Cell<BagPropsCellUI>("BagPropsCell");
        GameObject root = cell.gameObject;
        cell.button = build.Button(root, "Button", 0f, 0f, 600f, 96f);
        cell.frameSprite = build.Sprite(root, "Frame", -250f, 0f);
        cell.iconSprite = build.Sprite(cell.frameSprite.gameObject, "Icon", 0f, 0f);
        cell.secondSprite = build.Sprite(cell.frameSprite.gameObject, "Corner", 30f, 30f);
        cell.nameLabel = build.LeftLabel(root, "Name", -195f, 22f);
        // How many the player holds, after its caption (a bare "20" beside
        // the name said nothing).
        build.RightLabel(root, "CountCaption", BagCountX - EquipmentCellPrefabs.SelectCaptionGap, 22f, "Owned");
        cell.countLabel = build.LeftLabel(root, "Count", BagCountX, 22f);
        cell.descriptionLabel = build.LeftLabel(root, "Description", -195f, -18f);
        cell.useButton = build.Button(root, "Use", 240f, 0f, 100f, 60f);
        cell.useButton.SetActive(false);
        return root;
    }

    private const float BagCountX = 120f;

    // The slot: a frame around the icon, the name under it, three places
    // for the count (corner, under the icon, over it), the selection
    // highlight and the equipment mark, both hidden. The windows stand their
    // slots 46 to 60 apart: a slot is 50 wide, its lines the smallest a
    // person reads.
    public const float SlotSize = 50f;
    public const float SlotTextSize = 17f;
    // The sample atlas's gold ring and star.
    public const string HighlightSprite = "frame_5";
    public const string MarkSprite = "star_full";
    // A tick box's mark, shown while it is ticked.
    public const string TickSprite = "tick";

    public static GameObject ItemSlot(PrefabBuilder build)
    {
        ItemSlotView slot = build.Root<ItemSlotView>("ItemSlot");
        GameObject root = slot.gameObject;
        slot.button = build.Button(root, "Button", 0f, 0f, SlotSize, SlotSize).GetComponent<UIWidget>();
        slot.frame = Sized(build.Sprite(root, "Frame", 0f, 0f), SlotSize);
        slot.icon = Sized(build.Sprite(root, "Icon", 0f, 0f), SlotSize - 6f);
        slot.nameLabel = Outlined(SlotLine(build, root, "Name", 0f, -35f));
        slot.countLabelA = Outlined(SlotLine(build, root, "CountCorner", 16f, -17f));
        slot.countLabelB = Outlined(SlotLine(build, root, "CountBelow", 0f, -53f));
        slot.countLabelC = CornerCount(build, root);
        UISpriteWidget highlight = Sized(build.Sprite(root, "Highlight", 0f, 0f, HighlightSprite), SlotSize + 4f);
        highlight.kind = UISpriteWidget.UISpriteKind.Sliced;
        slot.highlight = highlight;
        slot.highlight.gameObject.SetActive(false);
        slot.mark = Sized(build.Sprite(root, "Mark", -17f, 17f, MarkSprite), 16f);
        slot.mark.gameObject.SetActive(false);
        return root;
    }

    // The slot a reward group draws at nine tenths of its size: its lines
    // printed larger by as much, so that they still read at the smallest
    // size a person reads.
    public static GameObject ShrunkItemSlot(PrefabBuilder build)
    {
        GameObject root = ItemSlot(build);
        ItemSlotView slot = root.GetComponent<ItemSlotView>();
        float enlarge = 1f / EventRewardGroupView.SlotScale;
        foreach (UITextWidget line in new[] { slot.nameLabel, slot.countLabelA, slot.countLabelB, slot.countLabelC })
            line.transform.localScale = new Vector3(SlotTextSize * enlarge, SlotTextSize * enlarge, 1f);
        return root;
    }

    // A currency's picture of the sample atlas, named by the currency's
    // record id, before the number it stands for.
    public static UISpriteWidget CurrencyMark(PrefabBuilder build, GameObject parent, string name, float x, float y,
                                              int currency, float size)
    {
        return build.Sprite(parent, name, x, y, currency.ToString(System.Globalization.CultureInfo.InvariantCulture), size);
    }

    private static UISpriteWidget Sized(UISpriteWidget sprite, float size)
    {
        sprite.transform.localScale = new Vector3(size, size, 1f);
        return sprite;
    }

    // The count most windows use: inside the frame's lower right corner,
    // outlined, so that it reads against any picture and leaves the
    // picture's middle free. Its printed digits end some 8 units right of
    // its place (as drawn at 450 x 800): 13 in from the frame's edge ends a
    // lone digit inside the frame's rim, where 8 put it on the rim, and four
    // digits still start inside the frame.
    private const float CornerInset = 13f;
    private const float CornerY = -17f;
    private static readonly Vector2 CornerOutline = new Vector2(1.5f, 1.5f);

    private static UITextWidget CornerCount(PrefabBuilder build, GameObject root)
    {
        UITextWidget label = SlotLine(build, root, "CountOver", SlotSize / 2f - CornerInset, CornerY);
        label.pivot = UIWidget.UIWidgetPivot.Right;
        label.effect = UITextWidget.UITextEffect.Outline;
        label.effectTint = Color.black;
        label.effectOffset = CornerOutline;
        return label;
    }

    // A slot's lines stand on whatever the window lays under it: a name in
    // its grade's colour (a pink crystal, a green herb) hardly read on a
    // row's orange face. A dark outline keeps the colour and gives it its
    // contrast on any ground. A deep brown and thin: at the slot's small
    // size a wider black one clogged the letters.
    private static readonly Color LineOutline = new Color(0.18f, 0.09f, 0.02f, 1f);
    private static readonly Vector2 LineOutlineWidth = new Vector2(1f, 1f);

    private static UITextWidget Outlined(UITextWidget label)
    {
        label.effect = UITextWidget.UITextEffect.Outline;
        label.effectTint = LineOutline;
        label.effectOffset = LineOutlineWidth;
        return label;
    }

    private static UITextWidget SlotLine(PrefabBuilder build, GameObject root, string name, float x, float y)
    {
        UITextWidget label = build.Label(root, name, x, y);
        label.transform.localScale = new Vector3(SlotTextSize, SlotTextSize, 1f);
        return label;
    }
}
