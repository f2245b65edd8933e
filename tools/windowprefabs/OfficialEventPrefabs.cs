using NexilEngine;

// The official events' tab bar (type 106), the windows it opens under it,
// their rows, and the rankings (type 130).
public static class OfficialEventPrefabs
{
    // Eight and a half tabs in view, up to the way back.
    public static readonly Vector4 TabClip =
        new Vector4(global::ActivityWindows.TabStripCentre, 0f, global::OfficialEventsWindow.ClipWidth,
                    global::OfficialEventsWindow.ClipHeight);
    public static readonly Vector4 ShopClip = new Vector4(0f, -165f, 560f, 330f);
    // The reward groups from under the description down to the ranking
    // button: four rows in view.
    public static readonly Vector4 RewardClip = new Vector4(0f, 0f, 560f, 360f);
    public const float RewardListY = -80f;
    // A row of slots on the strip's middle line: the clip, centred on it
    // (the screen's fitting moves any offset away) and shortened on wider
    // screens, still holds their frames' tops and the names under them.
    public static readonly Vector4 SlotStripClip = new Vector4(0f, 0f, 300f, 124f);
    public static readonly Vector4 FundClip =
        new Vector4(-1f, 9f, global::GrowthFundWindow.ClipWidth, global::GrowthFundWindow.ClipHeight);
    public static readonly Vector4 RankRewardClip =
        new Vector4(-1f, 4f, global::EventRankRewardWindow.ClipWidth, global::EventRankRewardWindow.ClipHeight);
    public static readonly Vector4 DescriptionClip = new Vector4(0f, 0f, 520f, 120f);
    public static readonly Vector4 RankingClip = new Vector4(0f, -216f, 560f, 432f);

    // The strip of tabs along the top, and the way back beside it.
    public static GameObject OfficialEventsWindow(PrefabBuilder build)
    {
        OfficialEventsWindow window = build.Window<OfficialEventsWindow>("OfficialEventsWindow");
        GameObject root = window.rootWidget.gameObject;
        TabBarPlate(build, root);
        // The strip's panel sits at the bar's origin: scrolling sets its place.
        GameObject bar = TabBar(build, root);
        window.tabPanel = TabStrip(build, bar, TabClip);
        window.closeButton = build.Button(root, "Close", TabBarCloseX, TabBarY, 90f, 60f);
        return window.gameObject;
    }

    // The tab bars stand their tabs 70 apart in a strip 235 wide: the strip
    // along the top left, the way back at the right.
    public const float TabBarY = 545f;
    public const float TabBarCloseX = 300f;

    // The bar's own backdrop along the top only, from the screen's top edge
    // down past the tabs: the window each tab opens lies under the bar and
    // shows itself. The plate takes the taps that land on it, behind the
    // tabs and the way back, so that none reaches the city under the bar.
    public const float TabBarPlateHeight = 145f;
    public const float ScreenTop = 640f;

    public static void TabBarPlate(PrefabBuilder build, GameObject root)
    {
        UISpriteWidget plate = build.Sprite(root, "Plate", 0f, ScreenTop - TabBarPlateHeight * 0.5f, "panel");
        plate.kind = UISpriteWidget.UISpriteKind.Sliced;
        plate.transform.localScale = new Vector3(720f, TabBarPlateHeight, 1f);
        BoxCollider catcher = plate.gameObject.AddComponent<BoxCollider>();
        catcher.size = Vector3.one;
        catcher.center = new Vector3(0f, 0f, 2f);
    }

    public static GameObject TabBar(PrefabBuilder build, GameObject root)
    {
        return build.Child(root, "Bar", -250f, TabBarY);
    }

    // The strip slides sideways under a finger: more tabs than it shows
    // are reached by dragging it (each tab hands its drags on to it). It
    // moves as far as the finger does and no further, so that the tab a
    // finger drew into view stays where the finger left it.
    public static UIWidgetPanel TabStrip(PrefabBuilder build, GameObject bar, Vector4 clip)
    {
        ScrollArea strip = build.Scroll(bar, "Tabs", 0f, 0f, clip);
        strip.scroll.axisFactor = new Vector3(1f, 0f, 0f);
        strip.scroll.inertiaGain = 0f;
        return strip.clip;
    }

    // A tab of the bar, from its place to the right (the next one stands 70
    // on): the event's picture over its name, the selection's ring.
    public const float TabWidth = 66f;
    public const float TabHeight = 62f;
    public const float TabTextSize = 17f;

