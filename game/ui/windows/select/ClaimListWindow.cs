using System.Collections.Generic;
using NexilEngine;

// The reward centre's entries (type 153): one row per entry with its goods
// and a claim button, and the number of entries. The player claims one
// entry (mode 1) or all of them at once (mode 0); the answer carries the
// goods claimed, and the window takes the claimed entry (or every entry)
// out of the reward centre, lists what is left and says so. A claim is not
// sent while a storage the goods go to is full: the storage check offers
// the window that clears it instead.
public class ClaimListWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window153;
    public const string CellPath = "UI/Cells/ClaimListRow";
    public const float RowStep = 100f;
    public const int ClaimAllMode = 0;
    public const int ClaimOneMode = 1;
    public const int NothingToClaimText = 30118;
    public const int ClaimedText = 30119;
    public const string ClaimRequest = "RewardCenterClaim";
    // Not "mode": every request already carries the session under that key.
    public const string ModeKey = "claimMode";
    public const string EntryIdKey = "id";
    public const string SecondEntryIdKey = "entryId";
    public const string GoodsListKey = GoodsLists.RewardListKey;
    // The storages a claim may fill, tested in this order.
    public static readonly int[] CheckedStorages =
    {
        (int)EnumGoodsStorage.BagItems, (int)EnumGoodsStorage.EquipmentShards, (int)EnumGoodsStorage.Equipment,
        (int)EnumGoodsStorage.Heroes, (int)EnumGoodsStorage.BagTreasures,
    };

    public GameObject actionButton;
    public GameObject closeButton;
    public UITextWidget countLabel;
    public Component listParent;
    public GameObject cellPrefab;
    public RewardCenterManager manager;
    public List<GoodsBean> goods = new List<GoodsBean>();
    public GoodsHelper goodsHelper;
    public UIDragScrollPanel scrollPanel;
    public Vector3 panelHome = Vector3.zero;
    public int mode = ClaimOneMode;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        goodsHelper = GetComponent<GoodsHelper>();
        scrollPanel = listParent != null ? listParent.GetComponent<UIDragScrollPanel>() : null;
        if (scrollPanel != null)
            panelHome = scrollPanel.transform.localPosition;
        manager = ManagerRegistry.Instance.GetManager<RewardCenterManager>();
        if (cellPrefab == null)
            cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        ButtonEvent.OnClick(closeButton, OnClose);
        ButtonEvent.OnClick(actionButton, OnClaimAll);
        m_Observers.Add(ClaimRequest, OnClaimed);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    private Dictionary<long, RewardCenterItemData> Entries()
    {
        return manager != null ? manager.rewards : null;
    }

    public void Refresh()
    {
        Dictionary<long, RewardCenterItemData> entries = Entries();
        WindowText.SetText(countLabel, WindowText.Number(entries != null ? entries.Count : 0));
        if (scrollPanel != null)
            scrollPanel.MoveRelative(panelHome);
        if (listParent == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(listParent.GetComponent<UIWidgetPanel>(), scrollPanel, cellPrefab);
        foreach (ItemStripHelper old in listParent.GetComponentsInChildren<ItemStripHelper>(true))
            DestroyImmediate(old.gameObject);
        if (entries == null || cellPrefab == null)
            return;
        foreach (KeyValuePair<long, RewardCenterItemData> entry in entries)
        {
            GameObject copy = UITools.AddChild(listParent.gameObject, cellPrefab);
            if (copy == null)
                continue;
            ItemStripHelper row = copy.GetComponent<ItemStripHelper>();
            if (row != null)
            {
                row.Set(entry.Value);
                if (row.button != null)
                    UIManager.Instance.AddButtonEvent(row.button, ButtonEvent.Click, OnClaimOne, entry.Key, null);
            }
            copy.transform.localPosition = new Vector3(0f, y, 0f);
            y -= RowStep;
        }
    }

    public void OnClaimAll(ButtonScript sender, object value, object arg1, object arg2)
    {
        Dictionary<long, RewardCenterItemData> entries = Entries();
        if (entries == null || entries.Count == 0)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NothingToClaimText));
            return;
        }
        if (GoodsHelper.CheckStorageFull(goodsHelper, CheckedStorages))
            return;
        SendClaim(ClaimAllMode, 0L);
    }

    public void OnClaimOne(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!(arg1 is long) || GoodsHelper.CheckStorageFull(goodsHelper, CheckedStorages))
            return;
        SendClaim(ClaimOneMode, (long)arg1);
    }

    // The entry's id also comes back as the request's context, for an
    // answer that does not name it.
    public void SendClaim(int claimMode, long id)
    {
        mode = claimMode;
        Notification request = new Notification(ClaimRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(ModeKey, claimMode);
        request.SetParam(EntryIdKey, id);
        request.SetParam(SecondEntryIdKey, id);
        request.SetParam(Notification.ContextKey, id);
        request.SendWithRetry(true, true, null);
    }

    public void OnClaimed(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        List<GoodsBean> claimed = SelectViews.ReadGoods(data, GoodsListKey);
        if (claimed != null)
        {
            goods.Clear();
            goods.AddRange(claimed);
        }
        Dictionary<long, RewardCenterItemData> entries = Entries();
        if (entries != null)
        {
            long id;
            if (mode == ClaimAllMode)
                entries.Clear();
            else if (ClaimedId(answer, data, out id))
                entries.Remove(id);
        }
        Refresh();
        UIManager.Instance.ShowTip(WindowText.Text(ClaimedText));
    }

    private static bool ClaimedId(Notification answer, Dictionary<string, object> data, out long id)
    {
        object named;
        if (data != null && data.TryGetValue(EntryIdKey, out named) && WindowText.TryLong(named, out id))
            return true;
        return WindowText.TryLong(answer != null ? answer.GetParam(Notification.ContextKey) : null, out id);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
