using NexilEngine;

// One goods entry of a level package, as its rows show it: icon, frame, the
// grade-coloured name and the count of the goods' record. A goods entry
// without a record shows its count alone.
public abstract class LimitGoodsView : MonoBehaviour
{
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget countLabel;
    public UITextWidget nameLabel;
    public GoodsBean goods;

    public GoodsBean Goods
    {
        get { return goods; }
    }

    public void SetData(GoodsBean shown)
    {
        goods = shown;
        Redraw();
    }

    public virtual void Redraw()
    {
        if (goods == null)
            return;
        WindowText.SetText(countLabel, WindowText.Number(goods.count));
        BasePrototype record = goods.prototype;
        if (record == null)
            return;
        AtlasHelper.SetSprite(iconSprite, record.Icon);
        AtlasHelper.SetSprite(frameSprite, record.SecondIcon);
        WindowText.SetText(nameLabel, GameUtil.GetGradeString(record.Grade) + record.Name);
    }

    // Equipment whose record carries the mark flag.
    protected bool Marked
    {
        get { return goods != null && ItemSlotView.IsMarked(goods.configId); }
    }
}
