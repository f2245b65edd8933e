using NexilEngine;

// The item slots the fight windows lay out: one slot of the shared slot
// prefab per goods entry, showing the goods' frame, icon and graded name,
// placed on a grid of rows.
public static class RewardSlots
{
    // The grid's place of the slot of the index (from 0): columns to a row,
    // xStep apart from x0, each row yStep below the one before.
    public static Vector3 GridPosition(int index, float x0, float y0, int columns, float xStep, float yStep)
    {
        return new Vector3(x0 + (index % columns) * xStep, y0 - (index / columns) * yStep, 0f);
    }

    // The y of the first row under a clipped parent: where the slot's box
    // meets the top of its clip area. A slot whose box is its button's, a
    // child's, is measured by that box where it stands in the slot.
    public static float Top(Component parent, GameObject slotPrefab)
    {
        if (parent == null)
            return 0f;
        UIWidgetPanel panel = parent.GetComponent<UIWidgetPanel>();
        UIDragScrollPanel scroll = parent.GetComponent<UIDragScrollPanel>();
        if (slotPrefab == null || slotPrefab.GetComponent<BoxCollider>() != null)
            return ScreenAdapter.GetEdgeOffset(panel, scroll, slotPrefab);
        float top = ScreenAdapter.GetEdgeOffset(panel, scroll, null);
        // A prefab is not in the scene: its children are looked at inactive.
        BoxCollider[] boxes = slotPrefab.GetComponentsInChildren<BoxCollider>(true);
        if (boxes.Length == 0)
            return top;
        BoxCollider box = boxes[0];
        return top - (box.size.y * 0.5f + box.center.y + box.transform.localPosition.y);
    }

    // A slot of the goods under the parent at the place; null without a
    // parent or a prefab. Goods without a record keep the prefab's look.
    public static ItemSlotView Add(Component parent, GameObject slotPrefab, int goodsId, string countText,
                                   int countLabel, bool detail, Vector3 position)
    {
        return Add(parent, slotPrefab, new GoodsBean(goodsId, 0).prototype, countText, countLabel, detail, position);
    }

    // A slot of a reward entry, its count shown.
    public static ItemSlotView Add(Component parent, GameObject slotPrefab, GoodsBean goods, int countLabel, bool detail,
                                   Vector3 position)
    {
        return Add(parent, slotPrefab, goods != null ? goods.prototype : null,
                   WindowText.Number(goods != null ? goods.count : 0), countLabel, detail, position);
    }

    private static ItemSlotView Add(Component parent, GameObject slotPrefab, BasePrototype goods, string countText,
                                    int countLabel, bool detail, Vector3 position)
    {
        if (parent == null || slotPrefab == null)
            return null;
        GameObject slot = UITools.AddChild(parent.gameObject, slotPrefab);
        slot.transform.localPosition = position;
        ItemSlotView view = slot.GetComponent<ItemSlotView>();
        if (view != null && goods != null)
            view.SetItem(goods.Id, goods.SecondIcon, goods.Icon, countText, WindowText.GradeName(goods.Grade, goods.Name),
                         countLabel, false, false, -1, detail);
        return view;
    }
}
