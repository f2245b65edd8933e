using System.Collections.Generic;
using NexilEngine;

// What the two windows that show one piece of equipment share: the info
// window (type 32, a piece of no set) and the detail window (type 33, with
// its set). Both show the piece's head, stars, level and its cap, attributes
// and per-level gains, and offer, by the window they came from, to replace or
// take off the piece, to strengthen or refine it, and to go back. Opened by
// type (with [list mode] from the equipment bag's shard list or the sale
// window), then Open(piece, source).
public abstract class EquipPieceWindowBase : BaseWindow
{
    public const int GradeTooLowText = 30042;
    public const int LowestRefineGrade = 4;
    // The stars are one unit apart.
    public const float StarGap = 1f;
    public const string TakeOffAnswerLogText = "Equipment taken off";

    public EquipItemData equip;
    public EquipManager equipManager;
    public GameObject backButton;
    public Component wornActionsGroup;
    public GameObject replaceButton;
    public GameObject takeOffButton;
    public GameObject strengthenButton;
    public GameObject refineButton;
    public Component listActionsGroup;
    public GameObject strengthenButton2;
    public UISpriteWidget frameSprite;
    public UISpriteWidget iconSprite;
    public UITextWidget nameLabel;
    public UITextWidget numberLabel;
    public UITextWidget descriptionLabel;
    public UISpriteWidget[] stars = new UISpriteWidget[0];
    public UITextWidget levelLabel;
    public UITextWidget levelCapLabel;
    public GameObject[] attributeRows = new GameObject[0];
    public UITextWidget[] attributeNames = new UITextWidget[0];
    public UITextWidget[] attributeValues = new UITextWidget[0];
    public GameObject[] specialRows = new GameObject[0];
    public UITextWidget[] specialNames = new UITextWidget[0];
    public UITextWidget[] specialValues = new UITextWidget[0];
    public int source = -1;
    public Vector3 starRowHome;
    public EnumEquipListMode listMode = EnumEquipListMode.Pieces;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override void Show()
    {
        equipManager = ManagerRegistry.Instance.GetManager<EquipManager>();
        starRowHome = EquipViews.StarRowHome(stars);
        EquipViews.AddClick(backButton, OnBackClicked, null);
        EquipViews.AddClick(replaceButton, OnReplaceClicked, null);
        EquipViews.AddClick(takeOffButton, OnTakeOffClicked, null);
        EquipViews.AddClick(strengthenButton, OnStrengthenClicked, null);
        EquipViews.AddClick(refineButton, OnRefineClicked, null);
        EquipViews.AddClick(strengthenButton2, OnStrengthenClicked, null);
        m_Observers.Add(EquipWindowKeys.TakeOffRequest, OnTakeOffAnswered);
        base.Show();
    }

