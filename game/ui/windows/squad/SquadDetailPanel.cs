using System.Collections.Generic;
using NexilEngine;

// The squad's carousel and detail panel (the first part of the squad
// window): the player's heroes as models, an empty-position marker where a
// hero can still be placed, and the detail of the hero at the selected
// position with its six slots; auto-equip, upgrade-all and the hero's
// details for that hero, and each slot opening the window of its piece (or
// the choice, when it is empty).
public class SquadDetailPanel : CarouselDetailPanel
{
    public const string BondPartPath = "UI/Squad/SquadBondPart";
    public const string FreePositionPath = "UI/Squad/FreePosition";
    public const int NoHeroSlotText = 30070;
    public const int NoHeroText = 30071;
    public const int AutoEquippedText = 30072;
    public const int NothingToUpgradeText = 30039;
    public const string NothingEquippedTip = "Nothing better to put on";
    public const string SlotLogText = "Squad slot tapped: ";
    public const string AutoEquipLogText = "Squad auto-equip answer";
    public const string BadAnswerText = "A squad equipment answer holds no data";

    public GameObject autoEquipButton;
    public GameObject upgradeAllButton;
    public GameObject heroInfoButton;
    public Component[] upgradeMarks = new Component[0];
    public HeroManager heroManager;
    public FeatureManager517 formationManager;
    public EquipManager equipManager;
    public BagManager bagManager;

    private readonly WindowObservers m_Observers = new WindowObservers();

    protected override CarouselAccess State
    {
        get { return CarouselAccess.Formation; }
    }

    protected override string PartPath
    {
        get { return BondPartPath; }
    }

    protected override void Awake()
    {
        base.Awake();
        EquipViews.AddClick(autoEquipButton, OnAutoEquipClicked, null);
        EquipViews.AddClick(upgradeAllButton, OnUpgradeAllClicked, null);
        EquipViews.AddClick(heroInfoButton, OnHeroInfoClicked, null);
        m_Observers.Add(SquadWindowKeys.AutoEquipRequest, OnAutoEquipDone);
        m_Observers.Add(SquadWindowKeys.UpgradeAllRequest, OnUpgradeAllDone);
    }

