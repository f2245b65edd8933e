using NexilEngine;

// What the two forms of the treasure selection window (type 42) share: the
// treasures that may go into one treasure slot of one hero, and putting on
// the one the player picks. Opened by type, then Init(return type, hero,
// slot); from the squad (return type 9) both close and a put-on go back to
// it. The rows reach the open form by this class.
public abstract class TreasureSelectWindowBase : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window42;
    public const string CellPath = TreasureSelectCellUI.PrefabPath;
    public const string EquipLogText = "Treasure put on: ";
    public const string EquippedLogText = "Treasure put-on answer";

    public GameObject closeButton;
    public GameObject cellPrefab;
    public BagManager bagManager;
    public long heroId;
    public int slot;
    public int returnType = -1;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        if (cellPrefab == null)
            cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        PrepareList();
        EquipViews.AddClick(closeButton, OnCloseClicked, null);
        m_Observers.Add(TreasureWindowKeys.EquipRequest, OnEquipped);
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

    protected abstract void Fill();

    public void Init(int back, long hero, int treasureSlot)
    {
        returnType = back;
        heroId = hero;
        slot = treasureSlot;
        Fill();
    }

    protected System.Collections.Generic.List<TreasureItemData> Candidates()
    {
        return bagManager != null ? bagManager.GetEquipCandidates(heroId, slot)
                                  : new System.Collections.Generic.List<TreasureItemData>();
    }

    public void Equip(long treasureId)
    {
        LogUtil.Log(EquipLogText + WindowText.Number(treasureId));
        Notification request = TreasureViews.Request(TreasureWindowKeys.EquipRequest, this);
        request.SetParam(TreasureWindowKeys.HeroIdKey, heroId);
        request.SetParam(TreasureWindowKeys.TreasureIdKey, treasureId);
        request.SendWithRetry(true, true, null);
    }

    public void OnEquipped(Notification answer)
    {
        LogUtil.Log(EquippedLogText);
        if (bagManager != null)
            bagManager.ApplyTreasureEquipResponse(TreasureViews.AnswerData(answer));
        if (returnType == (int)TreasureViews.SquadWindow)
            EquipWindowRoutes.OpenSquad();
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (returnType == (int)TreasureViews.SquadWindow)
            EquipWindowRoutes.OpenSquad();
    }
}
