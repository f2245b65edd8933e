using NexilEngine;

// The battle defeat window (type 27): the stage that was lost, with its
// stars and tier text for an act stage. Its return button goes back to the
// city, four shortcuts go to the city with a window that makes the player
// stronger. It shows without its close sound.
public class BattleDefeatWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window27;
    public const int ShownSound = 103192;
    public const int HiddenSound = 103185;
    public const int DefeatSound = 1031369;
    // The windows of the four shortcuts, in button order.
    public static readonly EnumUIType[] ShortcutWindows =
        { EnumUIType.Window11, EnumUIType.Window9, EnumUIType.Window30, EnumUIType.Window52 };

    public GameObject returnButton;
    public UITextWidget stageNameLabel;
    public UITextWidget tierLabel;
    public UITextWidget attributeLabel;
    public GameObject[] stars = new GameObject[0];
    public GameObject[] starFrames = new GameObject[0];
    public GameObject[] shortcutButtons = new GameObject[4];
    public int stageKind = FightResults.ActKind;

    private FeatureManager468 m_Campaign;
    private FoughtStages m_Fought;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        m_Fought = new FoughtStages(m_Campaign);
        UIManager ui = UIManager.Instance;
        if (returnButton != null)
            ui.AddButtonEvent(returnButton, ButtonEvent.Click, OnReturn, null, null);
        for (int i = 0; i < shortcutButtons.Length && i < ShortcutWindows.Length; i++)
        {
            if (shortcutButtons[i] != null)
                ui.AddButtonEvent(shortcutButtons[i], ButtonEvent.Click, OnShortcut, i, null);
        }
        base.Show();
    }

    public override void SetShown(object data)
    {
        stageKind = FightResults.ReadKind(data, stageKind);
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    // No close sound: the defeat has its own.
    protected override void OnBeforeHide()
    {
    }

    protected override void OnAfterHide()
    {
        FrameworkHooks.PlaySound(HiddenSound);
    }

    protected override void OnAfterShow()
    {
        FrameworkHooks.PlaySound(ShownSound);
    }

    public virtual void PlayDefeatSound()
    {
        FrameworkHooks.PlaySound(DefeatSound);
    }

    public void Refresh()
    {
        if (stageKind == FightResults.ActKind)
        {
            WindowText.SetText(stageNameLabel, m_Fought.Name(stageKind));
            DungeonPrototype stage = m_Fought.ActConfig;
            int tier = m_Campaign != null ? m_Campaign.selectedGrade : 0;
            string name = FightTexts.TierName(tier);
            if (name != null && tierLabel != null)
                tierLabel.text = name;
            int tiers = stage != null ? CampaignRecordTraits.StarMaximum(stage) : starFrames.Length;
            for (int i = 0; i < starFrames.Length; i++)
            {
                if (i >= tiers)
                {
                    GameUtil.SetActive(starFrames[i], false);
                    SetStar(i, false);
                }
                if (i >= tier)
                    SetStar(i, false);
            }
        }
        else if (stageKind == FightResults.EliteKind || stageKind == FightResults.SpecialKind)
        {
            WindowText.SetText(stageNameLabel, m_Fought.Name(stageKind));
            GameUtil.SetActive(tierLabel != null ? tierLabel.gameObject : null, false);
            foreach (GameObject star in stars)
                GameUtil.SetActive(star, false);
            foreach (GameObject frame in starFrames)
                GameUtil.SetActive(frame, false);
        }
        WindowText.SetText(attributeLabel, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FightValue));
    }

    private void SetStar(int index, bool shown)
    {
        if (index < stars.Length)
            GameUtil.SetActive(stars[index], shown);
    }

    // After an act stage the offer window may open in its place: this
    // window closes under it, and the offer's close leads back to the act.
    public void OnReturn(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (stageKind == FightResults.ActKind)
        {
            LimitLevelsVipRewardManager offers = ManagerRegistry.Instance.GetManager<LimitLevelsVipRewardManager>();
            if (offers != null && offers.TryRandomPopup())
            {
                UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
                return;
            }
        }
        FightResults.GoBack(stageKind);
    }

    // The fourth shortcut needs a player above level 17.
    public void OnShortcut(ButtonScript sender, object value, object arg1, object arg2)
    {
        int index;
        if (!WindowText.TryInt(arg1, out index) || index < 0 || index >= ShortcutWindows.Length)
            return;
        if (index == 3 && !LevelGate.Instance.CheckLevel18())
            return;
        FightWindowHooks.GoTo(FightResults.CityScene, (int)ShortcutWindows[index], new object[0]);
    }
}
