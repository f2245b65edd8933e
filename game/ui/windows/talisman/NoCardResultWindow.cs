using NexilEngine;

// The result of a lost snatch fight (type 76): the fight's gains, four
// shortcuts to the town's windows that make a team stronger, a replay of the
// fight, the next fight and the way back to the fight's source.
public class NoCardResultWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window76;
    public const EnumUIType ReplayWindow = EnumUIType.Window179;
    public const int ExperienceCaptionText = 30476;
    public const int IdleEffect = 10945;
    public const int ShownSound = 103192;
    public const int HiddenSound = 103185;
    // The shortcuts' windows; the last needs level 18.
    public static readonly EnumUIType[] ShortcutWindows =
        { EnumUIType.Window11, EnumUIType.Window9, EnumUIType.Window30, EnumUIType.Window52 };
    public const int GatedShortcut = 3;
    public const int GatedLevel = 18;

    public UITextWidget nameLabel;
    public UITextWidget gainTitleLabel;
    public GameObject[] shortcutButtons = new GameObject[4];
    public GameObject backButton;
    public GameObject replayButton;
    public GameObject nextButton;
    public UITextWidget coinsLabel;
    public UITextWidget experienceLabel;
    public int source;
    public int idleEffect = -1;

    private FeatureManager503 m_Snatch;
    private RankingManager m_Results;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Snatch = ManagerRegistry.Instance.GetManager<FeatureManager503>();
        m_Results = ManagerRegistry.Instance.GetManager<RankingManager>();
        for (int i = 0; i < shortcutButtons.Length; i++)
            if (shortcutButtons[i] != null)
                UIManager.Instance.AddButtonEvent(shortcutButtons[i], ButtonEvent.Click, OnShortcutClick, i, null);
        ButtonEvent.OnClick(backButton, OnBackClick);
        ButtonEvent.OnClick(replayButton, OnReplayClick);
        ButtonEvent.OnClick(nextButton, OnNextClick);
        idleEffect = EffectManager.Instance.PlayEffect(IdleEffect, null);
        base.Show();
    }

    public override void SetHidden()
    {
        EffectManager.Instance.StopEffect(idleEffect);
        base.SetHidden();
    }

    public override void SetShown(object data)
    {
        source = SnatchFights.ReadSource(data);
        base.SetShown(data);
    }

    protected override void OnBeforeHide()
    {
    }

    protected override void OnAfterShow()
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(ShownSound);
    }

    protected override void OnAfterHide()
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(HiddenSound);
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    // The talisman fight's experience is not scaled by the fight factor.
    public void Refresh()
    {
        WindowText.SetText(nameLabel, SnatchFights.AttributeText(PlayerAttributeStore.PlayerName));
        if (source == SnatchFights.SnatchSource)
        {
            SnatchFights.ShowEntry(m_Snatch, gainTitleLabel);
            SnatchFights.ShowGains(m_Snatch != null ? m_Snatch.contestGoods : null, coinsLabel, experienceLabel, true);
        }
        else if (source == SnatchFights.TalismanSource)
        {
            SnatchFights.ShowRankedTitle(m_Results, gainTitleLabel);
            SnatchFights.ShowGains(m_Results != null ? m_Results.rewardGoods : null, coinsLabel, experienceLabel, false);
        }
    }

    public void OnShortcutClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        int index;
        if (!WindowText.TryInt(arg1, out index) || index < 0 || index >= ShortcutWindows.Length)
            return;
        if (index == GatedShortcut && !LevelGate.Require(GatedLevel))
            return;
        SnatchFights.OpenInTown(ShortcutWindows[index], new object[0]);
    }

    // The replay window asks for the opponent's line-up by the opponent's
    // key: [key, name, the fight's number].
    public void OnReplayClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        string first = string.Empty, second = string.Empty;
        int number = 0;
        if (source == SnatchFights.SnatchSource && m_Snatch != null)
        {
            first = m_Snatch.selectedOpponentKey;
            second = m_Snatch.selectionText;
            number = m_Snatch.selectionValue;
        }
        else if (source == SnatchFights.TalismanSource && m_Results != null)
        {
            first = m_Results.currentKey;
            m_Results.TryGetCurrentValue(out number);
            m_Results.TryGetCurrentName(out second);
        }
        SnatchFights.OpenInTown(ReplayWindow, new object[] { first ?? string.Empty, second ?? string.Empty, number });
    }

    public void OnNextClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        SnatchFights.NextFight(m_Snatch, source, false, false, PieceId());
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnBackClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
        if (source == SnatchFights.SnatchSource || source == SnatchFights.TalismanSource)
            SnatchFights.ReturnTo(source, PieceId(), false);
    }

    private int PieceId()
    {
        return m_Snatch != null ? m_Snatch.selectedFragmentId : 0;
    }
}
