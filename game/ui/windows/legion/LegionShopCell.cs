using NexilEngine;

// One offer of the legion shop: the goods' portrait (which opens their
// detail), name, pieces and price, the condition that applies and the buy.
public class LegionShopCell : MonoBehaviour
{
    public const int ShopTooLowText = 30207;
    public const int TooLittleContributionText = 30112;
    public const int NoStockText = 30113;
    public const int BoughtRotatingText = 30114;
    public const int BoughtFixedText = 30115;
    public const string LimitOpening = "Limit: ";
    public const string Closing = "";
    public const string LevelOpening = "Needs shop level ";
    public const string LevelClosing = "";
    public const string LeftOpening = "Left: ";
    // Goods whose names hold one of these have no detail to show.
    public static readonly string[] NoDetailNames = { "Contribution", "Funds", "Honour" };

    public GameObject buyButton;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget nameLabel;
    public UITextWidget priceLabel;
    public UITextWidget countLabel;
    public UITextWidget conditionLabel;
    public LegionManager legionManager;
    public LegionShopWindow shopWindow;
    public LegionShopItemData item;

    void Start()
    {
        legionManager = LegionWindows.Manager();
        if (shopWindow == null)
            shopWindow = UIManager.Instance.GetWindow<LegionShopWindow>(LegionWindows.ShopWindow);
        ButtonEvent.OnClick(buyButton, OnBuyClicked);
        ButtonEvent.OnClick(iconSprite != null ? iconSprite.gameObject : null, OnIconClicked);
    }

    public LegionShopItemData GetItem()
    {
        return item;
    }

    public void SetData(LegionShopItemData shown)
    {
        item = shown;
        Redraw();
    }

    private int Tab()
    {
        return shopWindow != null ? shopWindow.tab : 0;
    }

    private int Bought(bool rotating)
    {
        LegionManager manager = legionManager ?? LegionWindows.Manager();
        LegionMemberItemData own = manager != null ? manager.selfMember : null;
        int bought;
        if (own == null || !(rotating ? own.table1 : own.table2).TryGetValue(WindowText.Number(item.goodsValue1), out bought))
            return -1;
        return bought;
    }

    public void Redraw()
    {
        if (item == null)
            return;
        BasePrototype goods = PrototypeManager.Instance.GetPrototype<BasePrototype>(item.goodsValue1);
        if (goods != null)
        {
            AtlasHelper.SetSprite(iconSprite, goods.Icon);
            AtlasHelper.SetSprite(frameSprite, goods.SecondIcon);
        }
        WindowText.SetText(nameLabel, goods != null ? goods.Name : string.Empty);
        WindowText.SetText(countLabel, WindowText.Number(item.goodsValue2));
        WindowText.SetText(priceLabel, WindowText.Number(item.goodsValue3));
        int limit = item.goodsValue4;
        if (Tab() == (int)EnumLegionShopTab.Rotating)
            WindowText.SetText(conditionLabel, LimitOpening + WindowText.Number(limit) + Closing);
        else if (Tab() == (int)EnumLegionShopTab.Fixed)
        {
            int bought = Bought(false);
            if (shopWindow.ShopLevel() < item.goodsValue5)
                WindowText.SetText(conditionLabel, LevelOpening + WindowText.Number(item.goodsValue5) + LevelClosing);
            else
                WindowText.SetText(conditionLabel, LeftOpening + WindowText.Number(bought >= 0 ? limit - bought : limit) +
                                                   Closing);
        }
    }

    public void OnBuyClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (item == null || shopWindow == null)
            return;
        if (shopWindow.ShopLevel() < item.goodsValue5)
        {
            LegionWindows.Tip(ShopTooLowText);
            return;
        }
        if (shopWindow.Contribution() < item.goodsValue3)
        {
            LegionWindows.Tip(TooLittleContributionText);
            return;
        }
        if (item.goodsValue4 == 0)
        {
            LegionWindows.Tip(NoStockText);
            return;
        }
        string goods = WindowText.Number(item.goodsValue1);
        if (Tab() == (int)EnumLegionShopTab.Rotating)
        {
            if (Bought(true) >= 0)
                LegionWindows.Tip(BoughtRotatingText);
            else
                shopWindow.SendShopRequest(EnumLegionShopAction.BuyRotating, goods);
        }
        else if (Tab() == (int)EnumLegionShopTab.Fixed)
        {
            if (Bought(false) >= item.goodsValue4)
                LegionWindows.Tip(BoughtFixedText);
            else
                shopWindow.SendShopRequest(EnumLegionShopAction.BuyFixed, goods);
        }
    }

    public void OnIconClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        BasePrototype goods = item != null ? PrototypeManager.Instance.GetPrototype<BasePrototype>(item.goodsValue1) : null;
        if (goods == null)
            return;
        foreach (string fragment in NoDetailNames)
            if (goods.Name != null && goods.Name.Contains(fragment))
                return;
        UIManager.Instance.OpenWindow(false, ItemInfoWindow.WindowType, new object[] { goods.Id });
    }
}
