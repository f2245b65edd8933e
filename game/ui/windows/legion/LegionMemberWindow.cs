using System;
using NexilEngine;

// What the player may do with one member of the legion (type 94, opened
// from the member list with the member): leave (the own entry), write to
// the member, ask for friendship, appoint or dismiss a vice leader (the
// leader), hand the leadership over after the password, expel. The part
// holds a layout for the own entry and one for each post viewing another
// member; an action's buttons are listed from every layout that has one.
public class LegionMemberWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.MemberWindow;
    public const int QuitConfirmText = 30186;
    public const int UnavailableText = LegionMainWindow.UnavailableText;
    public const int FriendSentText = LegionDetailWindow.FriendSentText;
    public const int ExpelLeaderText = 1000772;

    public GameObject[] closeButtons = new GameObject[0];
    public GameObject[] quitButtons = new GameObject[0];
    public GameObject[] tipButtons = new GameObject[0];
    public GameObject[] contactButtons = new GameObject[0];
    public UIButtonTint[] friendButtons = new UIButtonTint[0];
    public GameObject[] appointButtons = new GameObject[0];
    public GameObject[] dismissButtons = new GameObject[0];
    public GameObject[] passwordActionButtons = new GameObject[0];
    public GameObject[] kickButtons = new GameObject[0];
    public GameObject[] notFriendMarks = new GameObject[0];
    public GameObject[] friendMarks = new GameObject[0];
    public GameObject selfLayout;
    public GameObject leaderLayout;
    public GameObject viceLayout;
    public GameObject memberLayout;
    public LegionManager legionManager;
    public FriendManager friendManager;
    public LegionMemberItemData member;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        friendManager = ManagerRegistry.Instance.GetManager<FriendManager>();
        Wire(closeButtons, OnCloseClicked);
        Wire(quitButtons, OnQuitClicked);
        Wire(tipButtons, OnUnavailableClicked);
        Wire(contactButtons, OnContactClicked);
        foreach (UIButtonTint friend in friendButtons)
            ButtonEvent.OnClick(friend != null ? friend.gameObject : null, OnFriendClicked);
        Wire(appointButtons, OnAppointClicked);
        Wire(dismissButtons, OnDismissClicked);
        Wire(passwordActionButtons, OnPasswordActionClicked);
        Wire(kickButtons, OnKickClicked);
        base.Show();
    }

    private static void Wire(GameObject[] buttons, ButtonHandler handler)
    {
        foreach (GameObject button in buttons)
            ButtonEvent.OnClick(button, handler);
    }

    // One member names the entry; more keep the last one.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args == null || args.Length == 0)
            return;
        if (args.Length == 1)
            member = args[0] as LegionMemberItemData;
        DrawLayout();
        base.SetShown(data);
    }

    public bool IsFriend()
    {
        return member != null && friendManager != null &&
               FriendManager.FindById(member.accountId, friendManager.friends) != null;
    }

    private LegionInfoItemData Info()
    {
        return legionManager != null ? legionManager.legionInfo : null;
    }

    public void DrawLayout()
    {
        if (member == null)
            return;
        LegionInfoItemData info = Info();
        switch (info != null ? info.post : 0)
        {
            case LegionInfoItemData.MemberPost:
                GameUtil.SetActive(member.isSelf ? selfLayout : memberLayout, true);
                break;
            case LegionInfoItemData.LeaderPost:
                GameUtil.SetActive(leaderLayout, true);
                bool deputy = info.deputyIds.Contains(member.accountId);
                foreach (GameObject appoint in appointButtons)
                    GameUtil.SetActive(appoint, !deputy);
                foreach (GameObject dismiss in dismissButtons)
                    GameUtil.SetActive(dismiss, deputy);
                break;
            case LegionInfoItemData.DeputyPost:
                GameUtil.SetActive(member.isSelf ? selfLayout : viceLayout, true);
                break;
        }
        if (IsFriend())
        {
            for (int i = 0; i < friendMarks.Length; i++)
            {
                GameUtil.SetActive(friendMarks[i], true);
                if (i < notFriendMarks.Length)
                    GameUtil.SetActive(notFriendMarks[i], false);
                if (i < friendButtons.Length && friendButtons[i] != null)
                    friendButtons[i].isEnabled = false;
            }
        }
        if (ServerConfig.Instance.IsPlatformFive())
            foreach (GameObject tip in tipButtons)
                GameUtil.SetActive(tip, false);
    }

    private void CloseSelf()
    {
        LegionWindows.Close(WindowType);
    }

    private string MemberId()
    {
        return member != null ? member.accountId : string.Empty;
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        CloseSelf();
    }

    public void OnQuitClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.ShowConfirmBox(WindowText.Text(QuitConfirmText), OnQuitConfirmed, null);
    }

    public void OnQuitConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionInfoItemData info = Info();
        if (legionManager != null && info != null)
            legionManager.RequestJoinAction(info.legionId, EnumLegionJoinActionType.Leave);
        CloseSelf();
    }

    public void OnUnavailableClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Tip(UnavailableText);
    }

    public void OnContactClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        CloseSelf();
        UIManager.Instance.OpenWindow(true, LegionWindows.ContactWindow,
                                      new object[] { LegionWindows.ContactPlayerMode, member != null ? member.playerName : "" });
    }

    public void OnFriendClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (friendManager != null)
            friendManager.SendFriendRequest(MemberId(), string.Empty);
        LegionWindows.Tip(FriendSentText);
        CloseSelf();
    }

    public void OnAppointClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        SendAppoint();
    }

    public void OnDismissClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        SendAppoint();
    }

    // One action appoints a member and dismisses a vice leader: the server
    // knows which it is.
    private void SendAppoint()
    {
        if (legionManager != null)
            legionManager.RequestMemberAction(EnumLegionMemberActionType.Appoint, MemberId(), string.Empty);
        CloseSelf();
    }

    public void OnPasswordActionClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, LegionWindows.ActionPasswordWindow, new object[] { MemberId() });
        CloseSelf();
    }

    public void OnKickClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionInfoItemData info = Info();
        if (info != null && string.Equals(info.leaderId, MemberId(), StringComparison.Ordinal))
        {
            LegionWindows.Tip(ExpelLeaderText);
            return;
        }
        if (legionManager != null)
            legionManager.RequestMemberAction(EnumLegionMemberActionType.Expel, MemberId(), string.Empty);
        CloseSelf();
    }
}
