using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The item refill window (type 149): one of the two refill items, stamina or
// energy. The player uses one he owns or buys one more, paid from the balance
// (attribute 100054); the window shows the owned count, the price of the next
// purchase and how many purchases the VIP level leaves for today.
public class ItemRefillWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window149;
    public const int StaminaBuyRecord = 10258;
    public const int EnergyBuyRecord = 10259;
    public const int StaminaDescription = 1000742;
    public const int EnergyDescription = 1000743;
    public const int NoPurchaseLeftText = 30143;
    public const int NoStaminaItemText = 30144;
    public const int NoEnergyItemText = 1000744;
    public const string BuyRequestValue = "refill";

    public GameObject closeButton;
    public GameObject buyButton;
    public GameObject useButton;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget priceLabel;
    public UITextWidget ownedLabel;
    public UITextWidget descriptionLabel;

    public int itemId = (int)RefillItem.Stamina;
    public int owned;
    public int bought;
    public int purchasesLeft;
    // The price shown; kept here rather than read back from the label.
    public int price;

    private BagManager m_Bag;
    private HeroDrawManager m_Shop;
    private ModelSetPrototype m_BuyRecord;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Bag = ManagerRegistry.Instance.GetManager<BagManager>();
        m_Shop = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        UIManager ui = UIManager.Instance;
        if (closeButton != null)
            ui.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        if (buyButton != null)
            ui.AddButtonEvent(buyButton, ButtonEvent.Click, OnBuy, null, null);
        if (useButton != null)
            ui.AddButtonEvent(useButton, ButtonEvent.Click, OnUse, null, null);
        m_Observers.Add(BagKeys.PropsChangedNotification, OnChanged);
        // A purchase's answer changes the bag before the day's purchase
        // counts: the price and the purchases left follow the counts.
        m_Observers.Add(HeroDrawManager.LoggedNotification, OnChanged);
        base.Show();
    }

    // A boxed refill item or its number.
    public override void SetShown(object data)
    {
        RefillItem item;
        int id;
        if (OpenData.TryEnum(data, 0, out item))
            itemId = (int)item;
        else if (OpenData.TryInt(data, 0, out id))
            itemId = id;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        LoadBuyRecord();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // Another item than the two has no buy record: it shows what it owns and
    // has no purchase.
    public void LoadBuyRecord()
    {
        int record = itemId == (int)RefillItem.Energy ? EnergyBuyRecord
                   : itemId == (int)RefillItem.Stamina ? StaminaBuyRecord : 0;
        m_BuyRecord = record != 0 ? PrototypeManager.Instance.GetPrototype<ModelSetPrototype>(record) : null;
        Fill();
    }

    public void Fill()
    {
        owned = m_Bag != null ? m_Bag.GetPropsCount(itemId) : 0;
        BasePrototype goods = new GoodsBean(itemId, 0).prototype;
        if (goods != null)
        {
            AtlasHelper.SetSprite(iconSprite, goods.Icon);
            AtlasHelper.SetSprite(frameSprite, goods.SecondIcon);
        }
        WindowText.SetText(ownedLabel, WindowText.Number(owned));
        if (itemId == (int)RefillItem.Energy)
            WindowText.SetText(descriptionLabel, WindowText.Text(EnergyDescription));
        else if (itemId == (int)RefillItem.Stamina)
            WindowText.SetText(descriptionLabel, WindowText.Text(StaminaDescription));
        // A VIP level outside the limits' list (a negative one too) has no purchases.
        int vip = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel), -1);
        List<int> limits = m_BuyRecord != null ? DrawRecordTraits.PurchaseLimits(m_BuyRecord) : null;
        int limit = limits != null && vip >= 0 && vip < limits.Count ? limits[vip] : 0;
        Dictionary<string, int> counters = m_Shop != null ? m_Shop.packCounters : null;
        int counted;
        bought = counters != null && counters.TryGetValue(itemId.ToString(CultureInfo.InvariantCulture), out counted)
                     ? counted : 0;
        purchasesLeft = limit - bought;
        if (purchasesLeft < 0)
            purchasesLeft = 0;
        int basePrice = m_BuyRecord != null ? DrawRecordTraits.BasePrice(m_BuyRecord) : 0;
        int step = m_BuyRecord != null ? DrawRecordTraits.PriceStep(m_BuyRecord) : 0;
        price = step != 0 ? basePrice + step * bought : basePrice;
        WindowText.SetText(priceLabel, WindowText.Number(price));
    }

    public void OnBuy(ButtonScript sender, object value, object arg1, object arg2)
    {
        int balance;
        if (!WindowText.TryInt(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Premium), out balance))
            return;
        if (balance < price)
        {
            UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
            FeatureManager491.ShowRechargeConfirmation();
            return;
        }
        if (purchasesLeft < 1 || m_BuyRecord == null)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoPurchaseLeftText));
            return;
        }
        if (m_Shop != null)
            m_Shop.SendLoggedRequest(EnumDrawRequestKind.Purchase, itemId.ToString(CultureInfo.InvariantCulture),
                                     BuyRequestValue);
    }

    public void OnUse(ButtonScript sender, object value, object arg1, object arg2)
    {
        PropsItemData item = m_Bag != null ? m_Bag.GetProps(itemId) : null;
        if (owned > 0 && item != null)
        {
            m_Bag.RequestUseProps(item, 1);
            UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        }
        else if (itemId == (int)RefillItem.Energy)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoEnergyItemText));
        }
        else if (itemId == (int)RefillItem.Stamina)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoStaminaItemText));
        }
    }

    public void OnChanged(Notification notification)
    {
        Fill();
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }
}
