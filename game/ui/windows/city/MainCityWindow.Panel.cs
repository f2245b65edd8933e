using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// What the hub draws: the player panel, the red dots of the notices and of
// the reward centre's flags, the timed activity buttons with their
// countdowns, the official event's icon and the two reward previews (the
// feature rewards of table 1067 and the level rewards of table 1069).
// Values from the server and the tables are read in the invariant culture;
// an attribute that is empty or no number counts as 0.
public partial class MainCityWindow
{
    public const string NameClosing = "[-]";
    public const string CurrentOfMaximum = "{0}/{1}";
    public const string VipDigitPrefix = "vip_num_";
    public const string LevelDigitPrefix = "level_num_";
    public const string TimedStageText = "Expedition";
    public const string TimedRewardReadyText = "Claim";
    public const string LimitedEventOpenText = "Open";
    public const string LimitedEventOpenSprite = "limited_event_open";

    public const int FeatureRewardTable = WelfareRecordTraits.ClaimTableA;
    public const int LevelRewardTable = WelfareRecordTraits.LevelRewardTable;
    public const long LevelRewardNoticeId = FeatureManager464.KeyB;
    public const int FirstEventIcon = 1105001;
    public const int LastEventIcon = 1105006;
    public const int HighMarkLevel = 40;
    public const float DigitSpacing = 0.8f;

    // The welfare kinds whose buttons the hub shows.
    public const int CountRewardKind = 1;
    public const int LevelRewardKind = 2;
    public const int TimedRewardKind = 4;
    public const int ProgressRewardKind = 5;

    // The kinds ApplyNotice redraws when the window shows, in this order.
    public static readonly int[] ShownNoticeKinds = { 12, 8, 16, 17, 18, 19, 20, 13, 24 };

    // The clones of the next-level digit made by the last level preview.
    private readonly List<GameObject> m_LevelDigits = new List<GameObject>();

    // ---- The player panel.

    public void RefreshPlayerInfo()
    {
        PlayerAttributeStore attributes = PlayerAttributeStore.Instance;
        HeroItemData lead = heroManager != null ? heroManager.GetLeadHero() : null;
        if (lead != null && lead.prototype != null)
        {
            AtlasHelper.SetSprite(heroPortrait, lead.prototype.Icon);
            AtlasHelper.SetSprite(heroFrame, lead.prototype.SecondIcon);
            WindowText.SetText(nameLabel, GameUtil.GetGradeString(lead.prototype.Grade) +
                                   attributes.GetValue(PlayerAttributeStore.PlayerName) + NameClosing);
        }
        WindowText.SetText(levelLabel, attributes.GetValue(PlayerAttributeStore.Level));
        RefreshVip();
        WindowText.SetText(coinLabel, attributes.GetValue(PlayerAttributeStore.Coins));
        WindowText.SetText(diamondLabel, attributes.GetValue(PlayerAttributeStore.Premium));
        WindowText.SetText(fightValueLabel, attributes.GetValue(PlayerAttributeStore.FightValue));
        float low, exp, high;
        if (LeadExperience.TryRead(lead, out low, out exp, out high))
            ShowBar(expLabel, expSlider, exp - low, high - low);
        ShowBar(energy1Label, energy1Slider, AttributeFloat(PlayerAttributeStore.FirstStamina),
                AttributeFloat(PlayerAttributeStore.FirstStaminaCap));
        ShowBar(energy2Label, energy2Slider, AttributeFloat(PlayerAttributeStore.SecondStamina),
                AttributeFloat(PlayerAttributeStore.SecondStaminaCap));
        if (rewardCenterManager != null && rewardCenterManager.counters[2] == 0)
            GameUtil.SetActive(rewardCenterButton, false);
        GameUtil.SetActive(vipFiveMark, vipManager != null && vipManager.GetValue1000127() >= 5);
        OnRechargeShopChanged(null);
        ILoginRewards rewards = LoginRewardHooks.Current;
        if (rewards != null)
            rewards.CheckEntriesComplete();
    }

