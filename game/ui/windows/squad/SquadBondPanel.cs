using NexilEngine;

// The squad's last page: the bonds of the placed heroes and the reserve.
public class SquadBondPanel : CarouselBondPanel
{
    public const int LockedText = 30074;

    public static SquadBondPanel Instance;

    public HeroManager heroManager;
    public FeatureManager517 formationManager;

    protected override CarouselAccess State
    {
        get { return CarouselAccess.Formation; }
    }

    protected override void Awake()
    {
        Instance = this;
        base.Awake();
    }

    protected override void Start()
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        formationManager = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        base.Start();
    }

    protected override FeatureManager517 Lineup()
    {
        return formationManager ?? ManagerRegistry.Instance.GetManager<FeatureManager518>();
    }

    protected override void FillCell(BondListCell cell, long id)
    {
        cell.SetHero(heroManager != null ? heroManager.GetHero(id) : null);
    }

    protected override Vector2 Movement(float x, float y)
    {
        float scale = CarouselAccess.DragScale();
        return new Vector2(x * scale, y * scale);
    }

    protected override void OnReserveWired(GameObject button, int slot)
    {
        UIManager.Instance.SetButtonTag(WindowText.Number(slot), button);
    }

    // Locked: the locked sprite and the level that opens it; open: the
    // prefab's look.
    protected override void ShowEmptyReserve(int slot, int position)
    {
        bool known;
        int level = UnlockLevel(position, out known);
        if (LevelGate.PlayerLevel() < level)
        {
            AtlasHelper.SetSprite(slot < reserveIcons.Length ? reserveIcons[slot] : null, CarouselTexts.LockedSprite);
            if (slot < reserveFrames.Length && reserveFrames[slot] != null)
                GameUtil.SetActive(reserveFrames[slot].gameObject, false);
            SetText(reserveNames, slot, string.Empty);
            SetText(reserveUnlockLabels, slot, CarouselTexts.UnlockPrefix + WindowText.Number(level));
        }
        else
        {
            SetText(reserveNames, slot, string.Empty);
            SetText(reserveUnlockLabels, slot, string.Empty);
        }
    }

    public override void OnReserveClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        int slot = WindowText.IntOr(arg1, -1);
        Debug.Log(ReserveLogText + WindowText.Number(slot));
        if (slot < 0)
            return;
        int position = slot + FirstReserve;
        long id = IdAt(position);
        if (id != 0)
        {
            CarouselPositions.OpenHeroDetail(heroManager != null ? heroManager.GetHero(id) : null, position);
            return;
        }
        bool known;
        int level = UnlockLevel(position, out known);
        if (LevelGate.PlayerLevel() < level)
            UIManager.Instance.ShowTip(WindowText.FormatText(LockedText, level));
        else
            CarouselPositions.OpenPicker(position);
    }
}
