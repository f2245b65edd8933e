using System.Globalization;
using NexilEngine;

// Type 199: the tiers of one VIP package, one row per VIP level, opened with
// the package id and, optionally, whether closing goes back to the city
// (true when the random popup opened it). The tier rows call Buy; every
// purchase answer, the plain packages' too, redraws the rows, and the
// window stays open.
public class LimitVipPackageWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window199;
    public const EnumUIType ReturnWindow = EnumUIType.Window154;
    public const string CellPath = "Prefabs/Packages/LimitVipTierCell";
    public const string TitleSpritePrefix = "limitvip_title_";
    public const string PushText = "limitvip_";
    public const string PushSeparator = "_";
    public const string RefreshLogText = "VIP package window for package ";
    public const float CellPitch = 90f;

    public GameObject closeButton;
    public UISpriteWidget titleSprite;
    public UIWidgetPanel listPanel;
    public UIDragScrollPanel dragPanel;
    public GameObject cellPrefab;
    public LimitLevelsVipRewardManager packageManager;
    public LimitDungeonVipPackagePrototype package;
    public int packageId;
    public bool returnToScene;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        packageManager = ManagerRegistry.Instance.GetManager<LimitLevelsVipRewardManager>();
        cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        m_Observers.Add(OfferKeys.BuyRequest, OnBuyResponse);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // [package id] or [package id, return to the city]; a second value that
    // is no boolean leaves the window where it was opened.
    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
            packageId = LimitPackageText.Id(OpenData.Get(data, 0));
        if (OpenData.Count(data) > 1 && !OpenData.TryBool(data, 1, out returnToScene))
            LogUtil.LogWarning(LimitPackageText.BadIdText + OpenData.Text(data, 1));
        base.SetShown(data);
        Refresh();
    }

    public void Refresh()
    {
        LogUtil.Log(RefreshLogText + packageId.ToString(CultureInfo.InvariantCulture));
        package = packageManager != null ? packageManager.GetEntry(packageId) : null;
        DrawTitle();
        BuildList();
    }

    public void DrawTitle()
    {
        if (package != null)
            AtlasHelper.SetSprite(titleSprite, TitleSpritePrefix + WindowText.Number(OfferRecordTraits.ImageIndex(package)));
    }

    // One row per tier in the record's order, from the list's top edge down.
    public void BuildList()
    {
        if (package == null || listPanel == null)
            return;
        float y = ScreenAdapter.GetEdgeOffset(listPanel, dragPanel, cellPrefab);
        foreach (LimitVipTierCell old in listPanel.GetComponentsInChildren<LimitVipTierCell>(true))
            DestroyImmediate(old.gameObject);
        if (cellPrefab == null)
            return;
        foreach (int tier in OfferRecordTraits.GoodsByTier(package).Keys)
        {
            GameObject copy = UITools.AddChild(listPanel.gameObject, cellPrefab);
            LimitVipTierCell cell = copy != null ? copy.GetComponent<LimitVipTierCell>() : null;
            if (cell == null)
                continue;
            cell.SetData(new LimitVipTier(packageId, tier, package));
            copy.transform.localPosition = new Vector3(0f, y, 0f);
            y -= CellPitch;
        }
    }

    // The tier rows' purchase: the checks of every package purchase, then
    // the request with the tier.
    public void Buy(int vipLevel, int price)
    {
        if (LimitPackageText.MayBuy(package != null, vipLevel, price))
            LimitPackageText.SendBuy(this, packageId, price, vipLevel, true);
    }

    // The tier bought comes back as the answer's context; an answer without
    // one (a plain package's) only redraws.
    public void OnBuyResponse(Notification answer)
    {
        if (packageManager != null)
            packageManager.ParsePurchase(LimitPackageText.Data(answer));
        BuildList();
        int tier;
        if (answer == null || !WindowText.TryInt(answer.GetParam(Notification.ContextKey), out tier))
            return;
        if (packageManager != null)
            LimitPackageText.ShowReceived(packageManager.GetRewardGoods(packageId, tier));
        LocalPushScheduler.Instance.Register(PushText + WindowText.Number(package != null ? package.Id : 0) +
                                             PushSeparator + WindowText.Number(tier));
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        if (returnToScene && GameMain.Instance != null)
            GameMain.Instance.GoToScene(SceneRegistry.TownScene, (int)ReturnWindow, null);
    }
}
