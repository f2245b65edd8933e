using NexilEngine;

// The player's profile (type 7, over the hub): the lead hero's portrait and
// experience, the name, level, VIP level, fight value, currencies, the two
// energies with their recovery countdowns, the lineup's count, the account
// and the store channel; the ways to the rename window and to window 126,
// and the recharge state request. Texts are read in the invariant culture;
// an attribute that is empty or no number counts as 0.
public class PlayerInfoWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window7;
    public const EnumUIType RenameWindowType = EnumUIType.Window150;
    public const EnumUIType OtherWindow = EnumUIType.Window126;
    public const string CurrentOfMaximum = "{0}/{1}";
    public const string CountdownPlaceholder = "--:--:--";
    public const int VipMarkLevel = 5;

    public GameObject renameButton;
    public GameObject closeButton;
    public GameObject closeButton2;
    public GameObject window126Button;
    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public UISpriteWidget vipSprite;
    public UISpriteWidget heroPortrait;
    public UISpriteWidget heroFrame;
    public UITextWidget fightValueLabel;
    public UITextWidget expLabel;
    public UISliderControl expSlider;
    public UITextWidget lineupLabel;
    public UITextWidget coinLabel;
    public UITextWidget diamondLabel;
    public UITextWidget attr100061Label;
    public UITextWidget attr100055Label;
    public UITextWidget energy1Label;
    public UITextWidget energy1NextLabel;
    public UITextWidget energy1FullLabel;
    public UITextWidget energy2Label;
    public UITextWidget energy2NextLabel;
    public UITextWidget energy2FullLabel;
    public GameObject vipFiveMark;
    public UITextWidget accountLabel;
    public UITextWidget channelLabel;
    public GameObject rechargeFlagButton;
    public GameObject rechargeMark;
    public HeroManager heroManager;
    public FeatureManager536 vipManager;
    public FeatureManager517 lineupManager;
    public RewardCenterManager rewardCenterManager;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        ManagerRegistry registry = ManagerRegistry.Instance;
        heroManager = registry.GetManager<HeroManager>();
        vipManager = registry.GetManager<FeatureManager536>();
        lineupManager = registry.GetManager<FeatureManager518>();
        rewardCenterManager = registry.GetManager<RewardCenterManager>();
        ButtonEvent.OnClick(renameButton, OnRename);
        ButtonEvent.OnClick(closeButton, OnClose);
        ButtonEvent.OnClick(closeButton2, OnClose);
        ButtonEvent.OnClick(window126Button, OnOtherWindow);
        ButtonEvent.OnClick(rechargeFlagButton, OnRechargeFlags);
        m_Observers.Add(PlayerAttributeStore.ChangedNotification, OnAttributeChanged);
        m_Observers.Add(TimeHelper.SecondTickNotification, OnSecondTick);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // The fight value is computed afresh and stored (which posts the
    // attribute change, and so the redraw); the redraw follows in any case.
    protected override void OnShowFinished()
    {
        BaseItemData.RefreshFightValue();
        Redraw();
    }

    public void Redraw()
    {
        PlayerAttributeStore attributes = PlayerAttributeStore.Instance;
        HeroItemData lead = heroManager != null ? heroManager.GetLeadHero() : null;
        if (lead != null)
            DrawLead(lead, attributes);
        int capacity = lineupManager != null ? lineupManager.CountOpenPositions() : 0;
        WindowText.SetText(lineupLabel, WindowText.Format(CurrentOfMaximum, lineupManager != null ? lineupManager.SortEntries() : 0,
                                               capacity));
        WindowText.SetText(coinLabel, attributes.GetValue(PlayerAttributeStore.Coins));
        WindowText.SetText(diamondLabel, attributes.GetValue(PlayerAttributeStore.Premium));
        WindowText.SetText(attr100061Label, attributes.GetValue(PlayerAttributeStore.FifthCurrency));
        WindowText.SetText(attr100055Label, attributes.GetValue(PlayerAttributeStore.ThirdCurrency));
        WindowText.SetText(energy1Label, WindowText.Format(CurrentOfMaximum,
                                                MainCityWindow.AttributeFloat(PlayerAttributeStore.FirstStamina),
                                                MainCityWindow.AttributeFloat(PlayerAttributeStore.FirstStaminaCap)));
        WindowText.SetText(energy2Label, WindowText.Format(CurrentOfMaximum,
                                                MainCityWindow.AttributeFloat(PlayerAttributeStore.SecondStamina),
                                                MainCityWindow.AttributeFloat(PlayerAttributeStore.SecondStaminaCap)));
        WindowText.SetText(energy1NextLabel, CountdownPlaceholder);
        WindowText.SetText(energy1FullLabel, CountdownPlaceholder);
        WindowText.SetText(energy2NextLabel, CountdownPlaceholder);
        WindowText.SetText(energy2FullLabel, CountdownPlaceholder);
        GameUtil.SetActive(vipFiveMark, vipManager != null && vipManager.GetValue1000127() >= VipMarkLevel);
        FeatureManager491 recharge = FeatureManager491.Registered;
        GameUtil.SetActive(rechargeMark, !HasRecharged(recharge));
    }

    // The recharge manager's flag: the player has bought something.
    public static bool HasRecharged(FeatureManager491 recharge)
    {
        return recharge != null && recharge.boughtItems != null && recharge.boughtItems.Count > 0;
    }

    private void DrawLead(HeroItemData lead, PlayerAttributeStore attributes)
    {
        HeroPrototype record = lead.prototype;
        if (record != null)
        {
            WindowText.SetText(nameLabel, GameUtil.GetGradeString(record.Grade) +
                                   attributes.GetValue(PlayerAttributeStore.PlayerName) + MainCityWindow.NameClosing);
            AtlasHelper.SetSprite(heroPortrait, record.Icon);
            AtlasHelper.SetSprite(heroFrame, record.SecondIcon);
        }
        WindowText.SetText(levelLabel, attributes.GetValue(PlayerAttributeStore.Level));
        WindowText.SetText(accountLabel, LoginData.Instance.accountName);
        WindowText.SetText(channelLabel, GameUtil.GetChannelCode());
        if (vipManager != null)
            AtlasHelper.SetSprite(vipSprite, vipManager.GetValue1000127Text());
        WindowText.SetText(fightValueLabel, attributes.GetValue(PlayerAttributeStore.FightValue));
        float low, exp, high;
        if (!LeadExperience.TryRead(lead, out low, out exp, out high))
            return;
        WindowText.SetText(expLabel, WindowText.Format(CurrentOfMaximum, exp - low, high - low));
        if (expSlider != null)
            expSlider.sliderValue = LeadExperience.Ratio(low, exp, high);
    }

    public void OnAttributeChanged(Notification notification)
    {
        Redraw();
    }

    // The energies' next and full recovery, in this order.
    public void OnSecondTick(Notification notification)
    {
        if (rewardCenterManager == null)
            return;
        TimeHelper time = TimeHelper.Instance;
        WindowText.SetText(energy1NextLabel, time.FormatCountdown(rewardCenterManager.firstCountdown));
        WindowText.SetText(energy1FullLabel, time.FormatCountdown(rewardCenterManager.firstFullCountdown));
        WindowText.SetText(energy2NextLabel, time.FormatCountdown(rewardCenterManager.secondCountdown));
        WindowText.SetText(energy2FullLabel, time.FormatCountdown(rewardCenterManager.secondFullCountdown));
    }

    public void OnRename(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, RenameWindowType, new object[0]);
    }

    public void OnOtherWindow(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, OtherWindow, new object[0]);
    }

    public void OnRechargeFlags(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager491 recharge = FeatureManager491.Registered;
        if (recharge != null)
            recharge.RequestState(new RechargeOpenFlags(true, true));
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
