using System.Globalization;
using NexilEngine;

// Type 199: the tiers of one VIP package, one row per VIP level, opened with
// the package id and, optionally, whether closing goes back to the city
// (true when the random popup opened it). The tier rows call Buy; every
// purchase answer, the plain packages' too, redraws the rows, and the
// window stays open.
public class LimitVipPackageWindow : LimitPackageWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window199;
    public const EnumUIType ReturnWindow = EnumUIType.Window154;
    public const string CellPath = "Prefabs/Packages/LimitVipTierCell";
    public const string TitleSpritePrefix = "limitvip_title_";
    public const string PushText = "limitvip_";
    public const string PushSeparator = "_";
    public const string RefreshLogText = "VIP package window for package ";
    public const string BadReturnText = "The VIP package window's second value is no boolean: ";
    public const float CellPitch = 90f;

    public LimitLevelsVipRewardManager packageManager;
    public LimitDungeonVipPackagePrototype package;
    public bool returnToScene;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected override string RowPath
    {
        get { return CellPath; }
    }

    protected override void Wire()
    {
        packageManager = ManagerRegistry.Instance.GetManager<LimitLevelsVipRewardManager>();
        m_Observers.Add(OfferKeys.BuyRequest, OnBuyResponse);
    }

    // A second value, when given, says whether closing goes back to the
    // city; one that is no boolean leaves the window where it was opened.
    protected override void ReadMore(object data)
    {
        if (OpenData.Count(data) > 1 && !OpenData.TryBool(data, 1, out returnToScene))
            LogUtil.LogWarning(BadReturnText + OpenData.Text(data, 1));
    }

    public override void Refresh()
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
        float? y = package != null ? ClearList<LimitVipTierCell>() : null;
        if (y == null)
            return;
        foreach (int tier in OfferRecordTraits.GoodsByTier(package).Keys)
        {
            LimitVipTierCell row = AddRow<LimitVipTierCell>(y.Value);
            if (row == null)
                continue;
            row.SetData(new LimitVipTier(packageId, tier, package));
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

    public override void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        base.OnCloseClicked(sender, value, arg1, arg2);
        if (returnToScene && GameHost.Current != null)
            GameHost.Current.GoToScene(SceneRegistry.TownScene, (int)ReturnWindow, null);
    }
}
