using System.Collections.Generic;
using NexilEngine;

// The offer page of an official event (types 187 and 204): two goods on
// sale during the event, each with a purchase limit by VIP level and a price
// that rises a step with every unit bought. The detail button shows the
// goods; the buy button opens the quantity purchase (type 156), whose chosen
// quantity the draw manager buys; the purchase's answer redraws the page.
public class EventOfferWindow : EventPageWindow
{
    public const EnumUIType FirstType = EnumUIType.Window187;
    public const EnumUIType SecondType = EnumUIType.Window204;
    public const int FirstEvent = 1105003;
    public const int SecondEvent = 1105006;
    public const int FirstPage = 1106007;
    public const int SecondPage = 1106014;
    public static readonly int[] FirstOffers = { 102511, 102512 };
    public static readonly int[] SecondOffers = { 102513, 102514 };
    public const EnumUIType DetailWindow = EnumUIType.Window70;
    // No limits: the offer is not counted.
    public const int Unlimited = 99999;

    public UITextWidget[] priceLabels = new UITextWidget[2];
    public UITextWidget[] remainingLabels = new UITextWidget[2];
    public GameObject[] detailButtons = new GameObject[2];
    public GameObject[] buyButtons = new GameObject[2];
    public HeroDrawManager chargeManager;
    public BagManager bagManager;
    public BasePrototype[] offers = new BasePrototype[2];
    public BasePrototype[] goods = new BasePrototype[2];
    public int[] remaining = new int[2];
    public int[] bought = new int[2];
    private NotificationHandler m_OnChosen;
    private NotificationHandler m_OnPurchased;

    public int[] OfferIds
    {
        get { return pageType == SecondType ? SecondOffers : FirstOffers; }
    }

    public override void Show()
    {
        base.Show();
        chargeManager = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        for (int i = 0; i < 2; i++)
        {
            offers[i] = ActivityWindows.Find<BasePrototype>(OfferIds[i]);
            int goodsId = DrawRecordTraits.GoodsId(offers[i]);
            goods[i] = goodsId != 0 ? PrototypeManager.Instance.GetPrototype<BasePrototype>(goodsId) : null;
            if (detailButtons[i] != null)
                UIManager.Instance.AddButtonEvent(detailButtons[i], 0, OnDetailClick, i, null);
            if (buyButtons[i] != null)
                UIManager.Instance.AddButtonEvent(buyButtons[i], 0, OnBuyClick, i, null);
        }
        if (m_OnPurchased == null)
        {
            m_OnChosen = OnQuantityChosen;
            m_OnPurchased = OnPurchased;
        }
        NotificationCenter.Instance.AddObserver(QuantityPurchaseWindow.PurchaseRequest, m_OnChosen);
        NotificationCenter.Instance.AddObserver(HeroDrawManager.LoggedNotification, m_OnPurchased);
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(QuantityPurchaseWindow.PurchaseRequest, m_OnChosen);
        NotificationCenter.Instance.RemoveObserver(HeroDrawManager.LoggedNotification, m_OnPurchased);
        base.Hide();
    }

    public void OnQuantityChosen(Notification chosen)
    {
        if (chargeManager != null)
            chargeManager.BuyChosenQuantity(chosen, this, GoodsHelper.CheckStorageFullFor);
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    public void OnPurchased(Notification answer)
    {
        Refresh();
    }

    public void Refresh()
    {
        ShowEventTexts();
        int vip = ActivityWindows.Attribute(PlayerAttributeStore.VipLevel);
        for (int i = 0; i < 2; i++)
            ShowOffer(i, vip);
    }

    // A VIP level past the list (or below it) may buy none; more bought
    // than the limit leaves none, never a negative count.
    private void ShowOffer(int i, int vip)
    {
        List<int> limits = DrawRecordTraits.PurchaseLimits(offers[i]);
        string key = WindowText.Number(DrawRecordTraits.GoodsId(offers[i]));
        int counted;
        if (chargeManager != null && chargeManager.packCounters.TryGetValue(key, out counted))
            bought[i] = counted;
        if (limits.Count > 0)
        {
            int limit = vip >= 0 && vip < limits.Count ? limits[vip] : 0;
            remaining[i] = limit - bought[i];
            if (remaining[i] < 0)
                remaining[i] = 0;
            WindowText.SetText(remainingLabels[i], WindowText.Number(remaining[i]));
        }
        else
            remaining[i] = Unlimited;
        int step = DrawRecordTraits.PriceStep(offers[i]);
        int price = DrawRecordTraits.BasePrice(offers[i]);
        WindowText.SetText(priceLabels[i], WindowText.Number(step != 0 ? price + step * bought[i] : price));
    }

    public void OnDetailClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        int i = WindowText.IntOr(arg1, -1);
        if (!CheckEvent() || i < 0 || i > 1 || goods[i] == null)
            return;
        BasePrototype record = goods[i];
        int owned = bagManager != null ? bagManager.GetPropsCount(record.Id) : 0;
        UIManager.Instance.OpenWindow(false, DetailWindow,
                                      new object[] { record.Icon, record.SecondIcon, record.Name, record.Description,
                                                     record.Grade, owned });
    }

    // The charge manager refuses with its sold-out tip once none remains.
    public void OnBuyClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        int i = WindowText.IntOr(arg1, -1);
        if (!CheckEvent() || i < 0 || i > 1 || chargeManager == null)
            return;
        chargeManager.OpenItemDetail(offers[i], goods[i], remaining[i], bought[i], null, this);
    }
}
