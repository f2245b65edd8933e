using NexilEngine;

// One goods entry of a claim list row: the item's icon and frame, its count
// and its grade-coloured name. Goods without a record show their count only.
public class GoodsRewardCell : MonoBehaviour
{
    public const string PrefabPath = "UI/Cells/GoodsRewardCell";

    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget countLabel;
    public UITextWidget nameLabel;
    public GoodsBean goods;

    public void SetData(GoodsBean shown)
    {
        goods = shown;
        if (goods == null)
            return;
        WindowText.SetText(countLabel, WindowText.Number(goods.count));
        BasePrototype record = goods.prototype;
        if (record == null)
            return;
        AtlasHelper.SetSprite(iconSprite, record.Icon);
        AtlasHelper.SetSprite(frameSprite, record.SecondIcon);
        WindowText.SetText(nameLabel, WindowText.GradeName(record.Grade, record.Name));
    }
}
