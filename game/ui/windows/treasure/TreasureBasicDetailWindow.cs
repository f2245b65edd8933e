using NexilEngine;

// The treasure detail (type 69) of a treasure without bonds: the shared
// parts, without refining, unlocks or bonds.
public class TreasureBasicDetailWindow : TreasureDetailWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window69;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected override void ClearParts()
    {
        for (int i = 0; i < attributeNames.Length; i++)
            TreasureViews.ShowRow(attributeNames, attributeValues, i, false);
    }

    // The second strengthen button shows only on treasures that can be
    // strengthened.
    public override void ShowPrototype()
    {
        base.ShowPrototype();
        ShowGradeStars(record.Grade);
        if (!ItemRecordTraits.CanStrengthen(record))
            GameUtil.SetActive(strengthenButton2, false);
    }

    protected override object LineupViewData()
    {
        return new object[] { false };
    }
}
