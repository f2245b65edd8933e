using System.Collections.Generic;
using NexilEngine;

// A contact's information (type 99): three numbers, and the challenge of
// the contact's line-up, which, once the server sends the line-up, takes the
// game to the visit's battle scene. Opened with [the ContactData].
public class ContactInfoWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window99;
    public const int NotAllowedText = 30091;
    // Below this level-like value a contact's line-up may be challenged.
    public const int ChallengeBelow = 5;
    public const int VisitViewMode = 7;
    public const int VisitScene = 8;
    // The hints beside the three numbers.
    public const int StrengthHintText = 1001201;
    public const int FightsHintText = 1001202;
    public const int OwnStrengthHintText = 1001203;

    public GameObject closeButton;
    public GameObject closeButton2;
    public GameObject lineupButton;
    public UITextWidget extraLabel;
    public UITextWidget levelLabel;
    public UITextWidget ownValueLabel;
    public FeatureManager373 contactManager;
    public RankingManager rankingManager;
    public FeatureManager519 visitedManager;
    public ContactData contact;
    // The line-up asked for and not answered yet.
    public bool lineupAsked;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        contactManager = ManagerRegistry.Instance.GetManager<FeatureManager373>();
        rankingManager = ManagerRegistry.Instance.GetManager<RankingManager>();
        visitedManager = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        ButtonEvent.OnClick(closeButton, OnCloseClick);
        ButtonEvent.OnClick(closeButton2, OnCloseClick);
        ButtonEvent.OnClick(lineupButton, OnLineupClick);
        // The contact's line-up comes as the arena's rival's does: its answer
        // starts the visit's battle. (The challenge request reports a fight
        // played, and is the arena's.)
        m_Observers.Add(RankingTraffic.RankingOfRequest, OnChallengeAnswer);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        lineupAsked = false;
        base.Hide();
    }

    public override void SetShown(object data)
    {
        contact = OpenData.Get(data, 0) as ContactData;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        if (contact == null)
            return;
        WindowText.SetText(extraLabel, WindowText.Number(contact.extra));
        WindowText.SetText(levelLabel, WindowText.Number(contact.level));
        if (contactManager != null)
            WindowText.SetText(ownValueLabel, WindowText.Number(contactManager.GetOwnValue()));
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnLineupClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (contact == null)
            return;
        if (contact.level >= ChallengeBelow)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NotAllowedText));
            return;
        }
        if (rankingManager == null)
            return;
        lineupAsked = true;
        rankingManager.RequestRankingOf(contact.playerKey);
    }

    // The line-up goes to the viewed line-up; the visit remembers whom it is.
    public void OnChallengeAnswer(Notification answer)
    {
        // The arena's challenge is answered alike: only this window's own
        // question leads to the visit, once.
        if (contact == null || rankingManager == null || !lineupAsked)
            return;
        lineupAsked = false;
        rankingManager.ReadOpponent(answer.Data as Dictionary<string, object> ?? new Dictionary<string, object>());
        rankingManager.SetCurrentKey(contact.playerKey);
        if (contactManager != null)
            contactManager.visitedKey = contact.playerKey;
        if (visitedManager != null)
            visitedManager.NameText = contact.name;
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes != null)
            heroes.entryMode = VisitViewMode;
        GameHost.Current.ChangeScene(VisitScene);
    }
}
