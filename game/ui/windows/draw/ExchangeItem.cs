using System.Collections.Generic;
using NexilEngine;

// One exchange offer of the recruit hall: its goods, how many the VIP level
// still allows today and the price of the next one; a click opens the
// purchase of that many.
public class ExchangeItem : ListItemBase
{
    public const string LimitPrefix = "Left today: ";
    // Offers without daily limits are not counted down.
    public const int Unlimited = 99999;

    public GameObject button;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public UITextWidget limitLabel;
    public UITextWidget priceLabel;
    public BasePrototype entry;
    public BasePrototype goods;
    public Component goodsOwner;
    public int remaining;
    public int boughtToday;

    private void Start()
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, OnClick, null, null);
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        entry = data as BasePrototype;
        if (entry != null && button != null)
            UIManager.Instance.SetButtonTag(WindowText.Number(entry.Id), button);
        Refresh();
    }

    public void Refresh()
    {
        if (entry == null)
            return;
        goods = PrototypeManager.Instance.GetPrototype<BasePrototype>(DrawRecordTraits.GoodsId(entry));
        if (goods != null)
        {
            if (iconSprite != null && !string.IsNullOrEmpty(goods.Icon))
                iconSprite.spriteName = goods.Icon;
            if (frameSprite != null && !string.IsNullOrEmpty(goods.SecondIcon))
                frameSprite.spriteName = goods.SecondIcon;
            WindowText.SetText(descriptionLabel, goods.Description ?? string.Empty);
            WindowText.SetText(nameLabel, GameUtil.GetGradeString(goods.Grade) + goods.Name);
        }
        HeroDrawManager draws = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        List<int> limits = DrawRecordTraits.PurchaseLimits(entry);
        boughtToday = 0;
        int counted;
        // The server counts what was bought by the goods, as the purchase
        // names them.
        if (draws != null && draws.packCounters != null &&
            draws.packCounters.TryGetValue(WindowText.Number(DrawRecordTraits.GoodsId(entry)), out counted))
            boughtToday = counted;
        if (limits.Count > 0)
        {
            int vip = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel), 0);
            int limit = vip >= 0 && vip < limits.Count ? limits[vip] : 0;
            remaining = System.Math.Max(0, limit - boughtToday);
            GameUtil.SetActive(limitLabel != null ? limitLabel.gameObject : null, true);
            WindowText.SetText(limitLabel, LimitPrefix + WindowText.Number(remaining));
        }
        else
        {
            GameUtil.SetActive(limitLabel != null ? limitLabel.gameObject : null, false);
            remaining = Unlimited;
        }
        int basePrice = DrawRecordTraits.BasePrice(entry);
        int step = DrawRecordTraits.PriceStep(entry);
        long price = step != 0 ? basePrice + (long)step * boughtToday : basePrice;
        WindowText.SetText(priceLabel, WindowText.Number(price));
    }

    // The purchase window checks the cost; none left only tips.
    public void OnClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        HeroDrawManager draws = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        if (draws != null)
            draws.OpenItemDetail(entry, goods, remaining, boughtToday, null, goodsOwner);
    }
}
