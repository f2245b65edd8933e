using System.Collections.Generic;
using NexilEngine;

// The squad's tab strip and the button that opens the formation
// arrangement (once the campaign has opened it).
public class SquadPositionTabs : CarouselPositionTabs
{
    public const int FormationEntry = 10111;
    public const int FormationLockedText = 1000738;

    public GameObject formationButton;
    public SquadWindow squadWindow;
    public FeatureManager517 formationManager;
    public FeatureManager468 stageManager;

    protected override CarouselAccess State
    {
        get { return CarouselAccess.Formation; }
    }

    protected override bool IsSquad
    {
        get { return true; }
    }

    protected override void Start()
    {
        formationManager = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        stageManager = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        EquipViews.AddClick(formationButton, OnFormationClicked, null);
        base.Start();
        squadWindow = UIManager.Instance.GetWindow<SquadWindow>(SquadWindow.WindowType);
    }

    protected override void SetUpPosition(PositionTabCell tab, int index, int kind)
    {
        List<long> roster = formationManager != null ? formationManager.GetRoster() : null;
        long id = roster != null && index < roster.Count ? roster[index] : 0;
        BaseItemData unit = id != 0 ? formationManager.GetUnit(id) : null;
        if (unit != null)
            SetUpUnit(tab, index, kind, unit, true);
        else if (CarouselPositions.IsOpen(index))
            tab.Setup(index, kind, true, CarouselTexts.FreePositionSprite, string.Empty, string.Empty, string.Empty, true);
        else
            tab.Setup(index, kind, false, CarouselTexts.LockedSprite, string.Empty, string.Empty, string.Empty, true);
    }

    public void OnFormationClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (stageManager == null || !stageManager.IsActOrFirstActFinished(FormationEntry))
        {
            UIManager.Instance.ShowTip(WindowText.Text(FormationLockedText));
            return;
        }
        if (squadWindow != null)
            squadWindow.SetPanelShown(false);
        UIManager.Instance.OpenWindow(false, FormationArrangeWindow.WindowType, new object[0]);
    }
}
