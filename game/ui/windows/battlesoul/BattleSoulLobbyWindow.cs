using System.Collections.Generic;
using NexilEngine;

// The battle soul event before it opens (type 121): its title, the event
// level, the countdown to the opening and the join, which stays disabled
// until the opening has come. The event manager opens it when the server
// reports the event's schedule.
public class BattleSoulLobbyWindow : BattleSoulEventWindow
{
    public const EnumUIType WindowType = EnumUIType.Window121;
    public const EnumUIType HubWindow = EnumUIType.Window44;
    public const int ShowSound = 31;
    public const int HideSound = 17;
    public const int NoTimer = -1;

    public GameObject rankingButton;
    public GameObject shortcutButton;
    public UIButtonTint joinButton;
    public UITextWidget titleLabel;
    public UITextWidget levelLabel;
    public UITextWidget countdownLabel;
    public UITextWidget fightValueLabel;
    public UITextWidget coinsLabel;
    public UITextWidget premiumLabel;
    public ChallengeEventManager manager;
    public FeatureManager489 rankList;
    private string m_Countdown;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        manager = ManagerRegistry.Instance.GetManager<ChallengeEventManager>();
        rankList = ManagerRegistry.Instance.GetManager<FeatureManager489>();
        NotificationCenter.Instance.AddObserver(FeatureManager489.Ranking4Request, OnRankingAnswer);
        ButtonEvent.OnClick(rankingButton, OnRanking);
        ButtonEvent.OnClick(shortcutButton, OnShortcut);
        if (joinButton != null)
        {
            ButtonEvent.OnClick(joinButton.gameObject, OnJoin);
            joinButton.isEnabled = false;
        }
        if (manager != null)
        {
            WindowText.SetText(titleLabel, manager.schedule != null ? manager.schedule.text : string.Empty);
            WindowText.SetText(levelLabel, WindowText.Number(manager.infoValue));
        }
        WindowText.SetText(fightValueLabel, WindowText.Attribute(PlayerAttributeStore.FightValue));
        WindowText.SetText(coinsLabel, WindowText.Attribute(PlayerAttributeStore.Coins));
        WindowText.SetText(premiumLabel, WindowText.Attribute(PlayerAttributeStore.Premium));
        WindowSound.Play(ShowSound);
        base.Show();
        CheckOpening();
    }

    // A window destroyed without being hidden leaves no observer behind.
    protected override void OnDestroy()
    {
        NotificationCenter.Instance.RemoveObserver(FeatureManager489.Ranking4Request, OnRankingAnswer);
        base.OnDestroy();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(FeatureManager489.Ranking4Request, OnRankingAnswer);
        WindowSound.Play(HideSound);
        base.Hide();
    }

    public override void OnUpdate(float deltaTime)
    {
        CheckOpening();
    }

    // Once the opening has come the join stays enabled: the countdown is done.
    public void CheckOpening()
    {
        if (manager == null || manager.timerId == NoTimer)
            return;
        long opening = manager.schedule != null ? manager.schedule.time : 0L;
        if (opening <= TimeHelper.Instance.ServerTimeMs)
        {
            if (joinButton != null)
                joinButton.isEnabled = true;
            manager.timerId = NoTimer;
            return;
        }
        if (joinButton != null)
            joinButton.isEnabled = false;
        string remaining = CountDownManager.Instance.GetRemainingText(manager.timerId);
        if (remaining != m_Countdown)
        {
            m_Countdown = remaining;
            WindowText.SetText(countdownLabel, remaining);
        }
    }

    public void OnJoin(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (manager != null)
            manager.RequestInfo(true);
    }

    // The event's ranking: the rank list's fourth list, whose answer opens
    // the ranking window on it.
    public void OnRanking(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (rankList != null)
            rankList.RequestRanking4();
    }

    public void OnRankingAnswer(Notification answer)
    {
        if (rankList != null)
            rankList.ApplyRanking4(answer != null ? answer.Data as Dictionary<string, object> : null);
    }

    public void OnShortcut(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, HubWindow, new object[0]);
    }
}