    public static GameObject TabFace(PrefabBuilder build, GameObject root, out GameObject button, out UISpriteWidget highlight,
                                     out UISpriteWidget icon, out UITextWidget name, string normalSprite)
    {
        button = build.Button(root, "Button", TabWidth * 0.5f, 0f, TabWidth, TabHeight);
        button.AddComponent<UIDragScrollForwarder>();
        highlight = build.Sprite(button, "Highlight", 0f, 0f, normalSprite);
        highlight.transform.localScale = new Vector3(TabWidth, TabHeight, 1f);
        highlight.kind = UISpriteWidget.UISpriteKind.Sliced;
        icon = build.Sprite(button, "Icon", 0f, 11f);
        icon.transform.localScale = new Vector3(32f, 32f, 1f);
        name = build.Label(button, "Name", 0f, -17f);
        name.transform.localScale = new Vector3(TabTextSize, TabTextSize, 1f);
        return root;
    }

    public static GameObject OfficialEventTab(PrefabBuilder build)
    {
        OfficialEventTab tab = build.Root<OfficialEventTab>("OfficialEventTab");
        GameObject root = tab.gameObject;
        TabFace(build, root, out tab.tabButton, out tab.highlight, out tab.icon, out tab.nameLabel,
                global::OfficialEventTab.NormalSprite);
        tab.redDot = build.Sprite(tab.tabButton, "RedDot", 26f, 24f).gameObject;
        tab.redDot.transform.localScale = new Vector3(14f, 14f, 1f);
        tab.redDot.SetActive(false);
        return root;
    }

