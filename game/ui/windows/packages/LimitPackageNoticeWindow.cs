// Type 182: the popup the level-package manager opens when an offer starts.
public class LimitPackageNoticeWindow : LimitNoticeWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window182;

    public LimitLevelsRewardManager packageManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected override EnumUIType PackageWindow
    {
        get { return LimitPackageWindow.WindowType; }
    }

    protected override void FindManager()
    {
        packageManager = ManagerRegistry.Instance.GetManager<LimitLevelsRewardManager>();
    }

    protected override bool TryGetImageIndex(int id, out int imageIndex)
    {
        LimitDungeonPackagePrototype package = packageManager != null ? packageManager.GetEntry(id) : null;
        imageIndex = package != null ? OfferRecordTraits.ImageIndex(package) : 0;
        return package != null;
    }
}
