using NexilEngine;

// One goods entry of a VIP tier's row: icon, frame, graded name and count;
// marked equipment runs its mark effect.
public class LimitVipGoodsItem : MonoBehaviour
{
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget countLabel;
    public UITextWidget nameLabel;
    public UIWidget markEffect;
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
        if (markEffect != null && LimitPackageText.Marked(goods))
            SetMark(true);
    }

    public void HideMark()
    {
        if (markEffect != null)
            SetMark(false);
    }

    private void SetMark(bool shown)
    {
        markEffect.enabled = shown;
        GameUtil.SetActive(markEffect.gameObject, shown);
    }
}
