using NexilEngine;

// One goods line of the package window: the goods with the record's
// description; marked equipment shows its mark.
public class LimitPackageGoodsCell : LimitGoodsView
{
    public UITextWidget descriptionLabel;
    public GameObject equipMark;

    public override void Redraw()
    {
        base.Redraw();
        BasePrototype record = goods != null ? goods.prototype : null;
        if (record != null)
            WindowText.SetText(descriptionLabel, record.Description ?? string.Empty);
        GameUtil.SetActive(equipMark, Marked);
    }
}
