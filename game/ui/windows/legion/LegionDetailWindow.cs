using System;
using NexilEngine;

// One legion of the list (type 89, opened with the list cell's entry): its
// leader's hero portrait, figures A and B and the leader's name, with a
// friendship request to the leader and the contact window addressed to him.
public class LegionDetailWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.DetailWindow;
    public const int OwnFriendText = 30096;
    public const int FriendSentText = 30106;
    public const int OwnContactText = 1000747;

    public GameObject closeButton;
    public GameObject friendButton;
    public GameObject contactButton;
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget leaderLabel;
    public UITextWidget statALabel;
    public UITextWidget statBLabel;
    public FriendManager friendManager;
    public LegionListItemData brief;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        friendManager = ManagerRegistry.Instance.GetManager<FriendManager>();
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        ButtonEvent.OnClick(friendButton, OnFriendClicked);
        ButtonEvent.OnClick(contactButton, OnContactClicked);
        base.Show();
    }

    // Without an entry the last one stays.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args != null && args.Length > 0 && args[0] is LegionListItemData)
            brief = (LegionListItemData)args[0];
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        Redraw();
    }

    // A leader whose hero has no record shows no portrait.
    public void Redraw()
    {
        if (brief == null)
            return;
        WindowText.SetText(statALabel, WindowText.Number(brief.listValue2));
        WindowText.SetText(statBLabel, WindowText.Number(brief.listAmount1));
        HeroPrototype hero = PrototypeManager.Instance.GetPrototype<HeroPrototype>(brief.listValue1);
        GameUtil.SetActive(iconSprite != null ? iconSprite.gameObject : null, hero != null);
        GameUtil.SetActive(frameSprite != null ? frameSprite.gameObject : null, hero != null);
        if (hero != null)
        {
            AtlasHelper.SetSprite(iconSprite, hero.Icon);
            AtlasHelper.SetSprite(frameSprite, hero.SecondIcon);
        }
        else
            LogUtil.LogWarning("A listed legion's leader has no hero record: " + brief.listValue1);
        WindowText.SetText(leaderLabel, LegionWindows.LeaderText(brief.listValue4, brief.listText1));
    }

    private bool IsOwnLegion()
    {
        return brief != null && string.Equals(brief.leaderId, LoginData.Instance.accountId, StringComparison.Ordinal);
    }

    // The tip comes at once; the window is gone before the answer.
    public void OnFriendClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (brief == null)
            return;
        if (IsOwnLegion())
        {
            LegionWindows.Tip(OwnFriendText);
            return;
        }
        LegionWindows.Close(WindowType);
        if (friendManager != null)
            friendManager.SendFriendRequest(brief.leaderId, string.Empty);
        LegionWindows.Tip(FriendSentText);
    }

    public void OnContactClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (brief == null)
            return;
        if (IsOwnLegion())
        {
            LegionWindows.Tip(OwnContactText);
            return;
        }
        UIManager.Instance.OpenWindow(true, LegionWindows.ContactWindow,
                                      new object[] { LegionWindows.ContactPlayerMode, brief.listText1 });
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(WindowType);
    }
}
