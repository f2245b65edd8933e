using NexilEngine;

// One of the arena shop's goods: what it gives, its price in arena points,
// the level it asks for and how many remain. Exchanging more than one asks
// for the amount first (the quick purchase, whose choice the arena sends).
public class ArenaShopCell : GoodsHelper
{
    public const int FirstCurrency = 1000116;
    public const int SecondCurrency = 1000117;
    public const int LevelText = 30063;
    public const int PointsText = 30064;
    public static readonly int[] ExchangeStorages = { 1, 2, 3, 5 };

    public GameObject exchangeButton;
    public GameObject itemButton;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public UITextWidget amountLabel;
    public UITextWidget priceLabel;
    public GameObject levelObject;
    public UITextWidget levelLabel;
    public GameObject firstCurrencyIcon;
    public GameObject secondCurrencyIcon;
    public UITextWidget remainingLabel;
    public UITextWidget secondRemainingLabel;
    public ArenaShopPrototype record;
    public int remaining;

    void Start()
    {
        ButtonEvent.OnClick(itemButton, OnItem);
        ButtonEvent.OnClick(exchangeButton, OnExchange);
    }

    // The level a record asks for.
    public static int RequiredLevel(ArenaShopPrototype record)
    {
        return record != null ? record.SettingN : 0;
    }

    // The price in arena points, when the record has one.
    public static bool TryPrice(ArenaShopPrototype record, out int price)
    {
        price = 0;
        return record != null && record.TryGetFirstMapBValue(out price);
    }

    public BasePrototype Goods(out int amount)
    {
        int item;
        amount = 0;
        if (record == null || !record.TryGetFirstGoods(out item, out amount))
            return null;
        return PrototypeManager.Instance.GetPrototype<BasePrototype>(item);
    }

    public void SetData(ArenaShopPrototype shown, int count)
    {
        record = shown;
        remaining = count;
        if (shown == null)
            return;
        int amount;
        BasePrototype goods = Goods(out amount);
        if (goods != null)
        {
            AtlasHelper.SetSprite(iconSprite, goods.Icon);
            AtlasHelper.SetSprite(frameSprite, goods.SecondIcon);
            WindowText.SetText(nameLabel, GameUtil.GetGradeString(goods.Grade) + goods.Name);
            WindowText.SetText(descriptionLabel, goods.Description);
            WindowText.SetText(amountLabel, WindowText.Number(amount));
        }
        int price;
        if (TryPrice(shown, out price))
            WindowText.SetText(priceLabel, WindowText.Number(price));
        int currency, value;
        if (shown.TryGetFirstPrice(out currency, out value))
        {
            if (currency == FirstCurrency || currency == SecondCurrency)
            {
                GameUtil.SetActive(firstCurrencyIcon, currency == FirstCurrency);
                GameUtil.SetActive(secondCurrencyIcon, currency == SecondCurrency);
            }
        }
        WindowText.SetText(remainingLabel, WindowText.Number(count));
        WindowText.SetText(secondRemainingLabel, WindowText.Number(count));
        GameUtil.SetActive(levelObject, RequiredLevel(shown) != 1);
        WindowText.SetText(levelLabel, WindowText.Number(RequiredLevel(shown)));
    }

    public void OnItem(ButtonScript sender, object value, object arg1, object arg2)
    {
        int amount;
        BasePrototype goods = Goods(out amount);
        if (goods != null)
            OpenDetail(goods, amount);
    }

    // The detail window that suits the goods' class.
    public static void OpenDetail(BasePrototype goods, int amount)
    {
        UIManager ui = UIManager.Instance;
        if (goods is EquipPrototype)
        {
            ui.OpenWindow(false, EquipInfoWindow.WindowType, new object[0]);
            EquipInfoWindow info = ui.GetWindow<EquipInfoWindow>(EquipInfoWindow.WindowType);
            if (info != null)
                info.Open(EquipItemData.Create(goods.Id), EquipWindowRoutes.Arena);
        }
        else if (goods is PropsPrototype)
        {
            ui.OpenWindow(false, PropsTipWindow.WindowType, PropsTipWindow.TipData(goods, amount));
        }
        else if (goods is TalismanPrototype)
        {
            TalismanPrototype treasure = (TalismanPrototype)goods;
            ui.OpenWindow(false, TreasureViews.DetailTypeOf(treasure), new object[] { (EnumUIType)(-1), treasure });
        }
        else if (goods is HeroPrototype)
        {
            ui.OpenWindow(false, Window860.WindowType, new object[0]);
            Window860 hero = ui.GetWindow<Window860>(Window860.WindowType);
            if (hero != null)
                hero.Open(HeroItemData.CreateFromPrototype(goods.Id), EquipWindowRoutes.Arena, 0, 0);
        }
        else
        {
            ui.OpenWindow(false, ItemSlotView.DetailWindow, new object[] { goods.Id });
        }
    }

    public void OnExchange(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (record == null)
            return;
        PlayerAttributeStore attributes = PlayerAttributeStore.Instance;
        if (WindowText.IntOr(attributes.GetValue(PlayerAttributeStore.Level), 0) < RequiredLevel(record))
        {
            UIManager.Instance.ShowTip(WindowText.Text(LevelText));
            return;
        }
        int price;
        bool priced = TryPrice(record, out price);
        if (priced && WindowText.IntOr(attributes.GetValue(ArenaWindow.ArenaPoints), 0) < price)
        {
            UIManager.Instance.ShowTip(WindowText.Text(PointsText));
            return;
        }
        if (CheckStorageFull(this, ExchangeStorages))
            return;
        RankingManager ranking = ManagerRegistry.Instance.GetManager<RankingManager>();
        if (remaining <= 1)
        {
            if (ranking != null)
                ranking.RequestExchange(record.Id, 1);
            return;
        }
        int amount;
        BasePrototype goods = Goods(out amount);
        UIManager.Instance.OpenWindow(false, QuickPurchaseWindow.WindowType, new object[0]);
        QuickPurchaseWindow quick = UIManager.Instance.GetWindow<QuickPurchaseWindow>(QuickPurchaseWindow.WindowType);
        if (quick == null)
            return;
        int item = goods != null ? goods.Id : 0;
        quick.Setup(record.Id, goods != null ? GameUtil.GetGradeString(goods.Grade) + goods.Name : string.Empty,
                    WindowText.Number(GameUtil.GetOwnedCount(item)), remaining, price,
                    goods != null ? goods.Icon : string.Empty, ArenaWindow.ArenaPoints);
    }
}
