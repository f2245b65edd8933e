using System.Collections.Generic;
using NexilEngine;

// The player's legion in two tabs (type 91, opened by the member answer
// with its tab): the members, and the applications officers accept or
// refuse one by one or all at once, in the order the sort window chose. A
// member's row opens the member's window. Every answered legion action
// rebuilds both lists and the bar.
public class LegionMemberListWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.MemberListWindow;
    public const int NoApplicationsText = 30101;
    public const int RejectAllText = 30102;

    public GameObject backButton;
    public GameObject sortButton;
    public GameObject rejectAllButton;
    public UIToggleBox membersToggle;
    public UIToggleBox applicationsToggle;
    public UIWidgetPanel membersPanel;
    public UIDragScrollPanel membersScroll;
    public GameObject membersContent;
    public UIWidgetPanel applicationsPanel;
    public UIDragScrollPanel applicationsScroll;
    public GameObject applicationsContent;
    public GameObject membersObjects;
    public GameObject membersObjects2;
    public GameObject applicationsObjects;
    public GameObject applicationsObjects2;
    public GameObject applicationDot;
    public UITextWidget applicationCountLabel;
    public GameObject navBarAnchor;
    public LegionManager legionManager;
    public GameObject memberCellPrefab;
    public GameObject applyCellPrefab;
    public LegionNavBar navBar;
    public int tab = (int)EnumLegionMemberTab.Members;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args != null && args.Length > 0 && args[0] != null)
        {
            if (args[0] is EnumLegionMemberTab)
                tab = (int)(EnumLegionMemberTab)args[0];
            else
                tab = WindowText.IntOr(args[0], tab);
        }
        base.SetShown(data);
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        memberCellPrefab = ResourceLoader.Instance.Load(LegionWindows.MemberCellPath) as GameObject;
        applyCellPrefab = ResourceLoader.Instance.Load(LegionWindows.ApplyCellPath) as GameObject;
        BuildNavBar();
        ButtonEvent.OnClick(backButton, OnBackClicked);
        ButtonEvent.OnClick(sortButton, OnSortClicked);
        ButtonEvent.OnClick(rejectAllButton, OnRejectAllClicked);
        WireTab(membersToggle, EnumLegionMemberTab.Members);
        WireTab(applicationsToggle, EnumLegionMemberTab.Applicants);
        m_Observers.Add(LegionTraffic.LegionChanged, OnLegionChanged);
        m_Observers.Add(LegionApplySortWindow.SortChanged, OnSortChanged);
        GameUtil.SetActive(membersObjects, false);
        GameUtil.SetActive(membersObjects2, false);
        GameUtil.SetActive(applicationsObjects, false);
        GameUtil.SetActive(applicationsObjects2, false);
        DrawApplicationCount();
        base.Show();
    }

    private void WireTab(UIToggleBox toggle, EnumLegionMemberTab value)
    {
        if (toggle != null)
            UIManager.Instance.AddButtonEvent(toggle.gameObject, ButtonEvent.Click, OnTabClicked, (int)value, null);
    }

    protected override void OnShowFinished()
    {
        SelectTab(tab);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void SelectTab(int selected)
    {
        tab = selected;
        bool members = selected == (int)EnumLegionMemberTab.Members;
        bool applications = selected == (int)EnumLegionMemberTab.Applicants;
        if (!members && !applications)
            return;
        if (membersToggle != null && membersToggle.isChecked != members)
            membersToggle.isChecked = members;
        if (applicationsToggle != null && applicationsToggle.isChecked != applications)
            applicationsToggle.isChecked = applications;
        GameUtil.SetActive(membersObjects, members);
        GameUtil.SetActive(membersObjects2, members);
        GameUtil.SetActive(applicationsObjects, applications);
        GameUtil.SetActive(applicationsObjects2, applications);
        if (members)
            BuildMembers();
        else
            BuildApplications();
    }

    public void OnTabClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is int && (int)arg1 != tab)
            SelectTab((int)arg1);
    }

    public void BuildMembers()
    {
        List<object> entries = new List<object>();
        if (legionManager != null)
            foreach (LegionMemberItemData member in legionManager.GetMembers().Values)
                entries.Add(member);
        LegionWindows.DestroyCells<LegionMemberCell>(membersContent != null ? membersContent.transform : null);
        Build(membersContent, membersPanel, membersScroll, memberCellPrefab, entries);
    }

    public void BuildApplications()
    {
        List<object> entries = new List<object>();
        if (legionManager != null)
            foreach (LegionApplyItemData application in legionManager.GetSortedApplicantList(legionManager.applySortIndex))
                entries.Add(application);
        LegionWindows.DestroyCells<LegionApplyCell>(applicationsContent != null ? applicationsContent.transform : null);
        Build(applicationsContent, applicationsPanel, applicationsScroll, applyCellPrefab, entries);
        DrawApplicationCount();
    }

    private static void Build(GameObject content, UIWidgetPanel panel, UIDragScrollPanel scroll, GameObject prefab,
                              List<object> entries)
    {
        if (content == null || prefab == null)
            return;
        if (scroll != null)
            scroll.SetDragAmount(0f, 0f, false);
        float y = ScreenAdapter.GetEdgeOffset(panel, scroll, prefab);
        foreach (object entry in entries)
        {
            GameObject made = UITools.AddChild(content, prefab);
            LegionMemberCell member = made.GetComponent<LegionMemberCell>();
            if (member != null)
                member.SetData(entry as LegionMemberItemData);
            LegionApplyCell application = made.GetComponent<LegionApplyCell>();
            if (application != null)
                application.SetData(entry as LegionApplyItemData);
            made.transform.localPosition = new Vector3(0f, y, 0f);
            y -= LegionWindows.RowStep;
        }
    }

    public void DrawApplicationCount()
    {
        int count = LegionWindows.Applications(legionManager).Count;
        GameUtil.SetActive(applicationDot, count > 0);
        GameUtil.SetActive(applicationCountLabel != null ? applicationCountLabel.gameObject : null, count > 0);
        if (count > 0)
            WindowText.SetText(applicationCountLabel, WindowText.Number(count));
    }

    public void BuildNavBar()
    {
        navBar = LegionWindows.AddNavBar(navBarAnchor != null ? navBarAnchor.transform : null,
                                         LegionWindows.Post(legionManager) == LegionInfoItemData.MemberPost ? 2 : 3);
    }

    public void OnLegionChanged(Notification changed)
    {
        BuildApplications();
        BuildMembers();
        BuildNavBar();
    }

    public void OnSortChanged(Notification changed)
    {
        BuildApplications();
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, LegionWindows.MainWindow, null);
    }

    public void OnSortClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LegionWindows.Applications(legionManager).Count == 0)
        {
            LegionWindows.Tip(NoApplicationsText);
            return;
        }
        UIManager.Instance.OpenWindow(false, LegionWindows.ApplySortWindow, null);
    }

    public void OnRejectAllClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LegionWindows.Applications(legionManager).Count == 0)
        {
            LegionWindows.Tip(NoApplicationsText);
            return;
        }
        UIManager.Instance.ShowConfirmBox(WindowText.Text(RejectAllText), OnRejectAllConfirmed, null);
    }

    public void OnRejectAllConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (legionManager != null)
            legionManager.RequestMemberAction(EnumLegionMemberActionType.RejectAllApplicants, string.Empty, string.Empty);
    }
}
