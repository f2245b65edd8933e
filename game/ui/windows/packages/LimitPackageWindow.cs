using NexilEngine;

// Type 181: one level package while its offer runs, opened with the package
// id (by its notice, by the act rows of the stage selection and by the city's
// offer button). It shows the goods, the price and the price beside it, the
// package's title and VIP picture, and the time left, redrawn every second;
// it closes itself when the offer has run out. Buying checks the VIP level
// and the premium currency first; the answer closes the window and shows
// the goods received.
public class LimitPackageWindow : LimitPackageWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window181;
    public const string CellPath = "Prefabs/Packages/LimitPackageGoodsCell";
    public const string TitleSpritePrefix = "limitpack_title_";
    public const string VipSpritePrefix = "limitpack_vip_";
    public const float CellPitch = 80f;

    public GameObject buyButton;
    public UITextWidget priceLabel;
    public UITextWidget listPriceLabel;
    public UITextWidget countdownLabel;
    public UISpriteWidget vipSprite;
    public LimitLevelsRewardManager packageManager;
    public LimitDungeonPackagePrototype package;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected override string RowPath
    {
        get { return CellPath; }
    }

    protected override void Wire()
    {
        packageManager = ManagerRegistry.Instance.GetManager<LimitLevelsRewardManager>();
        ButtonEvent.OnClick(buyButton, OnBuyClicked);
        m_Observers.Add(OfferKeys.BuyRequest, OnBuyResponse);
        m_Observers.Add(TimeHelper.SecondTickNotification, OnSecondTick);
    }

    public override void Refresh()
    {
        package = packageManager != null ? packageManager.GetEntry(packageId) : null;
        DrawInfo();
        BuildList();
    }

    public void DrawInfo()
    {
        if (package == null)
            return;
        int price;
        if (OfferRecordTraits.TryPremium(OfferRecordTraits.Price(package), out price))
            WindowText.SetText(priceLabel, WindowText.Number(price));
        if (OfferRecordTraits.TryPremium(OfferRecordTraits.ListPrice(package), out price))
            WindowText.SetText(listPriceLabel, WindowText.Number(price));
        AtlasHelper.SetSprite(titleSprite, TitleSpritePrefix + WindowText.Number(OfferRecordTraits.ImageIndex(package)));
        AtlasHelper.SetSprite(vipSprite, VipSpritePrefix + WindowText.Number(OfferRecordTraits.VipLevel(package)));
    }

    // One cell per goods entry from the list's top edge down, 80 apart.
    public void BuildList()
    {
        float? y = ClearList<LimitPackageGoodsCell>();
        if (y == null || packageManager == null)
            return;
        foreach (GoodsBean goods in packageManager.GetRewardGoods(packageId))
        {
            LimitPackageGoodsCell cell = AddRow<LimitPackageGoodsCell>(y.Value);
            if (cell == null)
                continue;
            cell.SetData(goods);
            y -= CellPitch;
        }
    }

    public void OnSecondTick(Notification tick)
    {
        if (packageManager == null)
            return;
        string left = packageManager.GetCountdownText(packageId);
        if (left != null)
            WindowText.SetText(countdownLabel, left);
        else
            UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }

    public void OnBuyClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        int price = 0;
        if (package != null)
            OfferRecordTraits.TryPremium(OfferRecordTraits.Price(package), out price);
        if (LimitPackageText.MayBuy(package != null, package != null ? OfferRecordTraits.VipLevel(package) : 0, price))
            LimitPackageText.SendBuy(this, packageId, price, 0, false);
    }

    // A VIP tier's purchase shares the answer's name; its answer brings its
    // tier back as the context, and it is not this window's.
    public void OnBuyResponse(Notification answer)
    {
        if (answer != null && answer.GetParam(Notification.ContextKey) != null)
            return;
        if (packageManager != null)
            packageManager.ParsePurchase(LimitPackageText.Data(answer));
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        if (packageManager != null)
            LimitPackageText.ShowReceived(packageManager.GetRewardGoods(packageId));
    }
}
