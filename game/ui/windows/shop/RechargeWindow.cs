using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The recharge window (type 120): the VIP header, the recharge packages 55
// apart, and the gift of the next VIP level (or, before any recharge, the
// first-recharge gift). The VIP button opens the privilege pages.
public class RechargeWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window120;
    public const EnumUIType PrivilegeWindow = EnumUIType.Window126;
    public const string PackageCellPath = "Prefabs/Shop/RechargePackageCell";
    public const int TopLevel = 14;
    public const float PackagePitch = 55f;
    public const float GiftFirstX = -100f;
    public const float GiftStepX = 50f;
    public const float GiftY = 5f;
    public const int GiftTable = 1073;
    public const int FirstRechargeTable = 1080;
    public const string FirstRechargeSuffix = "001";

    public GameObject closeButton;
    public GameObject vipButton;
    public UISpriteWidget levelBadge;
    public UISliderControl progressSlider;
    public UITextWidget progressLabel;
    public UITextWidget remainingLabel;
    public UISpriteWidget nextBadge;
    public UISpriteWidget nextBadge2;
    public GameObject topLevelObject;
    public Component packageParent;
    public GameObject packageCellPrefab;
    public Component rewardParent;
    public GameObject rewardCellPrefab;
    public GameObject rechargedObjectA;
    public GameObject rechargedObjectB;
    public GameObject firstRechargeObject;
    public FeatureManager491 rechargeManager;
    public FeatureManager536 vipManager;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        rechargeManager = FeatureManager491.Registered;
        vipManager = ManagerRegistry.Instance.GetManager<FeatureManager536>();
        packageCellPrefab = ResourceLoader.Instance.Load(PackageCellPath) as GameObject;
        rewardCellPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        if (vipButton != null)
            UIManager.Instance.AddButtonEvent(vipButton, ButtonEvent.Click, OnVip, null, null);
        m_Observers.Add(RechargeKeys.ShopChanged, delegate { Refresh(); });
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

    public void Refresh()
    {
        VipProgressHeader.Show(vipManager, rechargeManager, levelBadge, nextBadge, progressSlider, progressLabel,
                               remainingLabel);
        int vip = vipManager != null ? vipManager.GetValue1000127() : 0;
        bool recharged = Recharged;
        GameUtil.SetActive(topLevelObject, vip != TopLevel);
        GameUtil.SetActive(nextBadge2 != null ? nextBadge2.gameObject : null, recharged);
        GameUtil.SetActive(rechargedObjectA, recharged);
        GameUtil.SetActive(rechargedObjectB, recharged);
        GameUtil.SetActive(firstRechargeObject, !recharged);
        if (nextBadge2 != null && nextBadge != null)
            nextBadge2.spriteName = nextBadge.spriteName;
        ShowPackages();
        ShowGift(vip);
    }

    private bool Recharged
    {
        get { return rechargeManager != null && rechargeManager.stateCounter != 0; }
    }

    public void ShowPackages()
    {
        if (packageParent == null)
            return;
        Clear(packageParent);
        UIDragScrollPanel panel = packageParent.gameObject.GetComponentInParent<UIDragScrollPanel>();
        float y = ScreenAdapter.GetEdgeOffset(panel != null ? panel.GetComponent<UIWidgetPanel>() : null, panel,
                                              packageCellPrefab);
        if (rechargeManager == null || packageCellPrefab == null)
            return;
        foreach (ChargePrototype package in rechargeManager.GetShopItems().Values)
        {
            GameObject cell = UITools.AddChild(packageParent.gameObject, packageCellPrefab);
            cell.transform.localPosition = new Vector3(0f, y, 0f);
            RechargePackageCell view = cell.GetComponent<RechargePackageCell>();
            if (view != null)
                view.SetData(package);
            y -= PackagePitch;
        }
    }

    // The gift record of the level to come: "1073" and v + 2 (v + 1 at the
    // top level); before any recharge the first-recharge record.
    public static int GiftRecordId(int vip, bool recharged)
    {
        string digits = recharged
                            ? GiftTable.ToString(CultureInfo.InvariantCulture) +
                              (vip == TopLevel ? vip + 1 : vip + 2).ToString(CultureInfo.InvariantCulture)
                            : FirstRechargeTable.ToString(CultureInfo.InvariantCulture) + FirstRechargeSuffix;
        int id;
        return int.TryParse(digits, NumberStyles.Integer, CultureInfo.InvariantCulture, out id) ? id : 0;
    }

    public void ShowGift(int vip)
    {
        bool recharged = Recharged;
        BasePrototype record;
        if (!PrototypeManager.Instance.RecordsById.TryGetValue(GiftRecordId(vip, recharged), out record) ||
            rewardParent == null)
            return;
        Dictionary<int, int> items = recharged ? GiftItems(record) : FirstRechargeItems(record);
        Clear(rewardParent);
        int i = 0;
        foreach (KeyValuePair<int, int> entry in items)
        {
            RewardSlots.Add(rewardParent, rewardCellPrefab, new GoodsBean(entry.Key, entry.Value), ItemSlotView.ThirdCount,
                            true, new Vector3(GiftFirstX + GiftStepX * i, GiftY, 0f));
            i++;
        }
    }

    private static Dictionary<int, int> GiftItems(BasePrototype record)
    {
        VIPPackagePrototype pack = record as VIPPackagePrototype;
        return pack != null && pack.Goods != null ? pack.Goods : new Dictionary<int, int>();
    }

    private static Dictionary<int, int> FirstRechargeItems(BasePrototype record)
    {
        ChargePrototype first = record as ChargePrototype;
        return first != null && first.FirstRewards != null ? first.FirstRewards : new Dictionary<int, int>();
    }

    // Every child goes at once, so that a refill in the same frame finds only its own.
    public static void Clear(Component parent)
    {
        Transform content = parent.transform;
        for (int i = content.childCount - 1; i >= 0; i--)
            NexilEngine.Object.DestroyImmediate(content.GetChild(i).gameObject);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
    }

    public void OnVip(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, PrivilegeWindow, new object[] { WindowType });
    }
}
