using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// What the two forms of the batch selection window (type 36) share. Opened
// with [kind] (EnumBatchSelectType, boxed, or its number), it lists the
// player's items of the kind that may be sold together; the rows tick them
// into the kind's selection in its manager and tell the window, which shows
// how many are ticked and the coins they yield. Confirming sends the kind's
// batch request; its answer empties the selection and lists the rows again.
// Heroes and equipment can be ticked by quality through the quality choice
// (type 157). The rows reach the open form through this class.
public abstract class BatchSelectWindowBase : BaseWindow, ISelectionSummary
{
    public const EnumUIType WindowType = EnumUIType.Window36;
    public const EnumUIType QualityWindow = EnumUIType.Window157;
    public const EnumUIType HeroWindow = EnumUIType.Window11;
    public const EnumUIType EquipmentWindow = EnumUIType.Window30;
    public const EnumUIType BagWindow = EnumUIType.Window38;
    public const int SaleCurrency = PlayerAttributeStore.Coins;
    public const int SoldText = 1000303;
    public const string EmptyTotalText = "0";
    public const string ResultListKey = GoodsLists.RewardListKey;
    public const string BadModeText = "The batch selection window was opened with no kind: ";
    // What the quality choice posts: the kind it was opened for (1
    // equipment, 2 heroes) and the qualities picked, in order.
    public const string QualityChosen = "BatchQualityChosen";
    public const string QualityKindKey = "kind";
    public const string QualitiesKey = "qualities";
    public const int EquipmentQualityKind = 1;
    public const int HeroQualityKind = 2;
    // The row prefabs, in the order the forms keep them.
    public static readonly string[] RowPaths =
    {
        EquipSelectCell.PrefabPath, ShardSelectCell.PrefabPath, Cell862.PrefabPath, PropsSaleCell.PrefabPath,
        TreasureListCell.PrefabPath,
    };

    public EquipManager equipManager;
    public HeroManager heroManager;
    public BagManager bagManager;
    public GameObject backButton;
    public GameObject confirmButton;
    public GameObject qualityButton;
    public UITextWidget countLabel;
    public UITextWidget totalLabel;
    public UIWidgetPanel listPanel;
    public int mode;