    protected override void Start()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        formationManager = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        equipManager = ManagerRegistry.Instance.GetManager<EquipManager>();
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        base.Start();
        ShowBondChanges();
    }

    protected override void OnDestroy()
    {
        m_Observers.RemoveAll();
        base.OnDestroy();
    }

    protected override void OnSlotWired(GameObject button, int key)
    {
        UIManager.Instance.SetButtonTag(WindowText.Number(key), button);
    }

    // ---- The squad's records.

    // The line-up list: the roster of the player's own lineup.
    protected override List<long> Positions()
    {
        List<long> roster = formationManager != null ? formationManager.GetRoster() : null;
        return roster ?? new List<long>();
    }

    protected override BaseItemData Unit(long id)
    {
        return formationManager != null ? formationManager.GetUnit(id) : null;
    }

    protected override TreasureItemData Treasure(long id)
    {
        return bagManager != null ? bagManager.GetTreasure(id) : null;
    }

    protected override EquipItemData Equipment(long id)
    {
        return equipManager != null ? equipManager.GetEquip(id) : null;
    }

    protected override bool IsLead(BaseItemData unit)
    {
        return HeroViews.IsLead(unit);
    }

    protected override string LeadName()
    {
        return HeroViews.PlayerName();
    }

    protected override int LeadLevel()
    {
        return LevelGate.PlayerLevel();
    }

    // A piece of a set is marked.
    protected override bool SlotMarked(EquipItemData piece)
    {
        return EquipRecordTraits.SetId(piece.prototype) != 0;
    }

    protected override int TreasureCount(TreasureItemData treasure)
    {
        return treasure.refineLevel;
    }

    protected override GameObject FreePositionMarker(int index)
    {
        GameObject prefab = ResourceLoader.Instance.Load(FreePositionPath) as GameObject;
        return prefab != null && modelRow != null ? UITools.AddChild(modelRow, prefab) : null;
    }

    protected override void AddModelItem(GameObject model, BaseItemData unit, int index)
    {
        SquadModelItem item = model.AddComponent<SquadModelItem>();
        item.Init(unit as HeroItemData, unit == null ? SquadModelItem.FreePositionKind : SquadModelItem.HeroKind, index);
    }

    protected override void OnPieceShown(int slot, EquipItemData piece)
    {
        if (CanUpgrade(piece))
            Show(upgradeMarks, slot, true);
    }

    public override void ClearDetail()
    {
        base.ClearDetail();
        foreach (Component mark in upgradeMarks)
            TreasureViews.Show(mark, false);
    }

    // ---- Upgrades.

    // Slot factor x grade factor x level squared; 0 for a treasure slot, a
    // grade outside 1 to 5, or a cost past what 32 bits hold.
    public static int GetUpgradeCost(int slot, int grade, int level)
    {
        int slotFactor;
        switch (slot)
        {
            case 1000101: slotFactor = 5; break;
            case 1000102: slotFactor = 3; break;
            case 1000103: slotFactor = 3; break;
            case 1000104: slotFactor = 4; break;
            default: slotFactor = 0; break;
        }
        int gradeFactor;
        switch (grade)
        {
            case 1: gradeFactor = 1; break;
            case 2: gradeFactor = 2; break;
            case 3: gradeFactor = 4; break;
            case 4: gradeFactor = 6; break;
            case 5: gradeFactor = 8; break;
            default: gradeFactor = 0; break;
        }
        long cost = (long)slotFactor * gradeFactor * level * level;
        return cost > int.MaxValue ? 0 : (int)cost;
    }

    // The money covers the next level and the piece is below twice the
    // player's level.
    public static bool CanUpgrade(EquipItemData piece)
    {
        if (piece == null || piece.prototype == null)
            return false;
        long money;
        if (!WindowText.TryLong(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Coins), out money))
            money = 0;
        long cost = GetUpgradeCost(EquipRecordTraits.SlotId(piece.prototype), piece.prototype.Grade, piece.level);
        if (cost > money)
            return false;
        return piece.level < 2 * LevelGate.PlayerLevel();
    }

    // ---- The buttons.

    private long SelectedHero()
    {
        return IdAt(FormationCarouselState.selectedIndex);
    }

    public override void OnSlotClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        int key = WindowText.IntOr(arg1, 0);
        Debug.Log(SlotLogText + WindowText.Number(key));
        long id = SelectedHero();
        if (id == 0)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoHeroSlotText));
            return;
        }
        HeroItemData hero = heroManager != null ? heroManager.GetHero(id) : null;
        long piece = 0;
        if (hero != null && hero.idTable != null)
            hero.idTable.TryGetValue(key, out piece);
        if (CarouselTexts.IsTreasureSlot(key))
            OpenTreasureSlot(id, key, piece);
        else
            OpenEquipmentSlot(id, key, piece);
        GuideNotice.Post(this, EnumGuideEvent.SlotWindowOpened);
    }

    private void OpenTreasureSlot(long hero, int key, long piece)
    {
        if (piece == 0)
        {
            UIManager.Instance.OpenWindow(true, TreasureViews.SelectWindow, new object[0]);
            TreasureSelectWindowBase select = UIManager.Instance.GetWindow<TreasureSelectWindowBase>(TreasureViews.SelectWindow);
            if (select != null)
                select.Init((int)SquadWindow.WindowType, hero, key);
            return;
        }
        TreasureItemData treasure = Treasure(piece);
        if (treasure != null)
            TreasureViews.OpenDetail(SquadWindow.WindowType, treasure, hero, key);
    }

    private void OpenEquipmentSlot(long hero, int key, long piece)
    {
        if (piece == 0)
        {
            UIManager.Instance.OpenWindow(true, EquipChoiceWindowBase.WindowType, new object[0]);
            EquipChoiceWindowBase choice = UIManager.Instance.GetWindow<EquipChoiceWindowBase>(EquipChoiceWindowBase.WindowType);
            if (choice != null)
                choice.Open((int)SquadWindow.WindowType, hero, key);
            return;
        }
        EquipItemData equipment = Equipment(piece);
        if (equipment == null || equipment.prototype == null)
            return;
        bool set = EquipRecordTraits.SetId(equipment.prototype) != 0;
        EnumUIType type = set ? EquipDetailWindow.WindowType : EquipInfoWindow.WindowType;
        UIManager.Instance.OpenWindow(true, type, new object[0]);
        EquipPieceWindowBase window = UIManager.Instance.GetWindow<EquipPieceWindowBase>(type);
        if (window != null)
            window.Open(equipment, (int)SquadWindow.WindowType);
    }

    public void OnHeroInfoClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        long id = SelectedHero();
        if (id == 0)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoHeroText));
            return;
        }
        CarouselPositions.OpenHeroDetail(heroManager.GetHero(id), FormationCarouselState.selectedIndex);
    }

    public void OnAutoEquipClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        long id = SelectedHero();
        if (id == 0)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoHeroText));
            return;
        }
        Notification request = TreasureViews.Request(SquadWindowKeys.AutoEquipRequest, this);
        request.SetParam(SquadWindowKeys.HeroIdKey, id);
        request.SetParam(SquadWindowKeys.EquipTargetKey, id);
        request.SendWithRetry(true, true, null);
        GuideNotice.Post(this, EnumGuideEvent.AutoEquipSent);
    }

    // A change fills the panel again and tells both bond lists; an answer
    // without data changes nothing.
    public void OnAutoEquipDone(Notification answer)
    {
        Dictionary<string, object> data = TreasureViews.AnswerData(answer);
        if (data == null)
        {
            LogUtil.LogWarning(BadAnswerText);
            return;
        }
        Debug.Log(AutoEquipLogText);
        long target;
        if (!WindowText.TryLong(answer.GetParam(SquadWindowKeys.EquipTargetKey), out target))
            target = 0;
        bool changed = equipManager != null && equipManager.ApplyAutoEquip(data, target);
        if (changed)
        {
            ShowUnit(FormationCarouselState.selectedIndex);
            NotificationCenter.Instance.PostNotification(SquadWindowKeys.BondListChanged, this, null, false);
            UIManager.Instance.ShowTip(WindowText.Text(AutoEquippedText));
        }
        else
        {
            UIManager.Instance.ShowTip(NothingEquippedTip);
        }
        ShowBondChanges();
    }

    public void OnUpgradeAllClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        GuideNotice.Post(this, EnumGuideEvent.UpgradeAllTapped);
        if (!LevelGate.Instance.CheckVip2())
            return;
        long id = SelectedHero();
        if (id == 0)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoHeroText));
            return;
        }
        bool any = false;
        foreach (Component mark in upgradeMarks)
            any |= mark != null && mark.gameObject.activeSelf;
        if (!any)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NothingToUpgradeText));
            return;
        }
        Notification request = TreasureViews.Request(SquadWindowKeys.UpgradeAllRequest, this);
        request.SetParam(SquadWindowKeys.HeroIdKey, id);
        request.SendWithRetry(true, true, null);
    }

    // The gain in fight value goes to the upgrade result window, opened
    // afresh over the squad.
    public void OnUpgradeAllDone(Notification answer)
    {
        Dictionary<string, object> data = TreasureViews.AnswerData(answer);
        if (data == null)
        {
            LogUtil.LogWarning(BadAnswerText);
            return;
        }
        int before = FightValue();
        if (equipManager != null)
            equipManager.ApplyUpgradeAll(data);
        int after = FightValue();
        ShowUnit(FormationCarouselState.selectedIndex);
        UIManager.Instance.CloseWindows(new EnumUIType[] { UpgradeResultWindow.WindowType });
        UIManager.Instance.OpenWindow(false, UpgradeResultWindow.WindowType, new object[] { after - before });
    }

    private static int FightValue()
    {
        return WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FightValue), 0);
    }

    private void ShowBondChanges()
    {
        FeatureManager518 own = formationManager as FeatureManager518;
        List<FriendshipFlag> gained;
        List<FriendshipFlag> lost;
        if (own != null && own.RefreshBonds(out gained, out lost))
            BondChangePopup.Open(gained, lost);
    }
}
