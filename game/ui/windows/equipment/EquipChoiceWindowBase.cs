using System.Collections.Generic;
using NexilEngine;

// What the two forms of the equipment choice window (type 31) share: the
// hero and slot being filled and the window that opened it, the request that
// puts a piece on, its answer, and back. Opened by type, then Open(source,
// hero, slot kind); from the squad (source 9) both back and a piece put on
// return to it, from anywhere else back does nothing.
public abstract class EquipChoiceWindowBase : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window31;
    public const string CellPath = "UI/Cells/EquipChoiceCell";
    public const string RequestLogText = "Equip request for piece: ";
    public const string AnswerLogText = "Equip answer";
    // The words shown where no piece fits the slot.
    public const int NothingToEquipText = 30416;

    public HeroManager heroManager;
    public EquipManager equipManager;
    public GameObject backButton;
    // Shown while no piece fits the slot: the list alone would be blank.
    public GameObject emptyHint;
    public GameObject cellPrefab;
    public int source = -1;
    public long heroId;
    public int slotKind;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        equipManager = ManagerRegistry.Instance.GetManager<EquipManager>();
        if (cellPrefab == null)
            cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        PrepareList();
        EquipViews.AddClick(backButton, OnBackClicked, null);
        m_Observers.Add(EquipWindowKeys.EquipRequest, OnEquipAnswered);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    protected virtual void PrepareList()
    {
    }

    public void Open(int from, long hero, int slot)
    {
        source = from;
        heroId = hero;
        slotKind = slot;
        Fill();
    }

    protected abstract void Fill();

    // The pieces of the slot kind but the one the hero wears there; the
    // empty hint shows when there are none.
    protected List<EquipItemData> Candidates()
    {
        List<EquipItemData> found = equipManager != null ? equipManager.GetEquipCandidates(heroId, slotKind)
                                                         : new List<EquipItemData>();
        GameUtil.SetActive(emptyHint, found.Count == 0);
        return found;
    }

    public void RequestEquip(long equipId)
    {
        LogUtil.Log(RequestLogText + WindowText.Number(equipId));
        Notification request = EquipViews.Request(EquipWindowKeys.EquipRequest, this);
        request.SetParam(EquipWindowKeys.HeroIdKey, heroId);
        request.SetParam(EquipWindowKeys.EquipIdKey, equipId);
        request.SendWithRetry(true, true, null);
    }

    public void OnEquipAnswered(Notification answer)
    {
        LogUtil.Log(AnswerLogText);
        if (equipManager != null)
            equipManager.ApplyTakeOffResponse(EquipViews.AnswerData(answer));
        if (source == EquipWindowRoutes.Squad)
            EquipWindowRoutes.OpenSquad();
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (source == EquipWindowRoutes.Squad)
            EquipWindowRoutes.OpenSquad();
    }
}