    protected readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        equipManager = ManagerRegistry.Instance.GetManager<EquipManager>();
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        PrepareRows();
        ButtonEvent.OnClick(backButton, OnBack);
        ButtonEvent.OnClick(confirmButton, OnConfirm);
        ButtonEvent.OnClick(qualityButton, OnQuality);
        m_Observers.Add(EquipAnswerKeys.EquipBatchRequest, OnEquipmentSold);
        m_Observers.Add(EquipAnswerKeys.ShardBatchRequest, OnShardsSold);
        m_Observers.Add(PlayerDataKeys.SelectedHeroesRequest, OnHeroesSold);
        m_Observers.Add(BagKeys.PropsBatchRequest, OnPropsSold);
        m_Observers.Add(BagKeys.TreasureBatchRequest, OnTreasuresSold);
        m_Observers.Add(QualityChosen, OnQualityChosen);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // A kind that is no number keeps the kind the window had.
    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
        {
            EnumBatchSelectType kind;
            int number;
            if (OpenData.TryEnum(data, 0, out kind))
                mode = (int)kind;
            else if (OpenData.Get(data, 0) is int && OpenData.TryInt(data, 0, out number))
                mode = number;
            else
                LogUtil.LogWarning(BadModeText + OpenData.Text(data, 0));
        }
        base.SetShown(data);
    }

    protected virtual void PrepareRows()
    {
    }

    // The rows again after an answer of the kind (null: the first listing).
    protected abstract void OnSold(int kind, Notification answer);

    protected abstract void ApplyQualities(int kind, List<int> qualities);

    public void OnEquipmentSold(Notification answer) { OnSold((int)EnumBatchSelectType.EquipmentPieces, answer); }
    public void OnShardsSold(Notification answer) { OnSold((int)EnumBatchSelectType.EquipmentShards, answer); }
    public void OnHeroesSold(Notification answer) { OnSold((int)EnumBatchSelectType.Heroes, answer); }
    public void OnPropsSold(Notification answer) { OnSold((int)EnumBatchSelectType.Props, answer); }
    public void OnTreasuresSold(Notification answer) { OnSold((int)EnumBatchSelectType.Treasures, answer); }

    // ---- The kinds.

    protected static bool ChoosesByQuality(int kind)
    {
        return kind == (int)EnumBatchSelectType.Heroes || kind == (int)EnumBatchSelectType.EquipmentPieces;
    }

    protected void ShowQualityButton(int kind)
    {
        if (qualityButton != null)
            qualityButton.SetActive(ChoosesByQuality(kind));
    }

    // The kind's row prefab's place in RowPaths; -1 for no kind.
    protected static int RowIndex(int kind)
    {
        switch (kind)
        {
            case (int)EnumBatchSelectType.EquipmentPieces: return 0;
            case (int)EnumBatchSelectType.EquipmentShards: return 1;
            case (int)EnumBatchSelectType.Heroes: return 2;
            case (int)EnumBatchSelectType.Props: return 3;
            case (int)EnumBatchSelectType.Treasures: return 4;
            default: return -1;
        }
    }

    // The kind's selection in its manager, as a list of boxed ids; null for
    // no kind or a missing manager.
    protected IList Selection(int kind)
    {
        switch (kind)
        {
            case (int)EnumBatchSelectType.EquipmentPieces: return equipManager != null ? equipManager.selectedEquipIds : null;
            case (int)EnumBatchSelectType.EquipmentShards: return equipManager != null ? equipManager.selectedShardIds : null;
            case (int)EnumBatchSelectType.Heroes: return heroManager != null ? heroManager.sellSelection : null;
            case (int)EnumBatchSelectType.Props: return bagManager != null ? bagManager.selectedPropsIds : null;
            case (int)EnumBatchSelectType.Treasures: return bagManager != null ? bagManager.selectedTreasureIds : null;
            default: return null;
        }
    }

    protected void ClearSelection(int kind)
    {
        IList selection = Selection(kind);
        if (selection != null)
            selection.Clear();
    }

    // The items of the kind that may be sold, as their managers list them.
    protected IList Candidates(int kind)
    {
        switch (kind)
        {
            case (int)EnumBatchSelectType.EquipmentPieces: return equipManager != null ? equipManager.GetFlaggedEquips() : null;
            case (int)EnumBatchSelectType.EquipmentShards: return equipManager != null ? equipManager.GetAllShards() : null;
            case (int)EnumBatchSelectType.Heroes: return heroManager != null ? heroManager.GetFlaggedBenchHeroes() : null;
            case (int)EnumBatchSelectType.Props: return bagManager != null ? bagManager.GetListedProps() : null;
            case (int)EnumBatchSelectType.Treasures: return bagManager != null ? bagManager.GetFlaggedTreasures() : null;
            default: return null;
        }
    }

    // The props answer brings the bag's items as they are after the sale.
    protected void ApplyPropsAnswer(Notification answer)
    {
        if (answer != null && bagManager != null)
            bagManager.ApplyPropsBatchResponse(answer.Data as Dictionary<string, object>);
    }

    // The row's cell of the kind shows the candidate, ticked when the
    // selection holds it.
    protected static void FillRow(GameObject row, int kind, object candidate)
    {
        if (row == null)
            return;
        switch (kind)
        {
            case (int)EnumBatchSelectType.EquipmentPieces:
                EquipSelectCell piece = row.GetComponent<EquipSelectCell>();
                if (piece != null)
                    piece.SetData(candidate as EquipItemData, EquipSelectCell.SaleMode);
                break;
            case (int)EnumBatchSelectType.EquipmentShards:
                ShardSelectCell shard = row.GetComponent<ShardSelectCell>();
                if (shard != null)
                    shard.SetData(candidate);
                break;
            case (int)EnumBatchSelectType.Heroes:
                Cell862 hero = row.GetComponent<Cell862>();
                if (hero != null)
                    hero.SetData(candidate as HeroItemData, Cell862.SellMode);
                break;
            case (int)EnumBatchSelectType.Props:
                PropsSaleCell props = row.GetComponent<PropsSaleCell>();
                if (props != null)
                    props.SetData(candidate);
                break;
            case (int)EnumBatchSelectType.Treasures:
                TreasureListCell treasure = row.GetComponent<TreasureListCell>();
                if (treasure != null)
                    treasure.SetData(TreasureListCell.SaleMode, candidate as TreasureItemData);
                break;
        }
    }

    // ---- The totals.

    // What the rows tell after every tick.
    public void OnSelectionChanged(int count, int limit)
    {
        RefreshTotals();
    }

    public void RefreshTotals()
    {
        IList selection = Selection(mode);
        int count = selection != null ? selection.Count : 0;
        long total = 0;
        for (int i = 0; i < count; i++)
            total += Yield(mode, selection[i]);
        WindowText.SetText(countLabel, WindowText.Number(count));
        WindowText.SetText(totalLabel, WindowText.Number(total));
    }

    // The coins one ticked item yields; 0 for an item its manager no longer has.
    protected long Yield(int kind, object id)
    {
        switch (kind)
        {
            case (int)EnumBatchSelectType.EquipmentPieces:
                EquipItemData piece = equipManager != null ? equipManager.GetEquip((long)id) : null;
                return piece != null ? EquipmentYield(piece) : 0;
            case (int)EnumBatchSelectType.EquipmentShards:
                EquipShardItemData shard = equipManager != null ? equipManager.GetShard((int)id) : null;
                return shard != null && shard.prototype != null
                    ? Coins(EquipRecordTraits.SaleYield(shard.prototype)) * shard.count : 0;
            case (int)EnumBatchSelectType.Heroes:
                HeroItemData hero = heroManager != null ? heroManager.GetHero((long)id) : null;
                return hero != null && hero.prototype != null ? Coins(HeroRecordTraits.SalePrices(hero.prototype)) : 0;
            case (int)EnumBatchSelectType.Props:
                PropsItemData props = bagManager != null ? bagManager.GetProps((int)id) : null;
                return props != null && props.prototype != null
                    ? Coins(ItemRecordTraits.SaleYield(props.prototype)) * props.count : 0;
            case (int)EnumBatchSelectType.Treasures:
                TreasureItemData treasure = bagManager != null ? bagManager.GetTreasure((long)id) : null;
                return treasure != null && treasure.prototype != null
                    ? Coins(ItemRecordTraits.SaleYield(treasure.prototype)) : 0;
            default:
                return 0;
        }
    }

    // What a piece of equipment yields: the two forms read it from
    // different places.
    protected abstract long EquipmentYield(EquipItemData piece);

    protected static long Coins(Dictionary<int, int> yields)
    {
        int coins;
        return yields != null && yields.TryGetValue(SaleCurrency, out coins) ? coins : 0;
    }

    protected void ShowEmptyTotals()
    {
        WindowText.SetText(countLabel, EmptyTotalText);
        WindowText.SetText(totalLabel, EmptyTotalText);
    }

    // The coins of a sale, as the answer's first goods entry tells them.
    public void ShowResultTip(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        List<GoodsBean> result = SelectViews.ReadGoods(data, ResultListKey);
        if (result == null || result.Count == 0)
            return;
        UIManager.Instance.ShowTip(WindowText.FormatText(SoldText, result[0].count));
    }

    // ---- The buttons.

    public void OnBack(ButtonScript sender, object value, object arg1, object arg2)
    {
        switch (mode)
        {
            case (int)EnumBatchSelectType.Heroes:
                UIManager.Instance.OpenWindow(true, HeroWindow, new object[0]);
                break;
            case (int)EnumBatchSelectType.EquipmentPieces:
                UIManager.Instance.OpenWindow(true, EquipmentWindow, new object[0]);
                break;
            case (int)EnumBatchSelectType.EquipmentShards:
                UIManager.Instance.OpenWindow(true, EquipmentWindow, new object[] { EnumEquipListMode.ShardStacks });
                break;
            case (int)EnumBatchSelectType.Props:
                UIManager.Instance.OpenWindow(true, BagWindow, new object[0]);
                break;
            case (int)EnumBatchSelectType.Treasures:
                UIManager.Instance.OpenWindow(true, BagWindow, new object[] { EnumPackTab.Treasures });
                break;
        }
    }

    public void OnConfirm(ButtonScript sender, object value, object arg1, object arg2)
    {
        switch (mode)
        {
            case (int)EnumBatchSelectType.Heroes:
                if (heroManager != null)
                    heroManager.SendSelectedHeroesRequest();
                break;
            case (int)EnumBatchSelectType.EquipmentPieces:
                if (equipManager != null)
                    equipManager.RequestEquipBatch();
                break;
            case (int)EnumBatchSelectType.EquipmentShards:
                if (equipManager != null)
                    equipManager.RequestShardBatch();
                break;
            case (int)EnumBatchSelectType.Props:
                if (bagManager != null)
                    bagManager.RequestPropsBatch();
                break;
            case (int)EnumBatchSelectType.Treasures:
                if (bagManager != null)
                    bagManager.RequestTreasureBatch();
                break;
        }
    }

    public void OnQuality(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (mode == (int)EnumBatchSelectType.EquipmentPieces)
            UIManager.Instance.OpenWindow(false, QualityWindow, new object[] { EnumSelectionMode.EquipmentQuality });
        else if (mode == (int)EnumBatchSelectType.Heroes)
            UIManager.Instance.OpenWindow(false, QualityWindow, new object[] { EnumSelectionMode.HeroQuality });
    }

    // The quality choice's answer: nothing without a kind or for a kind the
    // window does not list; a quality that is no number is left out.
    public void OnQualityChosen(Notification chosen)
    {
        int qualityKind;
        if (chosen == null || !WindowText.TryInt(chosen.GetParam(QualityKindKey), out qualityKind))
            return;
        int kind;
        if (qualityKind == EquipmentQualityKind)
            kind = (int)EnumBatchSelectType.EquipmentPieces;
        else if (qualityKind == HeroQualityKind)
            kind = (int)EnumBatchSelectType.Heroes;
        else
            return;
        // The choice is made for the list the window shows.
        if (kind != mode)
            return;
        List<int> qualities = new List<int>();
        IEnumerable list = chosen.GetParam(QualitiesKey) as IEnumerable;
        if (list != null && !(list is string))
        {
            foreach (object entry in list)
            {
                int quality;
                if (WindowText.TryInt(entry, out quality))
                    qualities.Add(quality);
            }
        }
        ApplyQualities(kind, qualities);
    }

    // The record's quality of a candidate of the kinds chosen by quality.
    protected static bool HasQuality(object candidate, int quality)
    {
        HeroItemData hero = candidate as HeroItemData;
        if (hero != null)
            return hero.prototype != null && HeroRecordTraits.Quality(hero.prototype) == quality;
        EquipItemData piece = candidate as EquipItemData;
        return piece != null && piece.prototype != null && ItemRecordTraits.Quality(piece.prototype) == quality;
    }

    protected static object IdOf(object candidate)
    {
        HeroItemData hero = candidate as HeroItemData;
        if (hero != null)
            return hero.id;
        EquipItemData piece = candidate as EquipItemData;
        return piece != null ? (object)piece.id : null;
    }
}