    // The dates over two layouts: the text layout's scrolled description
    // and detail, or the reward layout's description and reward groups.
    public static GameObject EventInfoWindow(PrefabBuilder build)
    {
        ActivityEventInfoWindow window = build.Window<ActivityEventInfoWindow>("ActivityEventInfoWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.bannerSprite = build.Sprite(root, "Banner", 0f, 330f);
        DatePair(build, root, 260f, out window.startLabel, out window.endLabel);
        window.textContainer = build.Child(root, "TextLayout", 0f, 0f);
        window.textDescriptionLabel = ScrolledText(build, window.textContainer, 180f);
        window.detailLabel = build.Label(window.textContainer, "Detail", 0f, -60f);
        // An event's detail is a sentence or two: it wraps inside the screen.
        window.detailLabel.lineWidth = (int)DescriptionClip.z - 40;
        window.rewardContainer = build.Child(root, "RewardLayout", 0f, 0f);
        window.rewardContainer.SetActive(false);
        // Each scroll of the reward layout in a box of its own, which the
        // screen's fitting moves and stretches for it: fitted straight in the
        // layout, both moved the whole layout, and the description stood over
        // the reward groups.
        window.rewardDescriptionLabel =
            ScrolledText(build, build.Child(window.rewardContainer, "DescriptionBox", 0f, 0f), 180f);
        GameObject rewardBox = build.Child(window.rewardContainer, "RewardsBox", 0f, 0f);
        window.rewardListParent = build.Scroll(rewardBox, "Rewards", 0f, RewardListY, RewardClip).clip.gameObject;
        window.rankingButton = build.Button(window.rewardContainer, "Ranking", 200f, -300f, 140f, 56f);
        window.rankingButton.SetActive(false);
        return window.gameObject;
    }

    // An event's two dates from either side of the screen, clear of each other.
    public static void DatePair(PrefabBuilder build, GameObject root, float y, out UITextWidget start, out UITextWidget end)
    {
        start = build.LeftLabel(root, "Start", -300f, y);
        end = build.Label(root, "End", 300f, y);
        end.pivot = UIWidget.UIWidgetPivot.Right;
    }

    // A description label with its touch box under a drag panel of its own.
    private static UITextWidget ScrolledText(PrefabBuilder build, GameObject parent, float y)
    {
        GameObject scroll = build.Scroll(parent, "DescriptionScroll", 0f, y, DescriptionClip).clip.gameObject;
        UITextWidget label = build.Label(scroll, "Description", 0f, 0f);
        label.lineWidth = (int)DescriptionClip.z - 40;
        label.gameObject.AddComponent<BoxCollider>();
        return label;
    }

    public static GameObject EventRewardGroup(PrefabBuilder build)
    {
        EventRewardGroupView row = build.Root<EventRewardGroupView>("EventRewardGroup");
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(540f, ActivityEventInfoWindow.RowPitch, 1f);
        // A group is read, not tapped: a row's plate, not a button's face.
        row.frame = build.RowPlate(root);
        row.titleLabel = build.Label(root, "Title", -200f, 0f);
        row.itemParent = build.Child(root, "Items", 0f, 0f);
        return root;
    }

    public static GameObject EventShopWindow(PrefabBuilder build)
    {
        EventShopWindow window = build.Window<EventShopWindow>("EventShopWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.currencyLabel = build.Label(root, "Currency", -180f, 260f);
        window.dayCountdownLabel = build.Label(root, "DayCountdown", 60f, 260f);
        window.listCountdownLabel = build.Label(root, "ListCountdown", 200f, 260f);
        window.noteLabel = build.LeftLabel(root, "Note", -300f, -240f);
        window.refreshButton = build.Button(root, "Refresh", 220f, -240f, 140f, 56f);
        window.listPanel = build.Scroll(root, "Entries", 0f, 220f, ShopClip).clip;
        return window.gameObject;
    }

    public static GameObject EventShopRow(PrefabBuilder build)
    {
        EventShopCell row = build.Root<EventShopCell>("EventShopRow");
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(540f, global::EventShopWindow.RowPitch, 1f);
        row.frameSprite = build.Sprite(root, "Frame", -230f, 0f);
        row.goodsIcon = build.Sprite(root, "Icon", -230f, 0f);
        row.countLabel = build.Label(root, "Count", -210f, -16f);
        row.nameLabel = build.Label(root, "Name", -120f, 12f);
        row.kindLabel = build.Label(root, "Kind", -120f, -14f);
        row.costIcon = build.Sprite(root, "CostIcon", 40f, 0f);
        row.costCountLabel = build.Label(root, "CostCount", 90f, 0f);
        row.buyButton = build.Button(root, "Buy", 210f, 0f, 110f, 48f);
        row.takenMarker = StateMarks.Tick(build, root, "Taken", 210f, 0f, StateMarks.SmallSize).gameObject;
        row.takenMarker.SetActive(false);
        return root;
    }

    public static GameObject VipDailyRewardWindow(PrefabBuilder build)
    {
        VipDailyRewardWindow window = build.Window<VipDailyRewardWindow>("VipDailyRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.vipButton = build.Button(root, "Vip", -160f, -200f, 140f, 56f);
        window.claimButton = build.Button(root, "Claim", 160f, -200f, 140f, 56f).AddComponent<UIButtonTint>();
        window.rewardList = build.Scroll(root, "Rewards", 0f, 0f, SlotStripClip).clip.gameObject;
        return window.gameObject;
    }

    public static GameObject VipDailyRewardPopup(PrefabBuilder build)
    {
        VipDailyRewardPopup window = build.Window<VipDailyRewardPopup>("VipDailyRewardPopup");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.slotParent = build.Child(root, "Slots", 0f, 20f);
        window.closeButton = build.Button(root, "Close", 0f, -140f, 140f, 56f);
        return window.gameObject;
    }

    public static GameObject GrowthFundWindow(PrefabBuilder build)
    {
        GrowthFundWindow window = build.Window<GrowthFundWindow>("GrowthFundWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.rechargeButton = build.Button(root, "Recharge", -160f, 260f, 140f, 56f);
        window.buyButton = build.Button(root, "Buy", 160f, 260f, 140f, 56f);
        window.buyPrice = build.Label(root, "Price", 160f, 220f).gameObject;
        window.buyHint = build.Label(root, "Hint", 0f, 200f).gameObject;
        window.boughtMark = StateMarks.Tick(build, root, "Bought", 160f, 260f).gameObject;
        window.boughtMark.SetActive(false);
        window.listPanel = build.Scroll(root, "Records", 0f, 100f, FundClip).clip;
        return window.gameObject;
    }

    // A fund row reads in two lines, each a caption and its number: the level
    // the record needs over the gems it pays (one line held both only run
    // together, "Level 10 200", in the list's narrow clip).
    public const float FundValueX = -40f;
    public const float FundLineY = 14f;

    public static GameObject GrowthFundRow(PrefabBuilder build)
    {
        GrowthFundCell row = build.Root<GrowthFundCell>("GrowthFundRow");
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(260f, global::GrowthFundWindow.RowPitch, 1f);
        // Both level labels carry the same number: one shows it (a line of "5"
        // over "5" read as two numbers); the other stays in the row for the
        // cell to fill, hidden.
        TextLabels.RightCaption(build, root, "LevelCaption", FundValueX - 8f, FundLineY,
                                global::HeroAdvanceWindow.LevelCaptionText);
        row.levelLabel = build.LeftLabel(root, "Level", FundValueX, FundLineY);
        row.secondLevelLabel = build.LeftLabel(root, "LevelNote", FundValueX, FundLineY);
        row.secondLevelLabel.gameObject.SetActive(false);
        TextLabels.RightCaption(build, root, "RewardCaption", FundValueX - 8f, -FundLineY,
                                global::ChallengeWindow.GemsCaptionText);
        row.rewardLabel = build.LeftLabel(root, "Reward", FundValueX, -FundLineY);
        row.claimButton = build.Button(root, "Claim", 90f, 0f, 80f, 44f);
        row.claimedMark = StateMarks.Tick(build, root, "Claimed", 90f, 0f, StateMarks.SmallSize).gameObject;
        row.claimedMark.SetActive(false);
        row.lockedMark = StateMarks.Lock(build, root, "Locked", 90f, 0f, StateMarks.SmallSize).gameObject;
        row.lockedMark.SetActive(false);
        return root;
    }

    public const int NoticeLineWidth = 560;

    public static GameObject EventNoticeWindow(PrefabBuilder build)
    {
        EventNoticeWindow window = build.Window<EventNoticeWindow>("EventNoticeWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.firstTextLabel = build.Label(root, "First", 0f, 200f);
        window.secondTextLabel = build.Label(root, "Second", 0f, 100f);
        window.thirdTextLabel = build.Label(root, "Third", 0f, 0f);
        // The server's texts wrap within the screen.
        window.firstTextLabel.lineWidth = NoticeLineWidth;
        window.secondTextLabel.lineWidth = NoticeLineWidth;
        window.thirdTextLabel.lineWidth = NoticeLineWidth;
        window.startLabel = build.Label(root, "Start", -120f, -100f);
        window.endLabel = build.Label(root, "End", 120f, -100f);
        window.actionButton = build.Button(root, "Action", 0f, -200f, 160f, 56f);
        return window.gameObject;
    }

    public static GameObject EventRankRewardWindow(PrefabBuilder build)
    {
        EventRankRewardWindow window = build.Window<EventRankRewardWindow>("EventRankRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.countLabel = build.Label(root, "Count", 0f, 260f);
        window.startLabel = build.Label(root, "Start", -120f, 220f);
        window.endLabel = build.Label(root, "End", 120f, 220f);
        window.listPanel = build.Scroll(root, "Rewards", 0f, 100f, RankRewardClip).clip;
        return window.gameObject;
    }

    public static GameObject EventRankRewardRow(PrefabBuilder build)
    {
        EventRankRewardRow row = build.Root<EventRankRewardRow>("EventRankRewardRow");
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(280f, global::EventRankRewardWindow.RowPitch, 1f);
        row.titleLabel = build.Label(root, "Title", 0f, 30f);
        row.goodsParent = build.Child(root, "Goods", 0f, -10f);
        return root;
    }

    // Five page groups in one place; the page shown decides which is active.
    public static GameObject RankingWindow(PrefabBuilder build)
    {
        RankingWindow window = build.Window<RankingWindow>("RankingWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        for (int page = 1; page <= 5; page++)
        {
            GameObject groupObject = build.Child(root, "Page" + page, 0f, 0f);
            RankingPageGroup group = groupObject.AddComponent<RankingPageGroup>();
            group.listParent = build.Scroll(groupObject, "Rows", 0f, 200f, RankingClip).clip.gameObject;
            group.closeButton = build.Button(groupObject, "Close", 260f, 400f, 60f, 60f);
            if (page != 4)
                group.ownRankLabel = build.Label(groupObject, "OwnRank", -120f, -300f);
            if (page <= 3)
                group.ownValueLabel = build.Label(groupObject, "OwnValue", 120f, -300f);
            groupObject.SetActive(page == 1);
            window.groups[page - 1] = group;
        }
        return window.gameObject;
    }

    // The row of one page: pages 1 and 2 show the hero and its mark, pages
    // 4 and 5 are buttons with a second name.
    public static GameObject RankingRow(PrefabBuilder build, int page)
    {
        RankingRowCell row = build.Root<RankingRowCell>("RankingRow" + page);
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(540f, global::RankingWindow.RowPitch, 1f);
        row.rankBackground = build.Sprite(root, "RankBackground", -230f, 0f);
        row.medal = build.Sprite(root, "Medal", -230f, 0f);
        row.rankLabel = build.Label(root, "Rank", -230f, 0f);
        row.nameLabel = build.Label(root, "Name", -80f, 12f);
        row.valueLabelA = build.Label(root, "ValueA", 60f, 0f);
        row.valueLabelB = build.Label(root, "ValueB", 160f, 0f);
        if (page == 1 || page == 2)
        {
            row.frame = build.Sprite(root, "Frame", -160f, 0f);
            row.icon = build.Sprite(root, "Icon", -160f, 0f);
            row.marker = build.Sprite(root, "Marker", -140f, 20f).gameObject;
            row.marker.SetActive(false);
        }
        if (page == 1)
        {
            row.secondMedal = build.Sprite(root, "SecondMedal", -210f, 20f);
            row.valueLabelC = build.Label(root, "ValueC", 230f, 0f);
        }
        if (page == 4 || page == 5)
        {
            row.button = root;
            row.secondNameLabel = build.Label(root, "SecondName", -80f, -12f);
        }
        return root;
    }
}
