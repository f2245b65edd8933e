using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The recruit hall (type 41), the entry to the hero draws: a tab of the draw
// kinds, one of the exchange offers and one of the VIP packages, with the
// badges of the free draws and of a package within the VIP level. The draw
// scene returns here.
public class HeroRecruitWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window41;
    public const string DrawOptionPath = "Prefabs/Draw/DrawOptionItem";
    public const string FooterPath = "Prefabs/Draw/RecruitFooter";
    public const string ExchangePath = "Prefabs/Draw/ExchangeItem";
    public const string OfferPath = "Prefabs/Draw/VipPackageItem";
    public const float DrawPitch = 90f;
    public const float ListPitch = 98f;
    public const int SlidingItems = 4;

    public Component tab1Parent;
    public GameObject drawOptionPrefab;
    public GameObject footerPrefab;
    public Component tab2Parent;
    public GameObject exchangePrefab;
    public Component tab3Parent;
    public GameObject offerPrefab;
    public UIToggleBox tab1Toggle;
    public UIToggleBox tab2Toggle;
    public UIToggleBox tab3Toggle;
    public GameObject flagsButton;
    public GameObject freeBadgeBack;
    public UITextWidget freeBadgeLabel;
    public GameObject offerBadge;
    public GameObject flagsBadge;
    public HeroDrawManager chargeManager;
    public Component goodsOwner;
    public UIDragScrollPanel tab1Panel;
    public UIDragScrollPanel tab2Panel;
    public UIDragScrollPanel tab3Panel;
    public int currentTab = (int)EnumRecruitTab.Draws;
    public Vector3 tab1Home = Vector3.zero;
    public Vector3 tab2Home = Vector3.zero;
    public Vector3 tab3Home = Vector3.zero;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        tab1Panel = Panel(tab1Parent, out tab1Home);
        tab2Panel = Panel(tab2Parent, out tab2Home);
        tab3Panel = Panel(tab3Parent, out tab3Home);
        goodsOwner = transform;
        chargeManager = ManagerRegistry.Instance.GetManager<HeroDrawManager>();
        drawOptionPrefab = ResourceLoader.Instance.Load(DrawOptionPath) as GameObject;
        footerPrefab = ResourceLoader.Instance.Load(FooterPath) as GameObject;
        exchangePrefab = ResourceLoader.Instance.Load(ExchangePath) as GameObject;
        offerPrefab = ResourceLoader.Instance.Load(OfferPath) as GameObject;
        if (flagsButton != null)
            UIManager.Instance.AddButtonEvent(flagsButton, ButtonEvent.Click, OnFlags, null, null);
        WireTab(tab1Toggle, EnumRecruitTab.Draws);
        WireTab(tab2Toggle, EnumRecruitTab.Exchange);
        WireTab(tab3Toggle, EnumRecruitTab.Packages);
        m_Observers.Add(HeroDrawManager.LoggedNotification, OnPacksChanged);
        m_Observers.Add(HeroDrawManager.FreeDrawNotification, OnFreeDraw);
        m_Observers.Add(RechargeKeys.ShopChanged, OnRechargeChanged);
        m_Observers.Add(QuantityPurchaseWindow.PurchaseRequest, OnExchange);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // The tab to show: an int or an EnumRecruitTab; another value (a bought
    // pack's echo) keeps the tab.
    public override void SetShown(object data)
    {
        int tab;
        if (OpenData.TryIntOrEnum<EnumRecruitTab>(data, 0, out tab) && tab >= 1 && tab <= 3)
            currentTab = tab;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        RefreshFlagsBadge();
        FeatureManager491 recharge = FeatureManager491.Registered;
        if (recharge != null)
            recharge.RequestState(new RechargeOpenFlags(false, false));
        SelectTab(currentTab);
        // The draw kinds' panel follows the screen shape, as the stage list does.
        ScreenShapeOffset.ApplyFrom(tab1Panel, tab1Home, WindowType);
    }

    public void OnTab(ButtonScript sender, object value, object arg1, object arg2)
    {
        int tab = arg1 is EnumRecruitTab ? (int)(EnumRecruitTab)arg1 : WindowText.IntOr(arg1, 0);
        if (tab == currentTab)
            return;
        SelectTab(tab);
    }

    public void SelectTab(int tab)
    {
        currentTab = tab;
        if (tab >= 1 && tab <= 3)
        {
            ShowTab(tab1Parent, tab1Toggle, tab == 1);
            ShowTab(tab2Parent, tab2Toggle, tab == 2);
            ShowTab(tab3Parent, tab3Toggle, tab == 3);
            if (tab == 1)
                BuildDrawOptions();
            else if (tab == 2)
                BuildExchangeList();
            else
                BuildOfferList();
        }
        RefreshBadges();
    }

    public void BuildDrawOptions()
    {
        List<BuyHeroItemData> options = new List<BuyHeroItemData>();
        if (chargeManager != null)
            options.AddRange(chargeManager.drawKinds.Values);
        float y = Build<DrawOptionItem>(tab1Parent, tab1Panel, drawOptionPrefab, options, DrawPitch);
        if (footerPrefab != null && tab1Parent != null)
        {
            GameObject footer = UITools.AddChild(tab1Parent.gameObject, footerPrefab);
            if (footer != null)
                footer.transform.localPosition = new Vector3(0f, y, 0f);
        }
    }

    public void BuildExchangeList()
    {
        List<BasePrototype> offers = new List<BasePrototype>();
        if (chargeManager != null)
            offers.AddRange(chargeManager.GetPoolPreview().Values);
        Build<ExchangeItem>(tab2Parent, tab2Panel, exchangePrefab, offers, ListPitch);
        if (tab2Parent == null)
            return;
        foreach (ExchangeItem item in tab2Parent.GetComponentsInChildren<ExchangeItem>(true))
            item.goodsOwner = goodsOwner;
    }

    public void BuildOfferList()
    {
        List<VIPPackagePrototype> packs = chargeManager != null && chargeManager.vipPacks != null
                                              ? chargeManager.vipPacks : new List<VIPPackagePrototype>();
        Build<VipPackageItem>(tab3Parent, tab3Panel, offerPrefab, packs, ListPitch);
    }

    // The tab's items from its panel's edge down, the first four sliding in
    // from the right; the y below the last one.
    private float Build<T>(Component parent, UIDragScrollPanel panel, GameObject prefab, IList entries, float pitch)
        where T : ListItemBase
    {
        if (parent == null)
            return 0f;
        WindowList list = new WindowList(parent.gameObject, panel, null);
        list.Clear();
        if (panel != null)
            panel.transform.localPosition = Home(parent);
        float y = ScreenAdapter.GetEdgeOffset(panel != null ? panel.GetComponent<UIWidgetPanel>() : null, panel, prefab);
        for (int i = 0; i < entries.Count; i++)
        {
            T item = list.Add<T>(prefab, entries[i], new Vector3(0f, y, 0f));
            if (item != null && i < SlidingItems)
                WindowList.SlideIn(item.gameObject, i);
            y -= pitch;
        }
        return y;
    }

    public void RefreshBadges()
    {
        int vip = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel), 0);
        bool offer = false;
        if (chargeManager != null && chargeManager.vipPacks != null)
        {
            foreach (VIPPackagePrototype pack in chargeManager.vipPacks)
            {
                bool owned = chargeManager.boughtPacks != null && chargeManager.boughtPacks.Contains(pack.Id);
                if (!owned && DrawRecordTraits.RequiredVipLevel(pack) <= vip)
                    offer = true;
            }
        }
        GameUtil.SetActive(offerBadge, offer);
        int free = 0;
        if (chargeManager != null)
        {
            if (chargeManager.firstTimerId == -1)
                free++;
            if (chargeManager.secondTimerId == -1)
                free++;
        }
        GameUtil.SetActive(freeBadgeBack, false);
        GameUtil.SetActive(freeBadgeLabel != null ? freeBadgeLabel.gameObject : null, false);
        if (free < 1)
            return;
        WindowText.SetText(freeBadgeLabel, WindowText.Number(free));
        GameUtil.SetActive(freeBadgeBack, true);
        GameUtil.SetActive(freeBadgeLabel != null ? freeBadgeLabel.gameObject : null, true);
    }

    // Lit until the player has recharged once.
    public void RefreshFlagsBadge()
    {
        FeatureManager491 recharge = FeatureManager491.Registered;
        bool recharged = recharge != null && recharge.boughtItems != null && recharge.boughtItems.Count > 0;
        GameUtil.SetActive(flagsBadge, !recharged);
    }

    // ---- Handlers.

    public void OnFlags(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager491 recharge = FeatureManager491.Registered;
        if (recharge != null)
            recharge.RequestState(new RechargeOpenFlags(true, false));
    }

    private void OnPacksChanged(Notification notification)
    {
        if (currentTab == (int)EnumRecruitTab.Exchange)
            BuildExchangeList();
        else if (currentTab == (int)EnumRecruitTab.Packages)
            BuildOfferList();
        RefreshBadges();
    }

    // The quantity chosen for an exchange offer this hall opened: the draw
    // manager buys it; the counts change with its answer, which rebuilds
    // the tab.
    public void OnExchange(Notification chosen)
    {
        if (chargeManager != null)
            chargeManager.BuyChosenQuantity(chosen, goodsOwner, GoodsHelper.CheckStorageFullFor);
    }

    private void OnFreeDraw(Notification notification)
    {
        if (currentTab == (int)EnumRecruitTab.Draws)
            BuildDrawOptions();
        RefreshBadges();
    }

    private void OnRechargeChanged(Notification notification)
    {
        RefreshFlagsBadge();
    }

    private void WireTab(UIToggleBox toggle, EnumRecruitTab tab)
    {
        if (toggle != null)
            UIManager.Instance.AddButtonEvent(toggle.gameObject, ButtonEvent.Click, OnTab, tab, null);
    }

    private static void ShowTab(Component parent, UIToggleBox toggle, bool shown)
    {
        if (parent != null)
            parent.gameObject.SetActive(shown);
        if (toggle != null)
            toggle.isChecked = shown;
    }

    private Vector3 Home(Component parent)
    {
        if (parent == tab1Parent)
            return tab1Home;
        return parent == tab2Parent ? tab2Home : tab3Home;
    }

    private static UIDragScrollPanel Panel(Component parent, out Vector3 home)
    {
        UIDragScrollPanel panel = parent != null ? parent.gameObject.GetComponentInParent<UIDragScrollPanel>() : null;
        home = panel != null ? panel.transform.localPosition : Vector3.zero;
        return panel;
    }
}
