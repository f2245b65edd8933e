using NexilEngine;

// One legion of the legion list: its name, level, leader, figure A,
// members, declaration and place, the way to its detail and, for a player
// looking for a legion, the application or its withdrawal.
public class LegionListCell : MonoBehaviour
{
    public const int WaitApplyText = 30120;

    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public UITextWidget leaderLabel;
    public UITextWidget statALabel;
    public UITextWidget membersLabel;
    public UITextWidget declarationLabel;
    public UITextWidget rankLabel;
    public GameObject detailButton;
    public GameObject applyButton;
    public GameObject cancelButton;
    // Shown for a legion that takes a password to join: the list's figure
    // A is that flag, 0 or 1, which as a bare digit said nothing.
    public GameObject lockMark;
    public LegionManager legionManager;
    public LegionListWindow listWindow;
    public LegionListItemData brief;
    public int rank;

    void Start()
    {
        legionManager = LegionWindows.Manager();
        if (listWindow == null)
            listWindow = UIManager.Instance.GetWindow<LegionListWindow>(LegionWindows.ListWindow);
        ButtonEvent.OnClick(detailButton, OnDetailClicked);
        ButtonEvent.OnClick(applyButton, OnApplyClicked);
        ButtonEvent.OnClick(cancelButton, OnCancelClicked);
    }

    public LegionListItemData GetBrief()
    {
        return brief;
    }

    public void SetData(LegionListItemData shown)
    {
        brief = shown;
        Redraw();
    }

    public void SetRank(int place)
    {
        rank = place;
        WindowText.SetText(rankLabel, WindowText.Number(place));
    }

    public void Redraw()
    {
        if (brief == null)
            return;
        WindowText.SetText(nameLabel, brief.listText2);
        WindowText.SetText(levelLabel, WindowText.Number(brief.level));
        WindowText.SetText(leaderLabel, LegionWindows.LeaderText(brief.listValue4, brief.listText1));
        WindowText.SetText(statALabel, WindowText.Number(brief.listValue2));
        GameUtil.SetActive(lockMark, brief.listValue2 != 0);
        WindowText.SetText(membersLabel, LegionWindows.Count(brief.listValue5, brief.listValue6));
        WindowText.SetText(declarationLabel, brief.listText3);
        int mode = listWindow != null ? listWindow.mode : -1;
        if (mode == (int)EnumLegionListMode.Browse)
        {
            GameUtil.SetActive(applyButton, false);
            GameUtil.SetActive(cancelButton, false);
        }
        else if (mode == (int)EnumLegionListMode.Join)
        {
            GameUtil.SetActive(applyButton, !brief.applied);
            GameUtil.SetActive(cancelButton, brief.applied);
        }
    }

    public void OnDetailClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, LegionWindows.DetailWindow, new object[] { brief });
    }

    public void OnApplyClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (listWindow != null && listWindow.RejoinWait() != 0)
        {
            LegionWindows.Tip(WaitApplyText);
            return;
        }
        if (legionManager != null && brief != null)
            legionManager.RequestJoinAction(brief.legionId, EnumLegionJoinActionType.Apply);
    }

    public void OnCancelClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (legionManager != null && brief != null)
            legionManager.RequestJoinAction(brief.legionId, EnumLegionJoinActionType.CancelApply);
    }
}