    // A bar whose maximum is not above 0 (the last level) shows full rather
    // than a value that is no number; a value below 0 (experience the server
    // counts from below the level's start) reads and fills as 0.
    private static void ShowBar(UITextWidget label, UISliderControl bar, float value, float maximum)
    {
        if (value < 0f)
            value = 0f;
        WindowText.SetText(label, WindowText.Format(CurrentOfMaximum, value, maximum));
        if (bar != null)
            bar.sliderValue = maximum > 0f ? value / maximum : 1f;
    }

    // Offered until the player's first recharge.
    public void ShowFirstRechargeMark(bool neverRecharged)
    {
        GameUtil.SetActive(firstRechargeButton, neverRecharged);
    }

    public void OnRechargeShopChanged(Notification notification)
    {
        ShowFirstRechargeMark(chargeManager == null || chargeManager.boughtItems == null ||
                              chargeManager.boughtItems.Count == 0);
    }

    public void RefreshVip()
    {
        int vip = AttributeInt(PlayerAttributeStore.VipLevel);
        if (vip < 10)
        {
            AtlasHelper.SetSprite(vipDigit1, VipDigitPrefix + WindowText.Number(vip));
            Show(vipDigit2, false);
            return;
        }
        Show(vipDigit2, true);
        AtlasHelper.SetSprite(vipDigit1, VipDigitPrefix + WindowText.Number(vip / 10));
        AtlasHelper.SetSprite(vipDigit2, VipDigitPrefix + WindowText.Number(vip % 10));
    }

