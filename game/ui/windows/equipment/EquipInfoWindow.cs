// One piece of equipment of no set (type 32): its head, stars, level and
// cap, its attributes (base and bonus summed per attribute) and the record's
// gain per level, with the buttons of the window it came from. Pieces of a
// set are shown by the detail window (type 33).
public class EquipInfoWindow : EquipPieceWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window32;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected override void Fill()
    {
        FillHead(LevelGate.PlayerLevel());
        EquipViews.FillMergedRows(equip, attributeRows, attributeNames, attributeValues);
        EquipViews.FillSpecialRows(equip.prototype, specialRows, specialNames, specialValues);
    }

    protected override void AfterFill()
    {
        GuideNotice.Post(this, EnumGuideView.EquipmentShown);
    }

    protected override bool HidesOnlyWornActionsFromSale()
    {
        return false;
    }

    protected override bool SaleModeBack(out EnumBatchSelectType mode)
    {
        return EquipWindowRoutes.SaleModeOf(listMode, out mode);
    }

    protected override bool ChecksRefineGrade()
    {
        return true;
    }
}
