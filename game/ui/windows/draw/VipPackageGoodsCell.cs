using System.Collections.Generic;
using NexilEngine;

// One goods entry of a VIP package: its icon, graded name, count and
// description; heroes are marked.
public class VipPackageGoodsCell : MonoBehaviour
{
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget nameLabel;
    public UITextWidget countLabel;
    public UITextWidget descriptionLabel;
    public GameObject mark;
    public GoodsBean goods;

    public void SetData(GoodsBean shown)
    {
        goods = shown;
        BasePrototype record = goods != null ? goods.prototype : null;
        GameUtil.SetActive(mark, record is HeroPrototype);
        if (goods == null)
            return;
        WindowText.SetText(countLabel, WindowText.Number(goods.count));
        if (record == null)
            return;
        AtlasHelper.SetSprite(iconSprite, record.Icon);
        AtlasHelper.SetSprite(frameSprite, record.SecondIcon);
        WindowText.SetText(nameLabel, GameUtil.GetGradeString(record.Grade) + record.Name);
        WindowText.SetText(descriptionLabel, record.Description ?? string.Empty);
    }
}