    public override void SetShown(object data)
    {
        EnumEquipListMode mode;
        if (OpenData.TryEnum(data, 0, out mode))
            listMode = mode;
        base.SetShown(data);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // The source is the window type the player came from (-1: none).
    public void Open(EquipItemData piece, int from)
    {
        equip = piece;
        source = from;
        BeforeFill();
        ShowButtonGroups();
        if (equip != null && equip.prototype != null)
            Fill();
        AfterFill();
    }

    protected virtual void BeforeFill()
    {
    }

    protected abstract void Fill();

    protected abstract void AfterFill();

    // Whether the sale window's worn-piece buttons hide (the list's stay).
    protected abstract bool HidesOnlyWornActionsFromSale();

    private void ShowButtonGroups()
    {
        switch (source)
        {
            case EquipWindowRoutes.Squad:
                EquipViews.Show(listActionsGroup, false);
                break;
            case EquipWindowRoutes.EquipmentBag:
            case EquipWindowRoutes.Sale:
                EquipViews.Show(wornActionsGroup, false);
                if (listMode == EnumEquipListMode.ShardStacks &&
                    (source == EquipWindowRoutes.EquipmentBag || !HidesOnlyWornActionsFromSale()))
                    EquipViews.Show(listActionsGroup, false);
                break;
            case EquipWindowRoutes.Arena:
            case EquipWindowRoutes.LineupView:
                EquipViews.Show(wornActionsGroup, false);
                EquipViews.Show(listActionsGroup, false);
                break;
        }
    }

    // The head, the stars centred, the level and the cap (twice the level).
    protected void FillHead(int capLevel)
    {
        EquipPrototype record = equip.prototype;
        EquipViews.FillHead(record, frameSprite, iconSprite, nameLabel, numberLabel, descriptionLabel);
        EquipViews.ShowStars(stars, record.Grade, starRowHome, StarGap);
        if (levelLabel != null)
            levelLabel.text = WindowText.Number(equip.level);
        if (levelCapLabel != null)
            levelCapLabel.text = WindowText.Number(2 * capLevel);
    }

    // ---- The buttons.

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        switch (source)
        {
            case -1:
            case EquipWindowRoutes.Arena:
                UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
                break;
            case EquipWindowRoutes.Squad:
                EquipWindowRoutes.OpenSquad();
                break;
            case EquipWindowRoutes.EquipmentBag:
                EquipWindowRoutes.OpenBag(new object[] { listMode });
                break;
            case EquipWindowRoutes.Sale:
                EnumBatchSelectType mode;
                if (SaleModeBack(out mode))
                    EquipWindowRoutes.OpenSale(mode);
                break;
            case EquipWindowRoutes.LineupView:
                EquipWindowRoutes.OpenLineupView();
                break;
        }
    }

    // The sale window's list to go back to; false: stay.
    protected abstract bool SaleModeBack(out EnumBatchSelectType mode);

    public void OnReplaceClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (equip == null || equip.prototype == null)
            return;
        UIManager.Instance.OpenWindow(true, EquipChoiceWindowBase.WindowType, new object[0]);
        EquipChoiceWindowBase choice =
            UIManager.Instance.GetWindow<EquipChoiceWindowBase>(EquipChoiceWindowBase.WindowType);
        if (choice != null)
            choice.Open(EquipWindowRoutes.Squad, equip.ownerHeroId, EquipRecordTraits.SlotId(equip.prototype));
    }

    public void OnTakeOffClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (equip == null)
            return;
        Notification request = EquipViews.Request(EquipWindowKeys.TakeOffRequest, this);
        request.SetParam(EquipWindowKeys.EquipIdKey, equip.id);
        request.SendWithRetry(true, true, null);
    }

    public void OnTakeOffAnswered(Notification answer)
    {
        LogUtil.Log(TakeOffAnswerLogText);
        if (equipManager != null)
            equipManager.ApplyTakeOffResponse(EquipViews.AnswerData(answer));
        if (source == EquipWindowRoutes.Squad)
            EquipWindowRoutes.OpenSquad();
    }

    public void OnStrengthenClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (equip != null)
            OpenStrengthen(equip, source);
    }

    public static void OpenStrengthen(EquipItemData piece, int from)
    {
        UIManager.Instance.OpenWindow(true, EquipStrengthenWindow.WindowType, new object[0]);
        EquipStrengthenWindow strengthen =
            UIManager.Instance.GetWindow<EquipStrengthenWindow>(EquipStrengthenWindow.WindowType);
        if (strengthen != null)
            strengthen.Open(piece, from);
    }

    public void OnRefineClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (equip == null || equip.prototype == null)
            return;
        if (ChecksRefineGrade() && equip.prototype.Grade < LowestRefineGrade)
        {
            UIManager.Instance.ShowTip(WindowText.Text(GradeTooLowText));
            return;
        }
        OpenRefine(equip, source);
    }

    protected abstract bool ChecksRefineGrade();

    public static void OpenRefine(EquipItemData piece, int from)
    {
        UIManager.Instance.OpenWindow(true, EquipRefineWindow.WindowType, new object[0]);
        EquipRefineWindow refine = UIManager.Instance.GetWindow<EquipRefineWindow>(EquipRefineWindow.WindowType);
        if (refine != null)
            refine.Open(piece, from);
    }
}
