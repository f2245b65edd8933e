using NexilEngine;

// One VIP package of the recruit hall: bought or still buyable (a package
// above the VIP level shows as buyable and is refused by the purchase
// window), with its purchase and its contents a click away.
public class VipPackageItem : ListItemBase
{
    // The owned mark's words.
    public const int BoughtText = 30408;

    public const int BuyWindow = 170;
    public const int ContentsWindow = 125;

    public UISpriteWidget iconSprite;
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public UITextWidget costLabel;
    public GameObject buyableWidget;
    public GameObject ownedWidget;
    public GameObject lockedWidget;
    public GameObject buyButton;
    public GameObject contentsButton;
    public VIPPackagePrototype entry;

    private void Start()
    {
        if (buyButton != null)
            UIManager.Instance.AddButtonEvent(buyButton, ButtonEvent.Click, OnBuy, null, null);
        if (contentsButton != null)
            UIManager.Instance.AddButtonEvent(contentsButton, ButtonEvent.Click, OnContents, null, null);
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        entry = data as VIPPackagePrototype;
        if (entry != null)
        {
            string tag = WindowText.Number(entry.Id);
            if (buyButton != null)
                UIManager.Instance.SetButtonTag(tag, buyButton);
            if (contentsButton != null)
                UIManager.Instance.SetButtonTag(tag, contentsButton);
        }
        Refresh();
    }

    public void Refresh()
    {
        if (entry == null)
            return;
        // The picture names its atlas ("atlas/sprite"), as the purchase
        // window's does: as a bare name it named no sprite.
        AtlasHelper.SetSprite(iconSprite, entry.Icon);
        WindowText.SetText(nameLabel, entry.Name ?? string.Empty);
        WindowText.SetText(descriptionLabel, entry.Description ?? string.Empty);
        WindowText.SetText(costLabel, WindowText.Number(entry.PackageParam));
        HeroDrawManager draws = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        bool owned = draws != null && draws.boughtPacks != null && draws.boughtPacks.Contains(entry.Id);
        GameUtil.SetActive(buyableWidget, !owned);
        GameUtil.SetActive(ownedWidget, owned);
        GameUtil.SetActive(lockedWidget, false);
        int vip = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel), 0);
        if (vip < DrawRecordTraits.RequiredVipLevel(entry))
        {
            GameUtil.SetActive(buyableWidget, true);
            GameUtil.SetActive(ownedWidget, false);
            GameUtil.SetActive(lockedWidget, false);
        }
    }

    public void OnBuy(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, (EnumUIType)BuyWindow, new object[] { entry });
    }

    public void OnContents(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, (EnumUIType)ContentsWindow, new object[] { entry });
    }
}
