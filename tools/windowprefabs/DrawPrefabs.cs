using NexilEngine;

// The hero draw scene's parts and its window: the stage with its reveal
// slots, the hero card with its star row, the draw effects, and the draw
// window (type 40) with the result panel of each draw kind.
public static class DrawPrefabs
{
    public const int CardStars = 6;
    public const float StarStep = 30f;
    public const float StarSize = 30f;
    public const float SlotStep = 1.2f;

    // Ten reveal slots in two rows of five, one slot in the middle.
    public static GameObject HeroDrawStage(PrefabBuilder build)
    {
        HeroDrawStage stage = build.Root<HeroDrawStage>("HeroDrawStage");
        stage.singleStage = build.Child(stage, "SingleStage", 0f, 0f);
        stage.singleSlot = build.Child(stage.singleStage, "SingleSlot", 0f, 0f);
        stage.tenStage = build.Child(stage, "TenStage", 0f, 0f);
        stage.tenSlots = new GameObject[10];
        for (int i = 0; i < 10; i++)
            stage.tenSlots[i] = build.Child(stage.tenStage, "Slot" + i, SlotStep * (i % 5 - 2), i < 5 ? 0.8f : -0.8f);
        return stage.gameObject;
    }

    // The card: the hero's grade and name over six stars, 30 apart.
    public static GameObject HeroCard(PrefabBuilder build)
    {
        GradeStarRow card = build.Root<GradeStarRow>("HeroCard");
        // The drawn hero's picture in its grade's frame.
        card.frame = build.Sprite(card.gameObject, "Frame", 0f, 0f);
        card.icon = build.Sprite(card.gameObject, "Icon", 0f, 0f);
        card.nameLabel = build.Label(card.gameObject, "Name", 0f, -60f);
        GameObject row = build.Child(card, "Stars", 0f, -90f);
        card.stars = new UISpriteWidget[CardStars];
        for (int i = 0; i < CardStars; i++)
        {
            UISpriteWidget star = build.Sprite(row, "Star" + i, StarStep * (i - (CardStars - 1) * 0.5f), 0f, "star_full");
            star.transform.localScale = new Vector3(StarSize, StarSize, 1f);
            card.stars[i] = star;
        }
        return card.gameObject;
    }

    // An effect object the pool and the effect spawner place; named after
    // the last part of its path, as the pool finds it.
    public static GameObject Effect(PrefabBuilder build, string name)
    {
        return build.Root(name);
    }

