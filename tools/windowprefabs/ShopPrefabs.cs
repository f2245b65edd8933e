using NexilEngine;

// The shop's windows: the goods row (type 116).
public static class ShopPrefabs
{
    // Type 116: a row of goods slots, an optional group beside them, OK and
    // the second closing button.
    public static GameObject GoodsRowWindow(PrefabBuilder build)
    {
        GoodsRowWindow window = build.Window<GoodsRowWindow>("GoodsRowWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, false);
        window.rowParent = build.Child(root, "Goods", 0f, 20f).transform;
        window.extraGroup = build.Label(root, "Extra", 0f, 90f).gameObject;
        window.okButton = build.Button(root, "Ok", -80f, -90f, 140f, 50f);
        window.noticeButton = build.Button(root, "Notice", 80f, -90f, 140f, 50f);
        // The time cost, hidden until a stage window fills it.
        window.timeCostPanel = build.Child(root, "TimeCost", 0f, -170f);
        for (int i = 0; i < 2; i++)
        {
            window.costIcons[i] = build.Sprite(window.timeCostPanel, "CostIcon" + i, -150f + 160f * i, 40f);
            window.costLabels[i] = build.Label(window.timeCostPanel, "Cost" + i, -100f + 160f * i, 40f);
        }
        for (int i = 0; i < 3; i++)
            window.optionButtons[i] = build.Button(window.timeCostPanel, "Option" + i, -160f + 160f * i, -20f, 140f, 50f);
        window.timeCostPanel.SetActive(false);
        return window.gameObject;
    }

    public static readonly Vector4 PackageClip = new Vector4(0f, -120f, 480f, 300f);
    public static readonly Vector4 PageClip = new Vector4(0f, -180f, 520f, 365f);

    // Type 120: the VIP header, the package list, the next level's gift.
    public static GameObject RechargeWindow(PrefabBuilder build)
    {
        RechargeWindow window = build.Window<RechargeWindow>("RechargeWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 300f, 60f, 60f);
        window.vipButton = build.Button(root, "Privileges", 200f, 230f, 120f, 50f);
        window.levelBadge = build.Sprite(root, "Level", -220f, 240f);
        window.progressSlider = build.Slider(root, "Progress", -20f, 240f, 240f);
        window.progressLabel = build.Label(root, "ProgressText", -20f, 240f);
        window.topLevelObject = build.Child(root, "NextLevel", 0f, 200f);
        build.Label(window.topLevelObject, "RemainingTitle", -200f, 0f, "To the next level:");
        window.remainingLabel = build.Label(window.topLevelObject, "Remaining", -60f, 0f);
        window.nextBadge = build.Sprite(window.topLevelObject, "NextBadge", 40f, 0f);
        window.nextBadge2 = build.Sprite(window.topLevelObject, "GiftBadge", 100f, 0f);
        // The columns of the package rows.
        build.Label(root, "GemsTitle", PackageAmountX, 160f, "Gems");
        build.Label(root, "BonusTitle", PackageBonusX, 160f, "Bonus");
        build.Label(root, "PriceTitle", PackagePriceX, 160f, "Price");
        window.packageParent = build.Scroll(root, "Packages", 0f, 120f, PackageClip).content.transform;
        window.rechargedObjectA = build.Label(root, "GiftTitle", 0f, -200f, "The next level's gift").gameObject;
        window.rechargedObjectB = build.Sprite(root, "GiftFrame", 0f, -280f).gameObject;
        window.firstRechargeObject = build.Label(root, "FirstRechargeTitle", 0f, -200f, "The first recharge's gift").gameObject;
        window.rewardParent = build.Child(root, "Gift", 0f, -280f).transform;
        return window.gameObject;
    }

    // The package rows' columns: the marker of a first purchase's bonus, the
    // gems, the bonus, the price and the buy button.
    public const float PackageMarkerX = -220f;
    public const float PackageAmountX = -150f;
    public const float PackageBonusX = -40f;
    public const float PackagePriceX = 70f;
    public const float PackageBuyX = 180f;

    // A row 55 high hangs below its place in the list (the list stands the
    // first at the list's top edge).
    public static GameObject RechargePackageCell(PrefabBuilder build)
    {
        RechargePackageCell cell = build.Root<RechargePackageCell>("RechargePackageCell");
        GameObject root = cell.gameObject;
        GameObject row = build.Child(root, "Row", 0f, -global::RechargeWindow.PackagePitch * 0.5f);
        cell.buyButton = build.Button(row, "Buy", PackageBuyX, 0f, 110f, 46f);
        cell.priceLabel = build.Label(row, "Price", PackagePriceX, 0f);
        cell.amountLabel = build.Label(row, "Amount", PackageAmountX, 0f);
        cell.bonusLabel = build.Label(row, "Bonus", PackageBonusX, 0f);
        cell.bonusMarker = build.Sprite(row, "FirstBonus", PackageMarkerX, 0f).gameObject;
        return root;
    }

    // Type 126: the VIP header and one page per level.
    public static GameObject VipPrivilegeWindow(PrefabBuilder build)
    {
        VipPrivilegeWindow window = build.Window<VipPrivilegeWindow>("VipPrivilegeWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -260f, 300f, 60f, 60f);
        window.rechargeButton = build.Button(root, "Recharge", 200f, 230f, 120f, 50f);
        window.levelBadge = build.Sprite(root, "Level", -220f, 240f);
        window.progressSlider = build.Slider(root, "Progress", -20f, 240f, 240f);
        window.progressLabel = build.Label(root, "ProgressText", -20f, 240f);
        window.remainingLabel = build.Label(root, "Remaining", -60f, 200f);
        window.nextBadge = build.Sprite(root, "NextBadge", 40f, 200f);
        window.pageParent = build.Scroll(root, "Pages", 0f, 160f, PageClip).content.transform;
        return window.gameObject;
    }

    public static GameObject VipLevelPage(PrefabBuilder build)
    {
        // A page 365 high hangs below its place in the list, as a package row does.
        VipLevelPage page = build.Root<VipLevelPage>("VipLevelPage");
        page.badgeSprite = build.Sprite(page.gameObject, "Badge", 0f, -70f);
        page.descriptionLabel = build.Label(page.gameObject, "Description", 0f, -150f);
        return page.gameObject;
    }
}
