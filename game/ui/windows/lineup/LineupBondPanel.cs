using NexilEngine;

// The lineup view's last page: the bonds of its units and its reserve.
public class LineupBondPanel : CarouselBondPanel
{
    public const string ReserveIdLogText = "Reserve unit: ";

    public static LineupBondPanel Instance;

    public FeatureManager519 lineupManager;

    protected override CarouselAccess State
    {
        get { return CarouselAccess.Lineup; }
    }

    protected override void Awake()
    {
        Instance = this;
        base.Awake();
    }

    protected override void Start()
    {
        lineupManager = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        base.Start();
    }

    protected override FeatureManager517 Lineup()
    {
        return lineupManager ?? ManagerRegistry.Instance.GetManager<FeatureManager519>();
    }

    protected override void FillCell(BondListCell cell, long id)
    {
        FeatureManager517 lineup = Lineup();
        cell.SetData(lineup != null ? lineup.GetUnit(id) as EnemyItemData : null);
    }

    // The empty-slot sprite and the level that opens the position, when the
    // table names one.
    protected override void ShowEmptyReserve(int slot, int position)
    {
        AtlasHelper.SetSprite(slot < reserveIcons.Length ? reserveIcons[slot] : null, CarouselTexts.EmptyReserveSprite);
        if (slot < reserveFrames.Length && reserveFrames[slot] != null)
            GameUtil.SetActive(reserveFrames[slot].gameObject, false);
        SetText(reserveNames, slot, string.Empty);
        bool known;
        int level = UnlockLevel(position, out known);
        if (known)
            SetText(reserveUnlockLabels, slot, WindowText.Number(level) + CarouselTexts.UnlockSuffix);
    }

    public override void OnReserveClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        int slot = WindowText.IntOr(arg1, -1);
        int position = slot + FirstReserve;
        long id = slot >= 0 ? IdAt(position) : 0;
        if (id == 0)
            return;
        Debug.Log(ReserveIdLogText + WindowText.Number(id));
        FeatureManager517 lineup = Lineup();
        LineupViews.OpenUnitDetail(lineup != null ? lineup.GetUnit(id) as EnemyItemData : null, position);
    }
}
