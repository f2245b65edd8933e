// Type 200: the popup the VIP package manager opens when an offer starts.
public class LimitVipPackageNoticeWindow : LimitNoticeWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window200;

    public LimitLevelsVipRewardManager packageManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected override EnumUIType PackageWindow
    {
        get { return LimitVipPackageWindow.WindowType; }
    }

    protected override void FindManager()
    {
        packageManager = ManagerRegistry.Instance.GetManager<LimitLevelsVipRewardManager>();
    }

    protected override bool TryGetImageIndex(int id, out int imageIndex)
    {
        LimitDungeonVipPackagePrototype package = packageManager != null ? packageManager.GetEntry(id) : null;
        imageIndex = package != null ? OfferRecordTraits.ImageIndex(package) : 0;
        return package != null;
    }
}
