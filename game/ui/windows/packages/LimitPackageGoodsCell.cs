using NexilEngine;

// One goods line of the package window: icon, frame, graded name, count and
// the record's description; marked equipment shows its mark.
public class LimitPackageGoodsCell : MonoBehaviour
{
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget descriptionLabel;
    public UITextWidget countLabel;
    public UITextWidget nameLabel;
    public GameObject equipMark;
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

    public void Redraw()
    {
        LimitPackageText.DrawGoods(goods, iconSprite, frameSprite, nameLabel, countLabel);
        BasePrototype record = goods != null ? goods.prototype : null;
        if (record != null)
            WindowText.SetText(descriptionLabel, record.Description ?? string.Empty);
        GameUtil.SetActive(equipMark, LimitPackageText.Marked(goods));
    }
}
