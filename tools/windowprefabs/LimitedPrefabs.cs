using NexilEngine;

// The windows of the limited-time features: the new-act icon popup, the
// timed stage panel, and the level packages' notices, windows and rows.
public static class LimitedPrefabs
{
    // Type 164: the icon in the middle of the content over a backdrop of its
    // own, which takes the taps while it stands; the effect plays on the
    // content itself.
    public const float IconY = 220f;

    public static GameObject IconPopupWindow(PrefabBuilder build)
    {
        IconPopupWindow window = build.Window<IconPopupWindow>("IconPopupWindow");
        ScreenBackdrop.Make(build, window.rootWidget.gameObject, 0f, 40f, 680f, 720f);
        // The picture grows in the upper half, clear of a package's notice
        // that the same win announces over it, whose text and buttons stand
        // about the middle.
        window.icon = build.Sprite(window.rootWidget.gameObject, "Icon", 0f, IconY, "act_icon");
        return window.gameObject;
    }

    // Type 177: the two durations, the status image, the remaining time with
    // its caption, the reward grid in its scroll area, and the three buttons.
    public static GameObject TimedStageWindow(PrefabBuilder build)
    {
        TimedStageWindow window = build.Window<TimedStageWindow>("TimedStageWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.statusSprite = build.Sprite(root, "Status", -180f, 200f, global::TimedStageWindow.IdleSprite);
        window.firstDurationLabel = build.Label(root, "FirstDuration", 60f, 220f, "0");
        window.secondDurationLabel = build.Label(root, "SecondDuration", 60f, 170f, "0");
        window.remainingCaption = build.Label(root, "RemainingCaption", -60f, 110f, "Left");
        window.remainingLabel = build.Label(root, "Remaining", 60f, 110f, global::TimedStageWindow.NoTimeText);
        ScrollArea rewards = build.Scroll(root, "Rewards", 0f, -20f, new Vector4(0f, 0f, 520f, 130f));
        window.rewardScroll = rewards.scroll;
        window.rewardGrid = rewards.content.AddComponent<UIGridLayout>();
        window.rewardGrid.perLine = 4;
        window.mainButton = build.Button(root, "Main", 0f, -180f, 200f, 70f).AddComponent<UIButtonTint>();
        window.helpButton = build.Button(root, "Help", -240f, 260f, 60f, 60f);
        window.closeButton = build.Button(root, "Close", 240f, 260f, 60f, 60f);
        return window.gameObject;
    }

    public static readonly Vector4 PackageGoodsClip = new Vector4(0f, 0f, 560f, 240f);
    public static readonly Vector4 VipTierClip = new Vector4(0f, 0f, 480f, 360f);

    // Types 182 and 200: the announcement with its go and close buttons.
    private static GameObject NoticeWindow<T>(PrefabBuilder build, string name) where T : LimitNoticeWindowBase
    {
        T window = build.Window<T>(name);
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.noticeLabel = build.Label(root, "Notice", 0f, 30f, "A new package is on offer.");
        window.goButton = build.Button(root, "Go", 0f, -60f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 180f, 90f, 60f, 60f);
        return window.gameObject;
    }

    public static GameObject LimitPackageNoticeWindow(PrefabBuilder build)
    {
        return NoticeWindow<global::LimitPackageNoticeWindow>(build, "LimitPackageNoticeWindow");
    }

    public static GameObject LimitVipPackageNoticeWindow(PrefabBuilder build)
    {
        return NoticeWindow<global::LimitVipPackageNoticeWindow>(build, "LimitVipPackageNoticeWindow");
    }

    // Type 181: title and VIP pictures, the two prices, the time left, the
    // goods list, buy and close.
    public static GameObject LimitPackageWindow(PrefabBuilder build)
    {
        LimitPackageWindow window = build.Window<LimitPackageWindow>("LimitPackageWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.titleSprite = build.Sprite(root, "Title", 0f, 250f);
        window.vipSprite = build.Sprite(root, "Vip", -180f, 200f);
        // "Was 60, now 30", each after the gems' picture: two bare numbers
        // side by side said neither what they were nor which one is paid.
        window.listPriceLabel = Price(build, root, "ListPrice", -70f, "Was");
        window.priceLabel = Price(build, root, "Price", 110f, "Now");
        window.countdownLabel = build.Label(root, "Countdown", 0f, 200f, "--:--:--");
        ScrollArea list = build.Scroll(root, "Goods", 0f, 30f, PackageGoodsClip);
        window.listPanel = list.clip;
        window.dragPanel = list.scroll;
        window.buyButton = build.Button(root, "Buy", 0f, -250f, 180f, 60f);
        window.closeButton = build.Button(root, "Close", 240f, 260f, 60f, 60f);
        return window.gameObject;
    }

    public const float PriceY = -190f;
    public const float DescriptionSize = 18f;

    // A premium price at x after its word and the gems' picture.
    private static UITextWidget Price(PrefabBuilder build, GameObject root, string name, float x, string caption)
    {
        build.RightLabel(root, name + "Caption", x - 45f, PriceY, caption);
        ItemPrefabs.CurrencyMark(build, root, name + "Mark", x - 22f, PriceY, PlayerAttributeStore.Premium,
                                 CityPrefabs.CurrencyMarkSize).depth = StateMarks.Depth;
        return build.LeftLabel(root, name, x, PriceY, "0");
    }

    public static GameObject LimitPackageGoodsCell(PrefabBuilder build)
    {
        // A row 80 high hangs below its place in the list (the list stands
        // the first at its top edge); the name and the description start
        // beside the picture.
        LimitPackageGoodsCell cell = build.Root<LimitPackageGoodsCell>("LimitPackageGoodsCell");
        GameObject root = build.Child(cell.gameObject, "Row", 0f, -global::LimitPackageWindow.CellPitch * 0.5f);
        cell.frameSprite = build.Sprite(root, "Frame", -190f, 0f);
        cell.iconSprite = build.Sprite(root, "Icon", -190f, 0f);
        cell.nameLabel = build.LeftLabel(root, "Name", -135f, 18f);
        cell.countLabel = build.Label(root, "Count", 200f, 18f);
        // In a smaller hand, so that a line of some forty letters ends inside
        // the list's clip.
        cell.descriptionLabel = build.LeftLabel(root, "Description", -135f, -14f);
        cell.descriptionLabel.transform.localScale = new Vector3(DescriptionSize, DescriptionSize, 1f);
        // The item slot's mark of marked equipment, at the picture's corner.
        cell.equipMark = StateMarks.Picture(build, root, "EquipMark", -220f, 30f, ItemPrefabs.MarkSprite,
                                            StateMarks.MarkedEquipmentSize).gameObject;
        cell.equipMark.SetActive(false);
        return cell.gameObject;
    }

    // Type 199: the title picture over the list of tier rows.
    public static GameObject LimitVipPackageWindow(PrefabBuilder build)
    {
        LimitVipPackageWindow window = build.Window<LimitVipPackageWindow>("LimitVipPackageWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.titleSprite = build.Sprite(root, "Title", 0f, 250f);
        ScrollArea list = build.Scroll(root, "Tiers", 0f, 0f, VipTierClip);
        window.listPanel = list.clip;
        window.dragPanel = list.scroll;
        window.closeButton = build.Button(root, "Close", 240f, 260f, 60f, 60f);
        return window.gameObject;
    }

    // A tier row: the level picture, the prices, buy or bought, and the
    // goods row inside a clip three goods wide.
    public static GameObject LimitVipTierCell(PrefabBuilder build)
    {
        LimitVipTierCell cell = build.Root<LimitVipTierCell>("LimitVipTierCell");
        GameObject root = cell.gameObject;
        cell.vipSprite = build.Sprite(root, "Vip", -200f, 0f);
        cell.priceLabel = build.Label(root, "Price", 150f, 20f, "0");
        cell.listPriceLabel = build.Label(root, "ListPrice", 150f, -5f, "0");
        cell.buyButton = build.Button(root, "Buy", 150f, -30f, 100f, 40f);
        cell.boughtMark = StateMarks.Tick(build, root, "Bought", 150f, -30f, StateMarks.SmallSize).gameObject;
        cell.boughtMark.SetActive(false);
        GameObject goodsClip = build.Child(root, "GoodsClip", -20f, 0f);
        UIWidgetPanel clip = goodsClip.AddComponent<UIWidgetPanel>();
        clip.clipMode = UIClipMode.ClipAlpha;
        clip.clipRange = new Vector4(0f, 0f, global::LimitVipTierCell.GoodsStep * global::LimitVipTierCell.GoodsInView, 80f);
        cell.goodsPanel = build.Child(goodsClip, "Goods", 0f, 0f);
        return root;
    }

    public static GameObject LimitVipGoodsItem(PrefabBuilder build)
    {
        LimitVipGoodsItem item = build.Root<LimitVipGoodsItem>("LimitVipGoodsItem");
        GameObject root = item.gameObject;
        item.frameSprite = build.Sprite(root, "Frame", 0f, 0f);
        item.iconSprite = build.Sprite(root, "Icon", 0f, 0f);
        item.countLabel = build.Label(root, "Count", 15f, -15f);
        item.nameLabel = build.Label(root, "Name", 0f, -30f);
        item.markEffect = build.Sprite(root, "Mark", 0f, 0f);
        item.markEffect.enabled = false;
        item.markEffect.gameObject.SetActive(false);
        return root;
    }
}
