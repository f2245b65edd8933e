using NexilEngine;

// The hall of the player's legion (type 79): its name, notice, level,
// members and funds, the levels of its buildings and the player's own
// contribution, and the ways to the legion list, the notice editor, the
// donations, the shop and the visit building. Everything shown is the
// legion manager's; the hall asks for the legion afresh when it opens.
public class LegionMainWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.MainWindow;
    public const int UnavailableText = 30122;
    // The captions of the legion's figures, on its own windows and its
    // buildings'.
    public const int FundsCaptionText = 236001;
    public const int ContributionCaptionText = 236002;
    public const int VisitsCaptionText = 236003;

    public GameObject listButton;
    public GameObject editNoticeButton;
    public GameObject donateButton;
    public UIButtonTint unavailableButton;
    public GameObject shopButton;
    public GameObject visitButton;
    public GameObject navBarAnchor;
    public UITextWidget noticeLabel;
    public UITextWidget legionLevelLabel;
    public UITextWidget shopLevelLabel;
    public UITextWidget visitLevelLabel;
    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public UITextWidget membersLabel;
    public UITextWidget contributionLabel;
    public UITextWidget fundsLabel;
    public GameObject visitedMark;
    public GameObject platformHidden1;
    public GameObject platformHidden2;
    public GameObject platformHidden3;
    public LegionManager legionManager;
    public LegionNavBar navBar;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        if (legionManager != null)
            legionManager.RequestMembers(EnumLegionMemberTab.Refresh);
        bool member = LegionWindows.Post(legionManager) == LegionInfoItemData.MemberPost;
        navBar = LegionWindows.AddNavBar(navBarAnchor != null ? navBarAnchor.transform : null, member ? 0 : 1);
        ButtonEvent.OnClick(listButton, OnListClicked);
        ButtonEvent.OnClick(editNoticeButton, OnEditNoticeClicked);
        ButtonEvent.OnClick(donateButton, OnDonateClicked);
        ButtonEvent.OnClick(unavailableButton != null ? unavailableButton.gameObject : null, OnUnavailableClicked);
        ButtonEvent.OnClick(shopButton, OnShopClicked);
        ButtonEvent.OnClick(visitButton, OnVisitClicked);
        if (member)
            GameUtil.SetActive(editNoticeButton, false);
        LegionMemberItemData own = legionManager != null ? legionManager.selfMember : null;
        if (own == null || !own.flag)
            GameUtil.SetActive(visitedMark, false);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        DrawInfo();
    }

    // The text editor calls this on the open hall after it stored a notice.
    public void DrawInfo()
    {
        if (ServerConfig.Instance.IsPlatformFive())
        {
            GameUtil.SetActive(platformHidden2, false);
            GameUtil.SetActive(platformHidden1, false);
            GameUtil.SetActive(platformHidden3, false);
            if (unavailableButton != null)
                unavailableButton.isEnabled = false;
        }
        LegionInfoItemData info = legionManager != null ? legionManager.legionInfo : null;
        WindowText.SetText(noticeLabel, info != null ? info.infoText3 : string.Empty);
        WindowText.SetText(legionLevelLabel, LevelText(legionManager != null && legionManager.facility != null
                                                           ? legionManager.facility.config : null));
        WindowText.SetText(shopLevelLabel, LevelText(legionManager != null && legionManager.shopInfo != null
                                                         ? legionManager.shopInfo.config : null));
        WindowText.SetText(visitLevelLabel, LevelText(legionManager != null && legionManager.progressFacility != null
                                                          ? legionManager.progressFacility.config : null));
        WindowText.SetText(nameLabel, info != null ? info.infoText1 : string.Empty);
        WindowText.SetText(levelLabel, info != null ? WindowText.Number(info.level) : string.Empty);
        WindowText.SetText(membersLabel, info != null ? LegionWindows.Count(info.infoValue1, info.infoValue2) : string.Empty);
        LegionMemberItemData own = legionManager != null ? legionManager.selfMember : null;
        WindowText.SetText(contributionLabel, WindowText.Number(own != null ? (long)own.memberValue1 : 0L));
        WindowText.SetText(fundsLabel, info != null ? WindowText.Number(info.infoAmount1) : string.Empty);
    }

    private static string LevelText(BasePrototype record)
    {
        return WindowText.Number(LegionWindows.LevelOf(record));
    }

    // The manager's answer opens the list.
    public void OnListClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (legionManager != null)
            legionManager.RequestLegionList(EnumLegionListMode.Browse, WindowText.Number(legionManager.nextPage),
                                            legionManager.searchText, false);
    }

    public void OnEditNoticeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, LegionWindows.TextEditWindow, new object[] { EnumLegionTextEditMode.Notice });
    }

    public void OnDonateClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, LegionWindows.DonateWindow, null);
    }

    public void OnUnavailableClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Tip(UnavailableText);
    }

    public void OnShopClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, LegionWindows.ShopWindow, null);
    }

    public void OnVisitClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, LegionWindows.VisitWindow, null);
    }
}
