using System.Collections.Generic;
using NexilEngine;

// What a donation does: the member gives a tier, or an officer spends the
// legion's funds on its next level. The names travel as the request's
// action text and its answer's pass-through value.
public enum EnumLegionDonateAction
{
    Donate = 0,
    Upgrade = 1,
}

// The legion's donation hall (type 80, from the hall): the legion's level,
// funds and the next level's cost, the player's three currencies, the three
// donation tiers (once per period: a donation swaps them for marks), the
// officers' upgrade and the donations made. Every action is the server's
// to judge but the upgrade, whose funds the window checks first.
public class LegionDonateWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.DonateWindow;
    public const string DonateRequest = "LegionDonate";
    public const string ActionKey = "action";
    public const string TierKey = "tier";
    public const int FirstTier = 10621;
    public const int LastLevelText = 30105;
    public const int TooFewFundsText = 30104;
    public const int HonourAttribute = 100060;
    public const string LastLevelCost = "-";
    public const float RowStep = 15f;

    public GameObject backButton;
    public GameObject upgradeButton;
    public UITextWidget label100053;
    public UITextWidget label100054;
    public UITextWidget label100060;
    public UITextWidget levelLabel;
    public UITextWidget fundsLabel;
    public UITextWidget upgradeCostLabel;
    public GameObject donateButton1;
    public GameObject donateButton2;
    public GameObject donateButton3;
    public GameObject donatedMark1;
    public GameObject donatedMark2;
    public GameObject donatedMark3;
    public UIWidgetPanel logPanel;
    public UIDragScrollPanel logScroll;
    public GameObject logContent;
    public GameObject logCellPrefab;
    public GameObject navBarAnchor;
    public LegionManager legionManager;
    public LegionNavBar navBar;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        logCellPrefab = ResourceLoader.Instance.Load(LegionWindows.DonateLogCellPath) as GameObject;
        bool member = LegionWindows.Post(legionManager) == LegionInfoItemData.MemberPost;
        navBar = LegionWindows.AddNavBar(navBarAnchor != null ? navBarAnchor.transform : null, member ? 2 : 3);
        ButtonEvent.OnClick(upgradeButton, OnUpgradeClicked);
        ButtonEvent.OnClick(backButton, OnBackClicked);
        WireTier(donateButton1, FirstTier);
        WireTier(donateButton2, FirstTier + 1);
        WireTier(donateButton3, FirstTier + 2);
        m_Observers.Add(PlayerAttributeStore.ChangedNotification, OnAttributeChanged);
        m_Observers.Add(DonateRequest, OnDonateResponse);
        if (member)
            GameUtil.SetActive(upgradeButton, false);
        base.Show();
    }

    private void WireTier(GameObject button, int tier)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, OnDonateClicked, tier, null);
    }

    protected override void OnShowFinished()
    {
        DrawInfo();
        DrawCurrencies();
        BuildLog();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void DrawInfo()
    {
        LegionLevelPrototype level = LegionWindows.LevelRecord(legionManager);
        LegionInfoItemData info = legionManager != null ? legionManager.legionInfo : null;
        WindowText.SetText(levelLabel, WindowText.Number(level != null ? level.Level : 0));
        WindowText.SetText(fundsLabel, WindowText.Number(info != null ? info.infoAmount1 : 0L));
        WindowText.SetText(upgradeCostLabel, LastLevelCost);
        if (level != null && level.NextLevelId != 0)
            WindowText.SetText(upgradeCostLabel, WindowText.Number(level.FundsToNext()));
        LegionMemberItemData own = legionManager != null ? legionManager.selfMember : null;
        if (own == null || string.IsNullOrEmpty(own.memberText))
            return;
        GameUtil.SetActive(donateButton1, false);
        GameUtil.SetActive(donateButton2, false);
        GameUtil.SetActive(donateButton3, false);
        GameUtil.SetActive(donatedMark1, true);
        GameUtil.SetActive(donatedMark2, true);
        GameUtil.SetActive(donatedMark3, true);
    }

    public void DrawCurrencies()
    {
        WindowText.SetText(label100053, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Coins));
        WindowText.SetText(label100054, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Premium));
        WindowText.SetText(label100060, PlayerAttributeStore.Instance.GetValue(HonourAttribute));
    }

    public void OnAttributeChanged(Notification changed)
    {
        DrawCurrencies();
    }

    public void OnUpgradeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionLevelPrototype level = LegionWindows.LevelRecord(legionManager);
        if (level == null || level.NextLevelId == 0)
        {
            LegionWindows.Tip(LastLevelText);
            return;
        }
        long funds = legionManager.legionInfo != null ? legionManager.legionInfo.infoAmount1 : 0;
        if (funds >= level.FundsToNext())
            SendDonate(EnumLegionDonateAction.Upgrade, 0);
        else
            LegionWindows.Tip(TooFewFundsText);
    }

    public void OnDonateClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is int)
            SendDonate(EnumLegionDonateAction.Donate, (int)arg1);
    }

    public void SendDonate(EnumLegionDonateAction action, int tier)
    {
        Notification request = new Notification(DonateRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(LegionKeys.LegionId, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId));
        request.SetParam(ActionKey, action.ToString());
        request.SetParam(TierKey, WindowText.Number(tier));
        request.SetParam(Notification.ContextKey, (int)action);
        request.SendWithRetry(true, true, null);
    }

    // The pass-through value comes back as the server's intake gives it: a
    // number of any width or its text; anything else redraws nothing.
    public void OnDonateResponse(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (data != null && legionManager != null)
        {
            legionManager.ParseLegionInfo(data);
            legionManager.ParseFacility(data);
            legionManager.ParseMembers(data);
            legionManager.ParseEvents(data);
        }
        int action = WindowText.IntOr(answer != null ? answer.GetParam(Notification.ContextKey) : null, -1);
        if (action == (int)EnumLegionDonateAction.Donate)
        {
            DrawInfo();
            BuildLog();
        }
        else if (action == (int)EnumLegionDonateAction.Upgrade)
            DrawInfo();
    }

    public void BuildLog()
    {
        if (logContent == null)
            return;
        LegionWindows.DestroyCells<LegionDonateLogCell>(logContent.transform);
        if (logScroll != null)
            logScroll.SetDragAmount(0f, 0f, false);
        if (logCellPrefab == null || legionManager == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(logPanel, logScroll, logCellPrefab);
        foreach (LegionEventItemData entry in legionManager.GetEventsOfOneKind().Values)
        {
            GameObject made = UITools.AddChild(logContent, logCellPrefab);
            LegionDonateLogCell cell = made.GetComponent<LegionDonateLogCell>();
            if (cell != null)
                cell.SetData(entry);
            made.transform.localPosition = new Vector3(0f, y, 0f);
            y -= RowStep;
        }
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, LegionWindows.MainWindow, null);
    }
}