    // Type 40: the card slots and the result panels of the draw kinds.
    public static GameObject BuyHeroWindow(PrefabBuilder build)
    {
        BuyHeroWindow window = build.Window<BuyHeroWindow>("BuyHeroWindow");
        GameObject root = window.rootWidget.gameObject;
        window.cardParent = build.Child(root, "Cards", 0f, 0f).transform;
        window.tenCardSlots = new GameObject[10];
        for (int i = 0; i < 10; i++)
            window.tenCardSlots[i] = build.Child(root, "CardSlot" + i, -240f + 120f * (i % 5), i < 5 ? 150f : -50f);
        window.singleCardSlot = build.Child(root, "SingleCardSlot", 180f, 40f);

        window.ticketGroup = build.Child(root, "TicketPanel", 0f, -220f);
        window.closeButton1 = build.Button(window.ticketGroup, "Close", -160f, 0f, 140f, 50f);
        window.ticketAgainButton = build.Button(window.ticketGroup, "Again", 0f, 0f, 140f, 50f);
        window.heroInfoButton1 = build.Button(window.ticketGroup, "HeroInfo", 160f, 0f, 140f, 50f);
        window.ticketCountLabel = build.Label(window.ticketGroup, "Tickets", 0f, 40f);

        window.tierAGroup = build.Child(root, "TierAPanel", 0f, -220f);
        window.closeButton2 = build.Button(window.tierAGroup, "Close", -160f, 0f, 140f, 50f);
        window.tierAAgainButton = build.Button(window.tierAGroup, "Again", 0f, 0f, 140f, 50f);
        window.heroInfoButton2 = build.Button(window.tierAGroup, "HeroInfo", 160f, 0f, 140f, 50f);
        window.tierALabel = build.Label(window.tierAGroup, "Text", 0f, 40f);

        // Below the ten cards' second row and its stars.
        window.tierBGroup = build.Child(root, "TierBPanel", 0f, -330f);
        // The two again buttons' words over them, each centred on its own
        // button, both on one line in a print small enough to stay within
        // its button's width (at the windows' size they ran into each other,
        // and stood on two lines apart to miss).
        window.closeButton3 = build.Button(window.tierBGroup, "Close", -240f, 0f, TierBButtonWidth, 56f);
        window.tierBAgainButton = build.Button(window.tierBGroup, "Again", -80f, 0f, TierBButtonWidth, 56f);
        window.tierBLabel = AgainCaption(build, window.tierBAgainButton, "Text");
        window.tenAgainButton = build.Button(window.tierBGroup, "TenAgain", 80f, 0f, TierBButtonWidth, 56f);
        window.tenLabel = AgainCaption(build, window.tenAgainButton, "TenText");
        window.heroInfoButton3 = build.Button(window.tierBGroup, "HeroInfo", 240f, 0f, TierBButtonWidth, 56f);

        // An event's draw leaves for the event's own page in the events bar:
        // its button reads as the way back it is.
        window.eventGroupA = build.Child(root, "EventPanelA", 0f, -220f);
        window.eventShopButtonA = build.Button(window.eventGroupA, "Back", 0f, 0f, 140f, 50f);

        window.eventGroupB = build.Child(root, "EventPanelB", 0f, -220f);
        window.eventShopButtonB = build.Button(window.eventGroupB, "Back", -160f, 0f, 140f, 50f);
        window.eventDrawButton = build.Button(window.eventGroupB, "Draw", 0f, 0f, 140f, 50f);
        window.heroInfoButton4 = build.Button(window.eventGroupB, "HeroInfo", 160f, 0f, 140f, 50f);
        window.eventStateOn = build.Sprite(window.eventGroupB, "StateOn", 0f, 40f).gameObject;
        window.eventStateOff = build.Sprite(window.eventGroupB, "StateOff", 0f, 40f).gameObject;

        window.bonusMark = build.Sprite(root, "Bonus", -80f, -200f).gameObject;
        window.countBack = build.Sprite(root, "CountBack", 40f, -200f).gameObject;
        window.countLabel = build.Label(root, "Count", 40f, -200f);
        // The count badge shows only on the panels that count.
        window.countBack.SetActive(false);
        window.countLabel.gameObject.SetActive(false);
        window.eventInfoGroup = build.Child(root, "EventInfo", 0f, 260f);
        window.eventLabel1 = build.Label(window.eventInfoGroup, "Counter1", -120f, 0f);
        window.eventLabel2 = build.Label(window.eventInfoGroup, "Counter2", 0f, 0f);
        window.eventLabel3 = build.Label(window.eventInfoGroup, "Counter3", 120f, 0f);
        return window.gameObject;
    }

    public const float TierBButtonWidth = 150f;
    // Above the button's top, at the button's x, in the group of the button.
    public const float AgainCaptionRise = 48f;
    public const float AgainCaptionSize = 20f;

    private static UITextWidget AgainCaption(PrefabBuilder build, GameObject button, string name)
    {
        Vector3 at = button.transform.localPosition;
        UITextWidget caption = build.Label(button.transform.parent.gameObject, name, at.x, at.y + AgainCaptionRise);
        caption.transform.localScale = new Vector3(AgainCaptionSize, AgainCaptionSize, 1f);
        return caption;
    }

    // The lists hang from just under the tabs to above the hub's bar.
    public static readonly Vector4 RecruitClip = new Vector4(0f, -390f, 640f, 780f);
    public const float RowWidth = 620f;

