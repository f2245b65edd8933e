using NexilEngine;

// One gift of the bag on the great-soldier detail's gift panel: its icons,
// the likeability it gives and how many the bag holds. A tap feeds one.
public class GiftItemCell : MonoBehaviour
{
    public UISpriteWidget iconSprite;
    public UISpriteWidget secondSprite;
    public UITextWidget amountLabel;
    public UITextWidget countLabel;
    public PropsItemData item;
    public GreatSoldierDetailWindow window;

    public void SetData(PropsItemData gift, GreatSoldierDetailWindow owner)
    {
        item = gift;
        window = owner;
        if (item == null)
            return;
        WindowText.SetText(countLabel, WindowText.Number(item.count));
        if (item.prototype == null)
            return;
        AtlasHelper.SetSprite(iconSprite, item.prototype.Icon);
        AtlasHelper.SetSprite(secondSprite, item.prototype.SecondIcon);
        WindowText.SetText(amountLabel, WindowText.Number(item.prototype.GetFirstUseItemCount()));
    }

    public void OnClick()
    {
        if (item != null && window != null)
            window.SendFeed(new System.Collections.Generic.List<int> { item.configId }, GreatSoldierDetailWindow.FeedOne);
    }
}
