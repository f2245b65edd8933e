using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// What a visit request does; the names travel as its action text and its
// answer's pass-through value.
public enum EnumLegionVisitAction
{
    FreeVisit = 0,
    PaidVisit = 1,
    Upgrade = 2,
}

// The legion's visit building (type 81, from the hall): a free visit once a
// period (as many as the VIP privilege allows), further ones for 50
// contribution, each paying the rewards of the building's level in a popup
// half a second after the server confirmed it; officers raise the building
// with the legion's funds up to the legion's own level.
//
// The building is the legion's second facility section: its record the
// building's level record, its linked record the visit rewards of that
// level, its first value the visits counted. The member's flag says the
// free visit of the period was used.
public class LegionVisitWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.VisitWindow;
    public const EnumUIType ResultWindow = EnumUIType.Window93;
    public const EnumUIType RewardListWindow = EnumUIType.Window82;
    public const string VisitRequest = "LegionVisit";
    public const string ActionKey = LegionDonateWindow.ActionKey;
    public const int FreeVisitPrivilege = 103978;
    public const long PaidVisitCost = 50;
    public const int NoVisitLeftText = 30123;
    public const int ConfirmText = 30151;
    public const int TooLittleContributionText = 30211;
    public const int AtLegionLevelText = 1000771;
    public const int LastLevelText = 30124;
    public const int TooFewFundsText = 30041;
    public const int VisitEffect = 109426;
    public const float ResultDelay = 0.5f;

    public GameObject backButton;
    public GameObject visitButton;
    public GameObject rewardListButton;
    public GameObject upgradeButton;
    public UITextWidget currency100053Label;
    public UITextWidget currency100054Label;
    public UITextWidget currency100060Label;
    public UITextWidget levelLabel;
    public UITextWidget fundsLabel;
    public UITextWidget upgradeCostLabel;
    public UITextWidget visitCountLabel;
    public GameObject freeVisitGroup;
    public GameObject visitedMark;
    public GameObject freeCountGroup;
    public UITextWidget freeCountLabel;
    public GameObject noVisitMark;
    public GameObject navBarAnchor;
    public LegionManager legionManager;
    public FeatureManager536 visitCounts;
    public LegionNavBar navBar;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        visitCounts = ManagerRegistry.Instance.GetManager<FeatureManager536>();
        navBar = LegionWindows.AddNavBar(navBarAnchor != null ? navBarAnchor.transform : null, 2);
        ButtonEvent.OnClick(backButton, OnBackClicked);
        ButtonEvent.OnClick(visitButton, OnVisitClicked);
        ButtonEvent.OnClick(rewardListButton, OnRewardListClicked);
        ButtonEvent.OnClick(upgradeButton, OnUpgradeClicked);
        m_Observers.Add(PlayerAttributeStore.ChangedNotification, OnAttributeChanged);
        m_Observers.Add(VisitRequest, OnVisitResponse);
        if (LegionWindows.Post(legionManager) == LegionInfoItemData.MemberPost)
            GameUtil.SetActive(upgradeButton, false);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        DrawInfo();
        DrawCurrencies();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public LegionLevelPrototype BuildingLevel()
    {
        return legionManager != null && legionManager.progressFacility != null
                   ? legionManager.progressFacility.config as LegionLevelPrototype : null;
    }

    private bool Visited()
    {
        LegionMemberItemData own = legionManager != null ? legionManager.selfMember : null;
        return own != null && own.flag;
    }

    private int FreeVisitsLeft()
    {
        return visitCounts != null ? visitCounts.GetRemainingCount(FreeVisitPrivilege) : 0;
    }

    public void DrawInfo()
    {
        LegionLevelPrototype level = BuildingLevel();
        LegionInfoItemData info = legionManager != null ? legionManager.legionInfo : null;
        WindowText.SetText(levelLabel, WindowText.Number(level != null ? level.Level : 0));
        WindowText.SetText(fundsLabel, WindowText.Number(info != null ? info.infoAmount1 : 0L));
        WindowText.SetText(upgradeCostLabel, LegionDonateWindow.LastLevelCost);
        if (level != null && level.NextLevelId != 0)
            WindowText.SetText(upgradeCostLabel, WindowText.Number(level.FundsToNext()));
        LegionProgressItemData building = legionManager != null ? legionManager.progressFacility : null;
        WindowText.SetText(visitCountLabel, WindowText.Number(building != null ? building.value1 : 0));
        GameUtil.SetActive(freeVisitGroup, true);
        GameUtil.SetActive(freeCountGroup, true);
        if (Visited())
        {
            GameUtil.SetActive(visitedMark, true);
            GameUtil.SetActive(freeCountGroup, false);
            GameUtil.SetActive(freeVisitGroup, false);
            GameUtil.SetActive(noVisitMark, false);
            WindowText.SetText(freeCountLabel, string.Empty);
            return;
        }
        GameUtil.SetActive(visitedMark, false);
        int left = FreeVisitsLeft();
        if (left <= 0)
        {
            GameUtil.SetActive(noVisitMark, true);
            GameUtil.SetActive(freeVisitGroup, false);
            GameUtil.SetActive(freeCountGroup, false);
            GameUtil.SetActive(visitButton, false);
            return;
        }
        GameUtil.SetActive(noVisitMark, false);
        WindowText.SetText(freeCountLabel, WindowText.Number(left));
    }

    public void DrawCurrencies()
    {
        WindowText.SetText(currency100053Label, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Coins));
        WindowText.SetText(currency100054Label, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Premium));
        WindowText.SetText(currency100060Label, PlayerAttributeStore.Instance.GetValue(LegionDonateWindow.HonourAttribute));
    }

    public void OnAttributeChanged(Notification changed)
    {
        DrawCurrencies();
    }

    public void OnVisitClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!Visited())
        {
            if (FreeVisitsLeft() <= 0)
                LegionWindows.Tip(NoVisitLeftText);
            else
                UIManager.Instance.ShowConfirmBox(WindowText.Text(ConfirmText), OnFreeVisitConfirmed, null);
            return;
        }
        LegionMemberItemData own = legionManager.selfMember;
        if (own.memberValue1 >= PaidVisitCost)
            SendVisit(EnumLegionVisitAction.PaidVisit);
        else
            LegionWindows.Tip(TooLittleContributionText);
    }

    public void OnFreeVisitConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        SendVisit(EnumLegionVisitAction.FreeVisit);
    }

    public void OnUpgradeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionLevelPrototype level = BuildingLevel();
        LegionLevelPrototype legion = LegionWindows.LevelRecord(legionManager);
        if ((level != null ? level.Level : 0) >= (legion != null ? legion.Level : 0))
        {
            LegionWindows.Tip(AtLegionLevelText);
            return;
        }
        if (level == null || level.NextLevelId == 0)
        {
            LegionWindows.Tip(LastLevelText);
            return;
        }
        long funds = legionManager.legionInfo != null ? legionManager.legionInfo.infoAmount1 : 0;
        if (funds >= level.FundsToNext())
            SendVisit(EnumLegionVisitAction.Upgrade);
        else
            LegionWindows.Tip(TooFewFundsText);
    }

    public void SendVisit(EnumLegionVisitAction action)
    {
        Notification request = new Notification(VisitRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(LegionKeys.LegionId, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId));
        request.SetParam(ActionKey, action.ToString());
        request.SetParam(Notification.ContextKey, (int)action);
        request.SendWithRetry(true, true, null);
    }

    public void OnVisitResponse(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        if (data != null)
        {
            ReadVisitCounts(data);
            if (legionManager != null)
            {
                legionManager.ParseLegionInfo(data);
                legionManager.ParseProgressFacility(data);
                legionManager.ParseEvents(data);
                legionManager.ParseMembers(data);
            }
        }
        DrawInfo();
        int action = WindowText.IntOr(answer != null ? answer.GetParam(Notification.ContextKey) : null, -1);
        if (action != (int)EnumLegionVisitAction.FreeVisit && action != (int)EnumLegionVisitAction.PaidVisit)
            return;
        EffectManager.Instance.PlayEffect(VisitEffect, null);
        StartCoroutine(ShowResultLater());
    }

    // A visit count the answer carries in a shape the VIP state cannot read
    // leaves the counts as they were.
    private void ReadVisitCounts(Dictionary<string, object> data)
    {
        object entry;
        Dictionary<string, object> counts = data.TryGetValue(FeatureManager536.StateKey, out entry)
                                                ? entry as Dictionary<string, object> : null;
        if (counts == null || visitCounts == null || visitCounts.state == null)
            return;
        try
        {
            visitCounts.state.Parse(counts);
        }
        catch (Exception e)
        {
            if (!(e is FormatException || e is KeyNotFoundException || e is InvalidCastException || e is OverflowException))
                throw;
            LogUtil.LogWarning("A visit answer's counts could not be read: " + e.Message);
        }
    }

    public IEnumerator ShowResultLater()
    {
        yield return new WaitForSeconds(ResultDelay);
        UIManager.Instance.OpenWindow(false, ResultWindow, null);
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, LegionWindows.MainWindow, null);
    }

    public void OnRewardListClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, RewardListWindow, null);
    }
}
