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
        window.nameLabel = build.Label(root, "Name", -60f, 80f);
        window.descriptionLabel = build.Label(root, "Description", -180f, -10f);
        window.closeButton = build.Button(root, "Close", 200f, 140f, 60f, 60f);
        return window.gameObject;
    }

    // Type 70: the same layout with the amount under the name.
    public static GameObject PropsTipWindow(PrefabBuilder build)
    {
        PropsTipWindow window = build.Window<PropsTipWindow>("PropsTipWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 200f, 140f, 60f, 60f);
        window.frameSprite = build.Sprite(root, "Frame", -140f, 60f);
        window.iconSprite = build.Sprite(window.frameSprite.gameObject, "Icon", 0f, 0f);
        window.nameLabel = build.Label(root, "Name", -60f, 80f);
        window.descriptionLabel = build.Label(root, "Description", -180f, -10f);
        window.amountLabel = build.Label(root, "Amount", -60f, 40f);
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
        cell.countLabel = build.Label(root, "Count", 120f, 22f);
        cell.descriptionLabel = build.LeftLabel(root, "Description", -195f, -18f);
        cell.useButton = build.Button(root, "Use", 240f, 0f, 100f, 60f);
        cell.useButton.SetActive(false);
        return root;
    }

    // The slot: a frame around the icon, the name under it, three places
    // for the count (corner, under the icon, over it), the selection
    // highlight and the equipment mark, both hidden.
    public static GameObject ItemSlot(PrefabBuilder build)
    {
        ItemSlotView slot = build.Root<ItemSlotView>("ItemSlot");
        GameObject root = slot.gameObject;
        slot.button = build.Button(root, "Button", 0f, 0f, 90f, 90f).GetComponent<UIWidget>();
        slot.frame = build.Sprite(root, "Frame", 0f, 0f);
        slot.icon = build.Sprite(root, "Icon", 0f, 0f);
        slot.nameLabel = build.Label(root, "Name", 0f, -60f);
        slot.countLabelA = build.Label(root, "CountCorner", 30f, -30f);
        slot.countLabelB = build.Label(root, "CountBelow", 0f, -85f);
        slot.countLabelC = build.Label(root, "CountOver", 0f, 0f);
        slot.highlight = build.Sprite(root, "Highlight", 0f, 0f);
        slot.highlight.gameObject.SetActive(false);
        slot.mark = build.Sprite(root, "Mark", -30f, 30f);
        slot.mark.gameObject.SetActive(false);
        return root;
    }
}