    public static int AttributeInt(int id)
    {
        return WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(id), 0);
    }

    public static float AttributeFloat(int id)
    {
        float value;
        string text = PlayerAttributeStore.Instance.GetValue(id);
        if (text == null || !float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out value) ||
            float.IsNaN(value) || float.IsInfinity(value))
            return 0f;
        return value;
    }

    // ---- Red dots.

    public void RefreshNotices()
    {
        NoticeManager notices = NoticeManager.Instance;
        notices.ShowCountBadge(countDot, countLabel);
        notices.ShowHeroShardBadge(dot45);
        notices.ShowEquipShardBadge(dot23);
        notices.ShowLevelGatedBadge(dot1415);
        HideGroupedDots();
        RefreshLegionDot();
        RecomputeGroupDot();
        foreach (int kind in ShownNoticeKinds)
            ApplyNotice(kind);
    }

    // The notice manager posts the changed kind; other data is not a kind.
    public void OnNoticeChanged(Notification notification)
    {
        object data = notification != null ? notification.Data : null;
        int kind;
        if (data is EnumNoticeUI)
            kind = (int)(EnumNoticeUI)data;
        else if (data is int)
            kind = (int)data;
        else
            return;
        NoticeManager notices = NoticeManager.Instance;
        switch (kind)
        {
            case 0:
            case 1:
                notices.ShowCountBadge(countDot, countLabel);
                break;
            case 2:
            case 3:
                notices.ShowEquipShardBadge(dot23);
                break;
            case 4:
            case 5:
                notices.ShowHeroShardBadge(dot45);
                break;
            case 8:
            case 12:
            case 13:
            case 16:
            case 17:
            case 18:
            case 19:
            case 20:
            case 24:
            case 25:
                ApplyNotice(kind);
                break;
            case 14:
            case 15:
                notices.ShowLevelGatedBadge(dot1415);
                break;
            case 26:
                RecomputeGroupDot();
                break;
        }
    }

    private UIWidget DotOf(int kind)
    {
        switch (kind)
        {
            case 8: return dot8;
            case 12: return dot12;
            case 13: return dot13;
            case 16: return dot16;
            case 17: return dot17;
            case 18: return dot18;
            case 19: return dot19;
            case 20: return dot20;
            case 24:
            case 25: return dot24;
            default: return null;
        }
    }

    public void ApplyNotice(int kind)
    {
        UIWidget dot = DotOf(kind);
        NoticeManager notices = NoticeManager.Instance;
        if (kind == 24 && !LevelGate.IsLevelAtLeast(28))
        {
            Show(dot, false);
            return;
        }
        if (kind == 8 && (!LevelGate.IsLevelAtLeast(22) || !LevelGate.IsLevelAtLeast(18)))
        {
            Show(dot, false);
        }
        else if (kind == 18)
        {
            // A level reward the player has not claimed lights the dot, as a
            // pending notice of the kind does.
            if (notices.GetNotices(EnumNoticeUI.WelfareB) != null)
            {
                Show(dot, true);
            }
            else
            {
                Show(dot, false);
                if (FirstClaimableLevelReward() != null)
                {
                    Show(dot, true);
                    notices.AddNoticeSilently(EnumNoticeUI.WelfareB, LevelRewardNoticeId, 1);
                }
            }
        }
        else if (kind == 20 && !LevelGate.IsLevelAtLeast(13))
        {
            Show(dot, false);
        }
        else if (dot != null)
        {
            Show(dot, false);
            notices.ShowBadge((EnumNoticeUI)kind, dot);
        }
        if (kind == 17)
            RefreshFeatureRewards();
        else if (kind == 18)
            RefreshLevelRewards();
    }

    public void HideGroupedDots()
    {
        Show(groupDot, false);
        Show(rewardDot4, false);
        Show(rewardDot2, false);
    }

    // The group dot stands for the skins' notices and for the reward
    // centre's two flags.
    public void RecomputeGroupDot()
    {
        NoticeManager.Instance.ShowBadge(EnumNoticeUI.HeroSkins, dot26);
        if (IsShown(dot26))
            Show(groupDot, true);
        else if (!IsShown(rewardDot2) && !IsShown(rewardDot4))
            Show(groupDot, false);
    }

    // A leader or deputy sees pending applications; without any, a building
    // whose counter runs lights the dot for everyone.
    public void RefreshLegionDot()
    {
        Show(legionDot, false);
        if (legionManager == null || legionManager.legionInfo == null)
            return;
        bool pending = legionManager.GetApplicantList().Count > 0;
        int post = legionManager.legionInfo.post;
        if (pending && (post == LegionInfoItemData.LeaderPost || post == LegionInfoItemData.DeputyPost))
            Show(legionDot, true);
        if (!pending && legionManager.progressFacility != null && legionManager.progressFacility.value1 > 0)
            Show(legionDot, true);
    }

    public void OnLegionMembersRefreshed(Notification notification)
    {
        RefreshLegionDot();
    }

    // The reward centre's flags carry 1 (on) or another value (off).
    private static int FlagValue(Notification notification)
    {
        return WindowText.IntOr(notification != null ? notification.Data : null, -1);
    }

    public void OnRewardFlag1(Notification notification)
    {
    }

    public void OnRewardFlag2(Notification notification)
    {
        if (FlagValue(notification) == 1)
        {
            if (!IsShown(groupDot))
            {
                Show(groupDot, true);
                Show(rewardDot2, true);
            }
            return;
        }
        if (IsShown(groupDot))
        {
            Show(groupDot, false);
            Show(rewardDot2, false);
        }
        RecomputeGroupDot();
    }

    public void OnRewardFlag3(Notification notification)
    {
        bool on = FlagValue(notification) == 1;
        if (rewardCenterButton != null && rewardCenterButton.activeSelf != on)
            rewardCenterButton.SetActive(on);
    }

    public void OnRewardFlag4(Notification notification)
    {
        if (FlagValue(notification) == 1)
        {
            if (!IsShown(rewardDot4))
            {
                Show(groupDot, true);
                Show(rewardDot4, true);
            }
            return;
        }
        if (IsShown(rewardDot4))
        {
            Show(groupDot, false);
            Show(rewardDot4, false);
        }
        RecomputeGroupDot();
    }

    public void OnRewardFlag5(Notification notification)
    {
        Show(dot19, false);
        if (!LevelGate.IsLevelAtLeast(31))
            return;
        Show(dot19, FlagValue(notification) == 1);
    }

    // ---- The timed activities.

    private bool IsKindOpen(int kind)
    {
        return activityManager != null && activityManager.openKinds != null &&
               activityManager.openKinds.Contains((EnumOfficialWelfareType)kind);
    }

    public void RefreshActivityButtons()
    {
        GameUtil.SetActive(activity1Button, IsKindOpen(CountRewardKind));
        GameUtil.SetActive(window110Button, IsKindOpen(LevelRewardKind));
        GameUtil.SetActive(activity5Button, IsKindOpen(ProgressRewardKind));
        // One countdown at a time, however often the activities change.
        CancelInvoke("ActivityTick");
        if (IsKindOpen(TimedRewardKind))
        {
            GameUtil.SetActive(window112Button, true);
            InvokeRepeating("ActivityTick", 0f, 1f);
        }
        else
        {
            GameUtil.SetActive(window112Button, false);
        }
        if (IsKindOpen(ProgressRewardKind) && limitedEventManager != null && limitedEventManager.state != null)
        {
            if (limitedEventManager.IsClosed())
            {
                GameUtil.SetActive(limitedEventButton, false);
                if (limitedEventManager.IsFlagSet())
                {
                    GameUtil.SetActive(limitedEventFinishButton, false);
                }
                else
                {
                    GameUtil.SetActive(limitedEventFinishButton, true);
                    bool high = LevelGate.IsLevelAtLeast(HighMarkLevel);
                    GameUtil.SetActive(levelHighMark, high);
                    GameUtil.SetActive(levelLowMark, !high);
                    SetHighlight(limitedEventFinishButton, high);
                }
            }
            else
            {
                GameUtil.SetActive(limitedEventButton, true);
                GameUtil.SetActive(limitedEventFinishButton, false);
                if (limitedEventManager.IsActive())
                {
                    Show(limitedEventTimeLabel, true);
                    WindowText.SetText(limitedEventTimeLabel, limitedEventManager.GetRemainingTimeText());
                }
                else
                {
                    Show(limitedEventTimeLabel, false);
                }
            }
        }
        else
        {
            GameUtil.SetActive(limitedEventButton, false);
            GameUtil.SetActive(limitedEventFinishButton, false);
        }
    }

    // Once a second while the timed reward is open.
    public void ActivityTick()
    {
        if (IsKindOpen(TimedRewardKind))
        {
            int timer = activityManager.timerId;
            WindowText.SetText(activity4TimeLabel,
                    timer != -1 ? CountDownManager.Instance.GetRemainingText(timer) : TimedRewardReadyText);
            return;
        }
        GameUtil.SetActive(window112Button, false);
        CancelInvoke("ActivityTick");
    }

    public void RefreshEventIcon()
    {
        int id = officialEventsManager != null ? officialEventsManager.GetCurrentEvent() : 0;
        if (id >= FirstEventIcon && id <= LastEventIcon)
        {
            GameUtil.SetActive(officialEventButton, true);
            BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(id);
            if (record != null)
            {
                AtlasHelper.SetSprite(officialEventButton.GetComponent<UISpriteWidget>(), record.Icon);
                AtlasHelper.SetSprite(eventSprite, record.SecondIcon);
            }
        }
        else if (id == 0)
        {
            GameUtil.SetActive(officialEventButton, false);
        }
    }

    public void OnEventIconChanged(Notification notification)
    {
        RefreshEventIcon();
    }

    // ---- The reward previews.

    // The first feature reward of table 1067 in reach and not claimed yet,
    // by the rule the count reward window shows.
    public void RefreshFeatureRewards()
    {
        bool claimable = false;
        if (activityManager != null)
        {
            foreach (BasePrototype record in PrototypeManager.Instance.GetList<BasePrototype>(FeatureRewardTable))
            {
                if (activityManager.CountRewardReached(record) && !activityManager.CountRewardClaimed(record))
                {
                    claimable = true;
                    break;
                }
            }
        }
        AtlasHelper.SetSprite(featureUnlockSprite, TextConst.featureRewardSprites[claimable ? 1 : 2]);
        SetHighlight(activity1Button, claimable);
    }

    // The first level reward of table 1069 the player's level reaches and
    // has not claimed, in table order; null for none.
    private LevelRewardPrototype FirstClaimableLevelReward()
    {
        int next;
        return WalkLevelRewards(false, out next);
    }

    private LevelRewardPrototype WalkLevelRewards(bool stopAboveLevel, out int nextLevel)
    {
        nextLevel = 0;
        int level = LevelGate.PlayerLevel();
        List<int> claimed = activityManager != null && activityManager.claimedB != null
                                ? activityManager.claimedB.claimedIds
                                : null;
        foreach (LevelRewardPrototype record in PrototypeManager.Instance.GetList<LevelRewardPrototype>(LevelRewardTable))
        {
            int required = WelfareRecordTraits.RequiredLevel(record);
            if (required > level)
            {
                if (stopAboveLevel)
                {
                    nextLevel = required;
                    return null;
                }
                continue;
            }
            if (claimed == null || !claimed.Contains(WelfareRecordTraits.ClaimValue(record)))
                return record;
        }
        return null;
    }

    // Either the claimable mark, or the digits of the next level that has a
    // reward.
    public void RefreshLevelRewards()
    {
        if (nextLevelContainer != null)
            nextLevelContainer.transform.localPosition = nextLevelContainerHome;
        int next;
        bool claimable = WalkLevelRewards(true, out next) != null;
        ClearLevelDigits();
        if (claimable)
        {
            AtlasHelper.SetSprite(levelRewardSprite, TextConst.levelRewardSprites[1]);
            SetHighlight(window110Button, true);
            Show(levelRewardSprite, true);
            GameUtil.SetActive(nextLevelContainer, false);
            return;
        }
        AtlasHelper.SetSprite(levelRewardSprite, TextConst.levelRewardSprites[0]);
        Show(levelRewardSprite, false);
        GameUtil.SetActive(nextLevelContainer, true);
        if (nextLevelDigit != null)
        {
            string digits = WindowText.Number(next);
            if (next >= 10)
                PlaceLevelDigits(digits);
            else
                AtlasHelper.SetSprite(nextLevelDigit, LevelDigitPrefix + digits);
        }
        SetHighlight(window110Button, false);
    }

    // The template digit shows the last digit; clones to its left the
    // others, and the container moves right by half the extra width.
    private void PlaceLevelDigits(string digits)
    {
        Transform template = nextLevelDigit.transform;
        float width = template.localScale.x * DigitSpacing;
        int n = digits.Length;
        for (int i = 0; i < n; i++)
        {
            UISpriteWidget digit = nextLevelDigit;
            if (i < n - 1)
            {
                GameObject copy = (GameObject)NexilEngine.Object.Instantiate(nextLevelDigit.gameObject);
                copy.transform.parent = template.parent;
                copy.transform.localScale = template.localScale;
                copy.transform.localPosition = new Vector3(nextLevelDigitHome.x - (n - i - 1) * width,
                                                           nextLevelDigitHome.y, nextLevelDigitHome.z);
                m_LevelDigits.Add(copy);
                digit = copy.GetComponent<UISpriteWidget>();
            }
            AtlasHelper.SetSprite(digit, LevelDigitPrefix + digits[i]);
        }
        if (nextLevelContainer != null)
            nextLevelContainer.transform.localPosition =
                new Vector3(nextLevelContainerHome.x + (n - 1) * width * 0.5f, nextLevelContainerHome.y,
                            nextLevelContainerHome.z);
    }

    // A redraw replaces the clones of the last one instead of adding to them.
    private void ClearLevelDigits()
    {
        foreach (GameObject copy in m_LevelDigits)
        {
            if (copy != null)
                NexilEngine.Object.DestroyImmediate(copy);
        }
        m_LevelDigits.Clear();
    }

    public int LevelDigitCount
    {
        get { return m_LevelDigits.Count + (nextLevelDigit != null ? 1 : 0); }
    }

    // ---- Once a second.

    public void OnSecondTick(Notification notification)
    {
        RefreshGreatSoldierTimer();
        RefreshLimitLevelsTime();
        RefreshLimitedEvent();
    }

    public void RefreshGreatSoldierTimer()
    {
        ITimedStageActivity activity = TimedStages();
        if (activity == null || !activity.TimerSet)
            return;
        Show(greatSoldierLabel, true);
        WindowText.SetText(greatSoldierLabel, activity.RemainingText());
    }

    public void RefreshLimitLevelsTime()
    {
        if (limitLevelsTimeLabel == null || !limitLevelsTimeLabel.gameObject.activeSelf || limitLevelsManager == null)
            return;
        string text = limitLevelsManager.GetCountdownText(limitLevelsManager.minActiveId);
        if (text != null)
            WindowText.SetText(limitLevelsTimeLabel, text);
    }

    public void RefreshLimitedEvent()
    {
        if (limitedEventManager == null || !limitedEventManager.IsActive())
            return;
        if (limitedEventManager.timerId == -1)
        {
            WindowText.SetText(limitedEventTimeLabel, LimitedEventOpenText);
            AtlasHelper.SetSprite(limitedEventIcon, LimitedEventOpenSprite);
            SetHighlight(limitedEventButton, true);
            return;
        }
        Show(limitedEventTimeLabel, true);
        WindowText.SetText(limitedEventTimeLabel, limitedEventManager.GetRemainingTimeText());
    }

    // Shown from the timed stage's own two flags; its answers show or hide it.
    public void RefreshGreatSoldierLabel()
    {
        Show(greatSoldierLabel, false);
        ITimedStageActivity activity = TimedStages();
        if (activity != null && (activity.Active || activity.Finished))
        {
            Show(greatSoldierLabel, true);
            WindowText.SetText(greatSoldierLabel, TimedStageText);
        }
    }

    // Null while the activity's manager does not run: the label stays hidden.
    private static ITimedStageActivity TimedStages()
    {
        return ManagerRegistry.Instance.GetManager<FeatureManager381>();
    }

    public void OnTimedStageRefresh(Notification notification)
    {
        RefreshGreatSoldierLabel();
    }

    public void OnTimedStageRecordParsed(Notification notification)
    {
        Show(greatSoldierLabel, true);
        WindowText.SetText(greatSoldierLabel, TimedStageText);
    }

    public void OnTimedStageListParsed(Notification notification)
    {
        ITimedStageActivity activity = TimedStages();
        if (activity != null && activity.Active)
            return;
        Show(greatSoldierLabel, false);
        WindowText.SetText(greatSoldierLabel, string.Empty);
    }

    public void OnLoginEntriesComplete(Notification notification)
    {
        GameUtil.SetActive(loginRewardButton, false);
    }

    // The limited packages' button, from whether any package is offered.
    public void RefreshLimitLevelsButton()
    {
        bool offered = limitLevelsManager != null && limitLevelsManager.offers.Count > 0;
        GameUtil.SetActive(window181Button, offered);
        if (offered)
            limitLevelsManager.RecomputeMinId();
    }

    // A package bought or run out leaves the button to the packages still
    // on offer: none left, nothing to open. The time shown is the first
    // offer's from the moment the list changes, not a second later.
    public void OnLimitLevelsOffersChanged(Notification notification)
    {
        RefreshLimitLevelsButton();
        RefreshLimitLevelsTime();
    }

    public void OnOpenKindsChanged(Notification notification)
    {
        RefreshActivityButtons();
    }

    // ---- Widgets.

    // A button's highlight is the pulse it carries.
    private static void SetHighlight(GameObject button, bool on)
    {
        PulseScaleAnimator pulse = button != null ? button.GetComponent<PulseScaleAnimator>() : null;
        if (pulse == null)
            return;
        if (!on && pulse.enabled)
            pulse.Restore();
        pulse.enabled = on;
    }

    private static void Show(Component widget, bool shown)
    {
        if (widget != null && widget.gameObject.activeSelf != shown)
            widget.gameObject.SetActive(shown);
    }

    private static bool IsShown(Component widget)
    {
        return widget != null && widget.gameObject.activeSelf;
    }
}
