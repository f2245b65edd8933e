using System.Collections.Generic;
using NexilEngine;

public enum EnumLegionShopTab
{
    Rotating = 1,
    Fixed = 2,
}

// What a shop request does; the names travel as its action text and its
// answer's pass-through value.
public enum EnumLegionShopAction
{
    Upgrade = 0,
    BuyRotating = 1,
    BuyFixed = 2,
}

// The legion shop (type 87, from the hall): goods bought with the member's
// contribution, in two tabs, the rotating goods of the server's shop answer
// (renewed when their countdown ends, each bought once a rotation) and the
// fixed goods of table 1060 (each with a limit per member and a least shop
// level). Officers raise the shop's level with the legion's funds, never
// above the legion's own.
//
// A rotating offer is the shop section's goods entry: its first value the
// goods' record, its second the pieces, its third the price, its fourth the
// purchases allowed; a fixed offer's fifth value is its least shop level.
// The member's first table counts the rotating goods bought, the second the
// fixed ones, by goods id.
public class LegionShopWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.ShopWindow;
    public const int FixedTable = 1060;
    public const string ShopRequest = "LegionShop";
    public const string ActionKey = LegionDonateWindow.ActionKey;
    public const string GoodsKey = "goods";
    public const int AtLegionLevelText = 1000770;
    public const string CountdownPrefix = "New goods in ";

    public GameObject backButton;
    public GameObject upgradeButton;
    public UITextWidget label100053;
    public UITextWidget label100054;
    public UITextWidget label100060;
    public UITextWidget shopLevelLabel;
    public UITextWidget fundsLabel;
    public UITextWidget upgradeCostLabel;
    public UITextWidget contributionLabel;
    public GameObject tab1Button;
    public GameObject tab2Button;
    public UITextWidget countdownLabel;
    public UIWidgetPanel listPanel;
    public UIDragScrollPanel listScroll;
    public GameObject listContent;
    public GameObject cellPrefab;
    public GameObject navBarAnchor;
    public LegionManager legionManager;
    public Dictionary<int, LegionShopPrototype> fixedGoods = new Dictionary<int, LegionShopPrototype>();
    public int timerId = -1;
    public int tab = (int)EnumLegionShopTab.Rotating;
    public LegionNavBar navBar;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        fixedGoods = PrototypeManager.Instance.GetTable<LegionShopPrototype>(FixedTable) ??
                     new Dictionary<int, LegionShopPrototype>();
        cellPrefab = ResourceLoader.Instance.Load(LegionWindows.ShopCellPath) as GameObject;
        bool member = LegionWindows.Post(legionManager) == LegionInfoItemData.MemberPost;
        navBar = LegionWindows.AddNavBar(navBarAnchor != null ? navBarAnchor.transform : null, member ? 2 : 3);
        ButtonEvent.OnClick(upgradeButton, OnUpgradeClicked);
        ButtonEvent.OnClick(backButton, OnBackClicked);
        WireTab(tab1Button, EnumLegionShopTab.Rotating);
        WireTab(tab2Button, EnumLegionShopTab.Fixed);
        m_Observers.Add(PlayerAttributeStore.ChangedNotification, OnAttributeChanged);
        m_Observers.Add(ShopRequest, OnShopResponse);
        if (member)
            GameUtil.SetActive(upgradeButton, false);
        base.Show();
    }

    private void WireTab(GameObject button, EnumLegionShopTab value)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, OnTabClicked, (int)value, null);
    }

    protected override void OnShowFinished()
    {
        DrawInfo();
        DrawCurrencies();
        SelectTab(tab);
    }

    public override void OnUpdate(float deltaTime)
    {
        base.OnUpdate(deltaTime);
        if (tab == (int)EnumLegionShopTab.Rotating)
            WindowText.SetText(countdownLabel, CountdownPrefix + CountDownManager.Instance.GetRemainingText(timerId));
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        RemoveTimer();
        base.Hide();
    }

    private void RemoveTimer()
    {
        if (timerId >= 0)
            CountDownManager.Instance.RemoveTimer(timerId);
        timerId = -1;
    }

    public LegionLevelPrototype ShopLevelRecord()
    {
        return legionManager != null && legionManager.shopInfo != null
                   ? legionManager.shopInfo.config as LegionLevelPrototype : null;
    }

    public int ShopLevel()
    {
        LegionLevelPrototype level = ShopLevelRecord();
        return level != null ? level.Level : 0;
    }

    public long Contribution()
    {
        LegionMemberItemData own = legionManager != null ? legionManager.selfMember : null;
        return own != null ? own.memberValue1 : 0;
    }

    // Each selection of the rotating goods counts down afresh; the timer of
    // an earlier selection goes first, so that none is left behind.
    public void SelectTab(int selected)
    {
        tab = selected;
        if (selected == (int)EnumLegionShopTab.Rotating)
        {
            GameUtil.SetActive(countdownLabel != null ? countdownLabel.gameObject : null, true);
            RemoveTimer();
            long refresh = legionManager != null && legionManager.shopInfo != null ? legionManager.shopInfo.refreshTime : 0;
            timerId = CountDownManager.Instance.StartTimer(0, refresh, null, 0);
            BuildTab1();
        }
        else if (selected == (int)EnumLegionShopTab.Fixed)
        {
            GameUtil.SetActive(countdownLabel != null ? countdownLabel.gameObject : null, false);
            BuildTab2();
        }
    }

    public void OnTabClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is int && (int)arg1 != tab)
            SelectTab((int)arg1);
    }

    private float StartRows()
    {
        LegionWindows.DestroyCells<LegionShopCell>(listContent != null ? listContent.transform : null);
        if (listScroll != null)
            listScroll.SetDragAmount(0f, 0f, false);
        return ScreenAdapter.GetEdgeOffset(listPanel, listScroll, cellPrefab);
    }

    private float AddRow(LegionShopItemData item, float y)
    {
        GameObject made = UITools.AddChild(listContent, cellPrefab);
        LegionShopCell cell = made.GetComponent<LegionShopCell>();
        if (cell != null)
        {
            cell.shopWindow = this;
            cell.SetData(item);
        }
        made.transform.localPosition = new Vector3(0f, y, 0f);
        return y - LegionWindows.RowStep;
    }

    public void BuildTab1()
    {
        float y = StartRows();
        if (listContent == null || cellPrefab == null || legionManager == null || legionManager.shopInfo == null)
            return;
        foreach (LegionShopItemData item in legionManager.shopInfo.goods.Values)
            y = AddRow(item, y);
    }

    // A record with several goods offers the last of them.
    public void BuildTab2()
    {
        float y = StartRows();
        if (listContent == null || cellPrefab == null)
            return;
        foreach (KeyValuePair<int, LegionShopPrototype> entry in fixedGoods)
        {
            LegionShopPrototype record = entry.Value;
            LegionLevelPrototype least = PrototypeManager.Instance.GetPrototype<LegionLevelPrototype>(record.LegionParamA);
            int price = 0;
            if (record.MapB != null)
                foreach (KeyValuePair<int, int> cost in record.MapB)
                {
                    price = cost.Value;
                    break;
                }
            LegionShopItemData item = null;
            if (record.Goods != null)
                foreach (KeyValuePair<int, int> goods in record.Goods)
                    item = new LegionShopItemData(entry.Key, goods.Key, goods.Value, price, record.LegionParamB,
                                                  least != null ? least.Level : 0);
            if (item != null)
                y = AddRow(item, y);
        }
    }

    public void DrawInfo()
    {
        LegionLevelPrototype level = ShopLevelRecord();
        LegionInfoItemData info = legionManager != null ? legionManager.legionInfo : null;
        WindowText.SetText(shopLevelLabel, WindowText.Number(ShopLevel()));
        WindowText.SetText(fundsLabel, WindowText.Number(info != null ? info.infoAmount1 : 0L));
        WindowText.SetText(upgradeCostLabel, LegionDonateWindow.LastLevelCost);
        if (level != null && level.NextLevelId != 0)
            WindowText.SetText(upgradeCostLabel, WindowText.Number(level.FundsToNext()));
        WindowText.SetText(contributionLabel, WindowText.Number(Contribution()));
    }

    public void DrawCurrencies()
    {
        WindowText.SetText(label100053, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Coins));
        WindowText.SetText(label100054, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Premium));
        WindowText.SetText(label100060, PlayerAttributeStore.Instance.GetValue(LegionDonateWindow.HonourAttribute));
    }

    public void OnAttributeChanged(Notification changed)
    {
        DrawCurrencies();
    }

    public void OnUpgradeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionLevelPrototype legion = LegionWindows.LevelRecord(legionManager);
        if (ShopLevel() >= (legion != null ? legion.Level : 0))
        {
            LegionWindows.Tip(AtLegionLevelText);
            return;
        }
        LegionLevelPrototype level = ShopLevelRecord();
        if (level == null || level.NextLevelId == 0)
        {
            LegionWindows.Tip(LegionDonateWindow.LastLevelText);
            return;
        }
        long funds = legionManager.legionInfo != null ? legionManager.legionInfo.infoAmount1 : 0;
        if (funds >= level.FundsToNext())
            SendShopRequest(EnumLegionShopAction.Upgrade, string.Empty);
        else
            LegionWindows.Tip(LegionDonateWindow.TooFewFundsText);
    }

    public void SendShopRequest(EnumLegionShopAction action, string goods)
    {
        Notification request = new Notification(ShopRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(LegionKeys.LegionId, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId));
        request.SetParam(ActionKey, action.ToString());
        request.SetParam(GoodsKey, goods);
        request.SetParam(Notification.ContextKey, (int)action);
        request.SendWithRetry(true, true, null);
    }

    // The upgrade changes the fixed goods' conditions, which only an open
    // fixed tab shows; a purchase rebuilds its own tab.
    public void OnShopResponse(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (data != null && legionManager != null)
        {
            legionManager.ParseLegionInfo(data);
            legionManager.ParseShopInfo(data);
            legionManager.ParseMembers(data);
            legionManager.ParseEvents(data);
        }
        DrawInfo();
        int action = WindowText.IntOr(answer != null ? answer.GetParam(Notification.ContextKey) : null, -1);
        if (action == (int)EnumLegionShopAction.Upgrade && tab == (int)EnumLegionShopTab.Fixed)
            BuildTab2();
        else if (action == (int)EnumLegionShopAction.BuyRotating)
            BuildTab1();
        else if (action == (int)EnumLegionShopAction.BuyFixed)
            BuildTab2();
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, LegionWindows.MainWindow, null);
    }
}