    // Type 41: the three tabs' lists under one clipped area each, the tab
    // toggles, the recharge shortcut and the badges. A feature screen: the
    // hub's bar stays below it, and its windows (a package's purchase, the
    // catalogue) draw over it.
    public static GameObject HeroRecruitWindow(PrefabBuilder build)
    {
        HeroRecruitWindow window = build.Window<HeroRecruitWindow>("HeroRecruitWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.tab1Parent = build.Scroll(root, "DrawList", 0f, 200f, RecruitClip).content.transform;
        window.tab2Parent = build.Scroll(root, "ExchangeList", 0f, 200f, RecruitClip).content.transform;
        window.tab3Parent = build.Scroll(root, "PackageList", 0f, 200f, RecruitClip).content.transform;
        window.tab1Toggle = build.Toggle(root, "DrawTab", -200f, 300f, true);
        window.tab2Toggle = build.Toggle(root, "ExchangeTab", -100f, 300f, false);
        window.tab3Toggle = build.Toggle(root, "PackageTab", 0f, 300f, false);
        // The free draws' count stands over the draw tab's right corner,
        // clear of its caption, on its badge (a count on a dot).
        window.freeBadgeBack = build.Sprite(root, "FreeBadge", -160f, 320f).gameObject;
        window.freeBadgeLabel = build.Label(window.freeBadgeBack, "FreeCount", 0f, 0f);
        window.offerBadge = build.Sprite(window.tab3Toggle.gameObject, "OfferBadge", 30f, 15f).gameObject;
        window.flagsButton = build.Button(root, "Recharge", 200f, 300f, 100f, 50f);
        window.flagsBadge = build.Sprite(window.flagsButton, "RechargeBadge", 40f, 15f).gameObject;
        return window.gameObject;
    }

    private static UIToggleBox Tab(PrefabBuilder build, GameObject root, string name, float x, bool on)
    {
        UIToggleBox tab = build.Toggle(root, name, x, 440f, on);
        tab.GetComponent<BoxCollider>().size = new Vector3(150f, 56f, 1f);
        return tab;
    }

    // A row 620 x 84: the kind's marks and what the draw costs or when it is
    // free on the left, the draw's button on the right.
    public const float CostIconSize = 30f;

    public static GameObject DrawOptionItem(PrefabBuilder build)
    {
        DrawOptionItem item = build.Cell<DrawOptionItem>("DrawOptionItem");
        GameObject root = item.gameObject;
        Row(root, 84f);
        item.button = build.Button(root, "Draw", 220f, 0f, 150f, 60f);
        item.kindIcon = build.Sprite(root, "Kind", -280f, 0f);
        item.optionIcon = build.Sprite(root, "Option", -245f, 0f);
        item.infoLabel = LeftLabel(build, root, "Info", -220f, 16f);
        // The price's currency, a small icon that ends before the price.
        item.costIcon = build.Sprite(root, "CostIcon", -202f, -18f, string.Empty, CostIconSize);
        item.costLabel = LeftLabel(build, root, "Cost", -180f, -18f);
        item.freeMark = build.Sprite(root, "Free", -205f, -18f).gameObject;
        item.hintBadge = build.Child(root, "Hint", 290f, 30f);
        item.hintSprite = build.Sprite(item.hintBadge, "HintSprite", 0f, 0f);
        item.tenBadge = build.Child(root, "TenBadge", 60f, 0f);
        item.tenSprite = build.Sprite(item.tenBadge, "TenSprite", 0f, 0f);
        item.tenCountSprite = build.Sprite(item.tenBadge, "TenCount", 26f, 0f);
        return root;
    }

    // A row's own touch box: the lists measure their rows by it, and it
    // draws the row's panel.
    private static void Row(GameObject root, float height)
    {
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(RowWidth, height, 1f);
    }

    // A row's line of smaller print (11 pixels on the smallest screen), so
    // that a record's description fits beside the row's buttons.
    public const float SmallPrint = 18f;

    public static UITextWidget SmallLabel(UITextWidget label)
    {
        label.transform.localScale = new Vector3(SmallPrint, SmallPrint, 1f);
        return label;
    }

    // A label that starts at its place and runs right.
    public static UITextWidget LeftLabel(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        UITextWidget label = build.Label(parent, name, x, y);
        label.pivot = UIWidget.UIWidgetPivot.Left;
        return label;
    }

    // The footer under the draw options: the way to the goods catalogue.
    public static GameObject RecruitFooter(PrefabBuilder build)
    {
        OpenWindow173Button footer = build.Root<OpenWindow173Button>("RecruitFooter");
        footer.button = build.Button(footer.gameObject, "Catalogue", 0f, 0f, 200f, 50f);
        return footer.gameObject;
    }

    // A row 620 x 92: the goods' framed icon, name, description and what is
    // left today on the left; the price over the buy button on the right.
    public static GameObject ExchangeItem(PrefabBuilder build)
    {
        // The goods on the left, their name, description and the day's
        // remaining in the middle, the buy button with the price under it on
        // the right: all inside the row, clear of the tabs over the list.
        ExchangeItem item = build.Cell<ExchangeItem>("ExchangeItem");
        GameObject root = item.gameObject;
        item.button = build.Button(root, "Buy", 220f, 8f, 100f, 50f);
        item.iconSprite = build.Sprite(root, "Icon", -240f, 0f);
        item.frameSprite = build.Sprite(root, "Frame", -240f, 0f);
        item.nameLabel = build.Label(root, "Name", -60f, 25f);
        item.descriptionLabel = build.Label(root, "Description", -60f, -3f);
        item.limitLabel = build.Label(root, "Limit", -60f, -30f);
        item.priceLabel = build.Label(root, "Price", 220f, -34f);
        return root;
    }

    // A row 620 x 92: the package's picture (its contents' button), name and
    // description; its price, whether it is bought or locked, and the buy
    // button on the right.
    public static GameObject VipPackageItem(PrefabBuilder build)
    {
        VipPackageItem item = build.Cell<VipPackageItem>("VipPackageItem");
        GameObject root = item.gameObject;
        Row(root, 92f);
        item.iconSprite = build.Sprite(root, "Icon", -260f, 0f);
        item.contentsButton = build.Button(root, "Contents", -260f, 0f, 70f, 70f);
        item.nameLabel = LeftLabel(build, root, "Name", -210f, 18f);
        item.descriptionLabel = SmallLabel(LeftLabel(build, root, "Description", -210f, -16f));
        item.costLabel = build.Label(root, "Cost", 140f, 18f);
        // A pack still to buy shows the premium currency its price is in,
        // before the price (a bare sprite, it drew nothing).
        item.buyableWidget = build.Sprite(root, "Buyable", 92f, 18f, global::DrawOptionItem.KindSprites[2], CostIconSize)
                                 .gameObject;
        item.ownedWidget = build.Label(root, "Owned", 140f, -16f).gameObject;
        item.ownedWidget.AddComponent<TextIdLabel>().textId = global::VipPackageItem.BoughtText;
        item.lockedWidget = StateMarks.Lock(build, root, "Locked", 140f, -16f, StateMarks.SmallSize).gameObject;
        item.buyButton = build.Button(root, "Buy", 240f, 0f, 120f, 56f);
        return root;
    }

    public static readonly Vector4 CatalogClip = new Vector4(0f, -150f, 260f, 320f);
    public static readonly Vector4 PackageGoodsClip = new Vector4(0f, -130f, 440f, 280f);

    // Type 173: three tabs over one clipped grid of goods slots.
    public static GameObject GoodsCatalogWindow(PrefabBuilder build)
    {
        GoodsCatalogWindow window = build.Window<GoodsCatalogWindow>("GoodsCatalogWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 160f, 230f, 60f, 60f);
        for (int i = 0; i < 3; i++)
            window.tabButtons[i] = build.Button(root, "Tab" + (i + 1), -100f + 100f * i, 190f, 90f, 40f);
        ScrollArea list = build.Scroll(root, "Goods", 0f, 160f, CatalogClip);
        window.listParent = list.content.transform;
        window.listPanel = list.scroll;
        return window.gameObject;
    }

    // Type 125: the package's goods, one row each.
    public static GameObject VipPackageContentsWindow(PrefabBuilder build)
    {
        VipPackageContentsWindow window = build.Window<VipPackageContentsWindow>("VipPackageContentsWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, false);
        window.closeButton = build.Button(root, "Close", 220f, 200f, 60f, 60f);
        window.listParent = build.Scroll(root, "Goods", 0f, 150f, PackageGoodsClip).content.transform;
        return window.gameObject;
    }

    public static GameObject VipPackageGoodsCell(PrefabBuilder build)
    {
        // A row 88 high hangs below its place in the list (the list stands
        // the first at its top edge).
        VipPackageGoodsCell cell = build.Root<VipPackageGoodsCell>("VipPackageGoodsCell");
        GameObject root = build.Child(cell.gameObject, "Row", 0f, -global::VipPackageContentsWindow.Pitch * 0.5f);
        cell.frameSprite = build.Sprite(root, "Frame", -170f, 0f);
        cell.iconSprite = build.Sprite(root, "Icon", -170f, 0f);
        cell.nameLabel = build.Label(root, "Name", -20f, 20f);
        cell.countLabel = build.Label(root, "Count", 170f, 20f);
        cell.descriptionLabel = build.Label(root, "Description", -20f, -15f);
        cell.mark = build.Sprite(root, "HeroMark", -200f, 30f).gameObject;
        root = cell.gameObject;
        return root;
    }

    // Type 170: one package, its price and the buy button.
    public static GameObject VipPackageBuyWindow(PrefabBuilder build)
    {
        VipPackageBuyWindow window = build.Window<VipPackageBuyWindow>("VipPackageBuyWindow");
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, false);
        window.iconSprite = build.Sprite(root, "Icon", -120f, 60f);
        window.gradeLabel = build.Label(root, "GradeName", 20f, 80f);
        window.nameLabel = build.Label(root, "Name", 20f, 50f);
        build.Label(root, "PriceTitle", -40f, 10f, "Price:");
        window.firstNumberLabel = build.Label(root, "Price", 60f, 10f);
        build.Label(root, "VipLevelTitle", -40f, -20f, "VIP level:");
        window.secondNumberLabel = build.Label(root, "VipLevel", 60f, -20f);
        window.buyButton = build.Button(root, "Buy", 80f, -100f, 120f, 50f);
        window.closeButton1 = build.Button(root, "Cancel", -80f, -100f, 120f, 50f);
        window.closeButton2 = build.Button(root, "Close", 180f, 120f, 60f, 60f);
        return window.gameObject;
    }

    // Type 171: the VIP level, the next one and a package's goods row.
    public static GameObject VipLevelInfoWindow(PrefabBuilder build)
    {
        VipLevelInfoWindow window = build.Window<VipLevelInfoWindow>("VipLevelInfoWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.textLabel = build.Label(root, "Text", -60f, 80f);
        window.levelSprite = build.Sprite(root, "Level", 40f, 80f);
        window.nextLevelSprite = build.Sprite(root, "NextLevel", 120f, 80f);
        window.rowParent = build.Scroll(root, "Goods", 0f, 10f, new Vector4(0f, 0f, 300f, 70f)).content.transform;
        window.rechargeButton = build.Button(root, "Recharge", 80f, -90f, 120f, 50f);
        window.closeButton = build.Button(root, "Close", -80f, -90f, 120f, 50f);
        return window.gameObject;
    }
}
