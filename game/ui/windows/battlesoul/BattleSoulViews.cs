using NexilEngine;

// What the soul window, the pop-up and the cells show of one soul the same
// way: the grid's places and the kind's texts.
public static class BattleSoulViews
{
    public const int Columns = 5;
    public const float FirstX = -107.8f;
    public const float ColumnStep = 54f;
    public const float FirstY = 60.84866f;
    public const float RowStep = 60f;
    public const string CellPath = "UI/Cells/BattleSoulCell";

    // Five to a row, filled row by row.
    public static Vector3 GridPosition(int index)
    {
        return new Vector3(FirstX + (index % Columns) * ColumnStep, FirstY - (index / Columns) * RowStep, 0f);
    }

    // Name, kind, level, icon and the first bonus's name and value. A kind
    // without bonuses leaves the two bonus labels as they were; a soul whose
    // kind is missing from the tables shows its level only.
    public static void ShowDetail(BattleSoulItemData soul, UITextWidget nameLabel, UITextWidget kindLabel,
                                  UITextWidget levelLabel, UISpriteWidget iconSprite,
                                  UITextWidget attributeNameLabel, UITextWidget attributeValueLabel)
    {
        if (soul == null)
            return;
        WindowText.SetText(levelLabel, WindowText.Number(soul.Level));
        BattleSoulPrototype kind = soul.SoulPrototype;
        if (kind == null)
            return;
        WindowText.SetText(nameLabel, kind.Name);
        WindowText.SetText(kindLabel, kind.GetKindText());
        AtlasHelper.SetSprite(iconSprite, kind.Icon);
        int attribute;
        float value;
        if (kind.GetFirstAttribute(out attribute, out value))
        {
            WindowText.SetText(attributeNameLabel, WindowText.Text(attribute));
            WindowText.SetText(attributeValueLabel, WindowText.Number(value));
        }
    }

    // The grid cells of the free souls under parent; the bag window gives
    // each its click, the soul window none.
    public static void FillGrid(BattleSoulManager souls, GameObject parent, GameObject cellPrefab,
                                System.Collections.Generic.List<GameObject> cells, ButtonHandler onClick)
    {
        if (souls == null || parent == null || cellPrefab == null)
            return;
        System.Collections.Generic.List<BattleSoulItemData> free = souls.GetFreeSouls();
        for (int i = 0; i < free.Count; i++)
        {
            GameObject made = UITools.AddChild(parent, cellPrefab);
            made.transform.localPosition = GridPosition(i);
            BattleSoulCell cell = made.GetComponent<BattleSoulCell>();
            if (cell != null)
            {
                cell.SetData(free[i]);
                if (onClick != null)
                    UIManager.Instance.AddButtonEvent(cell.button, ButtonEvent.Click, onClick, free[i].SoulId, null);
            }
            cells.Add(made);
        }
    }

    // Destroyed at once: a refill in the same frame counts and places its
    // cells among the parent's children.
    public static void Clear(System.Collections.Generic.List<GameObject> cells)
    {
        foreach (GameObject made in cells)
        {
            if (made != null)
                Object.DestroyImmediate(made);
        }
        cells.Clear();
    }
}
