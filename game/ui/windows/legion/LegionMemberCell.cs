using System;
using NexilEngine;

// One member of the legion in the member list: name, level, three numbers,
// the post (with the leader's and the vice leaders' marks) and whether the
// member is online; the row opens the member's own window.
public class LegionMemberCell : MonoBehaviour
{
    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public UITextWidget number1Label;
    public UITextWidget number2Label;
    public UITextWidget number3Label;
    public UITextWidget postLabel;
    public UITextWidget stateLabel;
    public GameObject leaderMark;
    public GameObject deputyMark;
    public GameObject onlineMark;
    public GameObject openButton;
    public LegionManager legionManager;
    public LegionMemberItemData member;

    void Start()
    {
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(openButton, OnOpenClicked);
    }

    public void SetData(LegionMemberItemData shown)
    {
        member = shown;
        Redraw();
    }

    public void Redraw()
    {
        if (member == null)
            return;
        LegionManager manager = legionManager ?? LegionWindows.Manager();
        LegionInfoItemData info = manager != null ? manager.legionInfo : null;
        bool leader = info != null && string.Equals(member.accountId, info.leaderId, StringComparison.Ordinal);
        bool deputy = !leader && info != null && info.deputyIds.Contains(member.accountId);
        WindowText.SetText(nameLabel, member.playerName);
        WindowText.SetText(levelLabel, WindowText.Number(member.level));
        WindowText.SetText(number1Label, WindowText.Number(member.attrA));
        WindowText.SetText(number2Label, WindowText.Number(member.amountA));
        WindowText.SetText(number3Label, WindowText.Number(member.memberValue1));
        WindowText.SetText(postLabel, leader ? LegionWindows.LeaderPostText
                                             : deputy ? LegionWindows.DeputyPostText : LegionWindows.MemberPostText);
        GameUtil.SetActive(leaderMark, leader);
        GameUtil.SetActive(deputyMark, deputy);
        bool online = member.amountF == 0;
        GameUtil.SetActive(onlineMark, online);
        WindowText.SetText(stateLabel, online ? LegionWindows.OnlineText : LegionWindows.OfflineText);
    }

    public void OnOpenClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (member != null)
            UIManager.Instance.OpenWindow(false, LegionWindows.MemberWindow, new object[] { member });
    }
}
