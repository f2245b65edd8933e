using NexilEngine;

// The event windows: the card-draw event and its cards, the recharge gift,
// the reward preview, the lottery, the meal and the tiered rewards.
public static class EventPrefabs
{
    public const int Cards = 5;
    public const float CardStep = 110f;
    public static readonly Vector4 GridClip = new Vector4(0f, 0f, 280f, 180f);

    // Type 146: the two dates, the units left and the draws left over the
    // button that opens the draw.
    public static GameObject EventInfoWindow(PrefabBuilder build)
    {
        EventInfoWindow window = build.Window<EventInfoWindow>("EventInfoWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        OfficialEventPrefabs.DatePair(build, root, 200f, out window.startDateLabel, out window.endDateLabel);
        window.balanceLabel = build.Label(root, "Balance", -120f, 120f);
        window.valueLabel = build.Label(root, "Draws", 120f, 120f);
        window.openButton = build.Button(root, "Open", 0f, -200f, 160f, 70f);
        return window.gameObject;
    }

    // Type 145: five face-down cards in a row, a pick marker over each.
    public static GameObject CardDrawWindow(PrefabBuilder build)
    {
        CardDrawWindow window = build.Window<CardDrawWindow>("CardDrawWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.countLabel = build.Label(root, "Count", 0f, 250f);
        window.cards = new FlipCard[Cards];
        window.pickMarkers = new GameObject[Cards];
        for (int i = 0; i < Cards; i++)
        {
            float x = CardStep * (i - (Cards - 1) / 2f);
            window.cards[i] = Card(build, root, "Card" + i, x);
            window.pickMarkers[i] = build.Sprite(root, "Marker" + i, x, 110f).gameObject;
        }
        window.againButton = build.Button(root, "Again", 0f, -220f, 160f, 70f);
        window.backButton = build.Button(root, "Back", -250f, 330f, 80f, 60f);
        window.closeButton = build.Button(root, "Close", 240f, 330f, 90f, 60f);
        return window.gameObject;
    }

    internal static FlipCard Card(PrefabBuilder build, GameObject parent, string name, float x)
    {
        GameObject face = build.Button(parent, name, x, 0f, 100f, 140f);
        FlipCard card = face.AddComponent<FlipCard>();
        card.tapTarget = face;
        card.backFace = build.Sprite(face, "Back", 0f, 0f);
        card.depthReference = build.Sprite(face, "Depth", 0f, 0f);
        card.frame = build.Sprite(face, "Frame", 0f, 0f);
        card.icon = build.Sprite(face, "Icon", 0f, 0f);
        card.nameLabel = build.Label(face, "Name", 0f, -50f);
        // The count ends at the card's right edge and grows leftwards: a
        // centred one ran out of the card from three figures on.
        card.countLabel = build.Label(face, "Count", 44f, -18f);
        card.countLabel.pivot = UIWidget.UIWidgetPivot.Right;
        card.highlight = build.Sprite(face, "Highlight", 0f, 0f);
        return card;
    }

    // Type 123: a row of reward slots over the recharge button.
    public static GameObject RechargeGiftWindow(PrefabBuilder build)
    {
        RechargeGiftWindow window = build.Window<RechargeGiftWindow>("RechargeGiftWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        // The slots with their names and counts under them.
        ScrollArea list = build.Scroll(root, "Rewards", 0f, 40f, new Vector4(0f, -20f, 360f, 130f));
        window.listRoot = list.scroll;
        window.rechargeButton = build.Button(root, "Recharge", 0f, -120f, 160f, 70f);
        return window.gameObject;
    }

    // Type 133: three titled grids, each anchor in a scrolled list of its own.
    public static GameObject RewardPreviewWindow(PrefabBuilder build)
    {
        RewardPreviewWindow window = build.Window<RewardPreviewWindow>("RewardPreviewWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.firstTitleLabel = build.Label(root, "FirstTitle", 0f, 292f, "Rewards");
        window.secondTitleLabel = build.Label(root, "SecondTitle", 0f, 72f);
        window.thirdTitleLabel = build.Label(root, "ThirdTitle", 0f, -148f);
        // The lists' clip centred on their panel, as the first anchor's
        // placement reckons its top edge, and ending under the first title;
        // the lists keep their distances under it, each under its own title.
        // The titles stand outside the lists, so the lists keep the window's
        // own shape on every screen rather than stretching away from them.
        ScrollArea list = build.Scroll(root, "Lists", 0f, 0f, PreviewListClip);
        list.scroll.adaptToScreen = false;
        window.firstListAnchor = Anchor(build, list.scroll.gameObject, "First", 200f);
        window.secondListAnchor = Anchor(build, list.scroll.gameObject, "Second", -20f);
        window.thirdListAnchor = Anchor(build, list.scroll.gameObject, "Third", -240f);
        window.closeButton = build.Button(root, "Close", 130f, 320f, 60f, 60f);
        return window.gameObject;
    }

    public static readonly Vector4 PreviewListClip = new Vector4(0f, 0f, 280f, 540f);
    // A list's box: from a little over its first row of slots (their frames'
    // tops 65 over the anchor) down to the row's names, so that placing the
    // box's top at the clip's edge keeps the first row whole inside it.
    public const float AnchorBoxHeight = 150f;
    public const float AnchorBoxCentre = -5f;

    // A list's place; switched off, its box takes no taps and is drawn as
    // nothing.
    private static GameObject Anchor(PrefabBuilder build, GameObject parent, string name, float y)
    {
        GameObject anchor = build.Child(parent, name, 0f, y);
        BoxCollider box = anchor.AddComponent<BoxCollider>();
        box.size = new Vector3(240f, AnchorBoxHeight, 1f);
        box.center = new Vector3(0f, AnchorBoxCentre, 0f);
        box.enabled = false;
        return anchor;
    }

    // Type 132: the currency, the counts, the dates and the countdown over
    // the two draw buttons and the preview.
    public static GameObject LotteryEventWindow(PrefabBuilder build)
    {
        LotteryEventWindow window = build.Window<LotteryEventWindow>("LotteryEventWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        // Each number after what it counts: the gems after their picture,
        // the time left, the free draws and the tickets after their words.
        ItemPrefabs.CurrencyMark(build, root, "CurrencyMark", -200f, 300f, PlayerAttributeStore.Premium,
                                 CityPrefabs.CurrencyMarkSize);
        window.currencyLabel = build.LeftLabel(root, "Currency", -175f, 300f);
        build.RightLabel(root, "CountdownCaption", 100f, 300f, "Ends in");
        window.countdownLabel = build.LeftLabel(root, "Countdown", 110f, 300f);
        build.RightLabel(root, "FreeDrawsCaption", -100f, 240f, "Free draws");
        window.freeDrawsLabel = build.LeftLabel(root, "FreeDraws", -90f, 240f);
        build.RightLabel(root, "TicketsCaption", 160f, 240f, "Tickets");
        window.ticketsLabel = build.LeftLabel(root, "Tickets", 170f, 240f);
        OfficialEventPrefabs.DatePair(build, root, 180f, out window.startDateLabel, out window.endDateLabel);
        window.drawOnceButton = build.Button(root, "DrawOnce", -120f, -200f, 160f, 70f);
        window.freeMark = build.Sprite(window.drawOnceButton, "Free", 0f, 40f).gameObject;
        window.paidMark = build.Sprite(window.drawOnceButton, "Paid", 0f, 40f).gameObject;
        window.drawFiveButton = build.Button(root, "DrawFive", 120f, -200f, 160f, 70f);
        window.previewButton = build.Button(root, "Preview", 0f, -300f, 160f, 60f);
        return window.gameObject;
    }

    // Type 107: the title and the three claim buttons, all hidden until a
    // redraw shows the one of the theme.
    public static GameObject MealStaminaWindow(PrefabBuilder build)
    {
        MealStaminaWindow window = build.Window<MealStaminaWindow>("MealStaminaWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.titleLabel = build.Label(root, "Title", 0f, 250f);
        window.defaultClaimButton = build.Button(root, "Claim", 0f, -200f, 160f, 70f);
        window.claimButton1105003 = build.Button(root, "ClaimThemeA", 0f, -200f, 160f, 70f);
        window.claimButton1105006 = build.Button(root, "ClaimThemeB", 0f, -200f, 160f, 70f);
        return window.gameObject;
    }

    // Type 139: three tabs, the tier's picture and requirement, its reward
    // grid, the claim and the state parts, the countdown.
    public static GameObject TieredRewardWindow(PrefabBuilder build)
    {
        TieredRewardWindow window = build.Window<TieredRewardWindow>("TieredRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.countdownLabel = build.Label(root, "Countdown", 0f, 320f);
        window.tier1Button = build.Button(root, "Tier1", -150f, 250f, 100f, 60f);
        window.tier2Button = build.Button(root, "Tier2", 0f, 250f, 100f, 60f);
        window.tier3Button = build.Button(root, "Tier3", 150f, 250f, 100f, 60f);
        window.tierSprite = build.Sprite(root, "TierPicture", 0f, 150f);
        window.requirementLabel = build.Label(root, "Requirement", 0f, 80f);
        ScrollArea grid = build.Scroll(root, "Rewards", 0f, -60f, GridClip);
        window.rewardScroll = grid.scroll;
        window.claimButton = build.Button(root, "Claim", -100f, -250f, 160f, 70f).AddComponent<UIButtonTint>();
        window.openButton = build.Button(root, "Recharge", 100f, -250f, 160f, 70f);
        window.stateButton1 = build.Button(root, "Activate", 0f, -330f, 160f, 60f);
        window.stateMark2 = StateMarks.Tick(build, root, "Done", 0f, -330f);
        window.stateMark3 = StateMarks.Lock(build, root, "Closed", 0f, -330f);
        return window.gameObject;
    }

    // Type 135: the reward row, the days left, the pack's picture and the
    // buy and claim buttons with the claimed mark and the claim hint.
    public static GameObject MonthlyPackWindow(PrefabBuilder build)
    {
        MonthlyPackWindow window = build.Window<MonthlyPackWindow>("MonthlyPackWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.stateSprite = build.Sprite(root, "Pack", 0f, 200f, "pack");
        window.daysLabel = build.Label(root, "Days", 0f, 120f);
        window.rewardsRoot = build.Child(root, "Rewards", 0f, 20f).transform;
        window.buyButton = build.Button(root, "Buy", -100f, -200f, 160f, 70f);
        window.claimButton = build.Button(root, "Claim", 100f, -200f, 160f, 70f);
        window.claimHint = build.Sprite(window.claimButton, "Hint", 60f, 30f);
        window.claimedMark = StateMarks.Tick(build, root, "Claimed", 100f, -200f);
        window.claimedMark.gameObject.SetActive(false);
        return window.gameObject;
    }

    // Type 148: the title and the note over a scrolled grid of slots.
    public static GameObject ItemGridWindow(PrefabBuilder build)
    {
        ItemGridWindow window = build.Window<ItemGridWindow>("ItemGridWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.titleLabel = build.Label(root, "Title", 0f, 220f, "Items");
        window.noteLabel = build.Label(root, "Note", 0f, -220f);
        window.itemScroll = build.Scroll(root, "Items", 0f, 0f, GridClip).scroll;
        window.closeButton = build.Button(root, "Close", 150f, 220f, 60f, 60f);
        return window.gameObject;
    }

    // Type 140: the countdown and the help over the rows' root.
    public static GameObject ExchangeEventWindow(PrefabBuilder build)
    {
        ExchangeEventWindow window = build.Window<ExchangeEventWindow>("ExchangeEventWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.countdownLabel = build.Label(root, "Countdown", 0f, 330f);
        window.helpButton = build.Button(root, "Help", 250f, 330f, 60f, 60f);
        window.rowsRoot = build.Scroll(root, "Rows", 0f, 100f, new Vector4(0f, 0f, 600f, 580f)).content.transform;
        return window.gameObject;
    }

    public const int ExchangeCostSlots = 3;

    // An exchange row: two cost slots and the currency's, an arrow to the
    // reward slot, the count, the discount or the normal mark, the buttons.
    public static GameObject ExchangeRow(PrefabBuilder build)
    {
        ExchangeRowCell cell = build.Root<ExchangeRowCell>("ExchangeRow");
        GameObject root = cell.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(580f, global::ExchangeEventWindow.RowStep - 10f, 1f);
        cell.costSlots = new GameObject[ExchangeCostSlots];
        for (int i = 0; i < ExchangeCostSlots; i++)
            cell.costSlots[i] = Slot(build, root, "Cost" + i, -240f + 90f * i);
        cell.resultSlot = Slot(build, root, "Result", 110f);
        cell.countLabel = build.Label(root, "Exchanged", 110f, -60f);
        cell.discountMark = build.Sprite(root, "Discount", 200f, 50f);
        cell.discountLabel = build.Label(cell.discountMark.gameObject, "Value", 0f, 0f);
        cell.normalMark = build.Sprite(root, "Normal", 200f, 50f);
        cell.exchangeButton = build.Button(root, "Exchange", 230f, -10f, 100f, 50f).AddComponent<UIButtonTint>();
        cell.exchangeAllButton = build.Button(root, "ExchangeAll", 220f, -60f, 120f, 40f);
        return root;
    }

    private static GameObject Slot(PrefabBuilder build, GameObject parent, string name, float x)
    {
        GameObject slot = build.Child(parent, name, x, 10f);
        build.Sprite(slot, ExchangeRowCell.FrameChild, 0f, 0f);
        build.Sprite(slot, ExchangeRowCell.IconChild, 0f, 0f);
        build.Label(slot, ExchangeRowCell.NameChild, 0f, -45f);
        build.Label(slot, ExchangeRowCell.CountChild, 20f, -20f);
        return slot;
    }

    // Type 137: the dates and the progress over the scrolled rows.
    public static GameObject ProgressRewardWindow(PrefabBuilder build)
    {
        ProgressRewardWindow window = build.Window<ProgressRewardWindow>("ProgressRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        OfficialEventPrefabs.DatePair(build, root, 330f, out window.startDateLabel, out window.endDateLabel);
        window.progressLabel = build.Label(root, "Progress", 0f, 280f);
        window.rowsScroll = build.Scroll(root, "Rows", 0f, 0f, new Vector4(0f, 0f, 600f, 480f)).scroll;
        window.rechargeButton = build.Button(root, "Recharge", 0f, -300f, 160f, 60f);
        return window.gameObject;
    }

    public static GameObject ProgressRewardRow(PrefabBuilder build)
    {
        return RewardRow<ProgressRewardRow>(build, "ProgressRewardRow");
    }

    public static GameObject SecondProgressRewardRow(PrefabBuilder build)
    {
        return RewardRow<SecondProgressRewardRow>(build, "SecondProgressRewardRow");
    }

    // A reward row, 90 tall: the need, the reward strip, and the claim
    // button with the claimed and locked marks in its place.
    private static GameObject RewardRow<T>(PrefabBuilder build, string name) where T : ProgressRewardRowBase
    {
        T row = build.Root<T>(name);
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(580f, 90f, 1f);
        row.needLabel = build.Label(root, "Need", -230f, 0f);
        GameObject window = build.Child(root, "StripWindow", 20f, 0f);
        // The strip's own clip: cells past the view stay out of the claim
        // button's way until the strip is swiped.
        UIWidgetPanel clip = window.AddComponent<UIWidgetPanel>();
        clip.clipMode = UIClipMode.ClipAlpha;
        clip.clipRange = new Vector4(ProgressRewardRowBase.StripClipX, ProgressRewardRowBase.StripClipY,
                                     ProgressRewardRowBase.StripClipWidth, ProgressRewardRowBase.StripClipHeight);
        row.strip = build.Child(window, "Strip", 0f, 0f).transform;
        row.claimButton = build.Button(root, "Claim", 230f, 0f, 100f, 60f);
        row.claimedMark = StateMarks.Tick(build, root, "Claimed", 230f, 0f);
        row.lockedMark = StateMarks.Lock(build, root, "Locked", 230f, 0f);
        return root;
    }

    // Type 115: the currency, the main action with its text and count, the
    // countdown, the salvage button, and the scrolled reward list.
    public static GameObject TokenEventWindow(PrefabBuilder build)
    {
        TokenEventWindow window = build.Window<TokenEventWindow>("TokenEventWindow");
        window.gameObject.AddComponent<GoodsHelper>();
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.currencyLabel = build.Label(root, "Currency", -200f, 330f);
        window.countdownLabel = build.Label(root, "Countdown", 100f, 330f);
        window.openButton = build.Button(root, "Salvage", 240f, 330f, 100f, 60f);
        window.actionButton = build.Button(root, "Action", 0f, 230f, 180f, 70f);
        window.actionTextLabel = build.Label(window.actionButton, "Text", 0f, 10f);
        window.chancesLabel = build.Label(window.actionButton, "Chances", 0f, -15f);
        window.listPanel = build.Scroll(root, "Entries", 0f, -60f, new Vector4(0f, 0f, 600f, 440f)).clip;
        return window.gameObject;
    }

    private static UITextWidget SmallLabel(UITextWidget label)
    {
        label.transform.localScale = new Vector3(DrawPrefabs.SmallPrint, DrawPrefabs.SmallPrint, 1f);
        return label;
    }

    // A token reward row, 55 tall: the reward with its count, name and kind,
    // the cost, and the redeem button with the redeemed mark in its place.
    public static GameObject TokenEntry(PrefabBuilder build)
    {
        TokenEntryCell cell = build.Root<TokenEntryCell>("TokenEntry");
        GameObject root = cell.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(580f, global::TokenEventWindow.RowStep - 5f, 1f);
        cell.rewardSecondSprite = build.Sprite(root, "RewardFrame", -250f, 0f);
        cell.rewardIconSprite = build.Sprite(root, "RewardIcon", -250f, 0f);
        // The counts at their icons' lower right corners, the name over its
        // kind beside the reward, each in the small print, so that two lines
        // stand apart inside the row.
        cell.rewardCountLabel = SmallLabel(build.Label(root, "RewardCount", -215f, -14f));
        cell.rewardNameLabel = SmallLabel(build.LeftLabel(root, "RewardName", -190f, 13f));
        cell.kindLabel = SmallLabel(build.LeftLabel(root, "Kind", -190f, -13f));
        cell.costIconSprite = build.Sprite(root, "CostIcon", 20f, 0f);
        cell.costCountLabel = SmallLabel(build.Label(root, "CostCount", 50f, -14f));
        cell.costNameLabel = build.Label(root, "CostName", 110f, 0f);
        cell.redeemButton = build.Button(root, "Redeem", 230f, 0f, 100f, 44f);
        cell.redeemedMark = StateMarks.Tick(build, root, "Redeemed", 230f, 0f, StateMarks.SmallSize);
        cell.redeemedMark.gameObject.SetActive(false);
        return root;
    }

    // Type 136: the hero pages over the draw buttons and their marks, the
    // counts, the pools, the dates and countdowns, and the scrolled log.
    public static GameObject RecruitEventWindow(PrefabBuilder build)
    {
        RecruitEventWindow window = build.Window<RecruitEventWindow>("RecruitEventWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        OfficialEventPrefabs.DatePair(build, root, 360f, out window.startDateLabel, out window.endDateLabel);
        // Under the end date, beside the help.
        window.endCountdownLabel = build.Label(root, "EndCountdown", 120f, 320f);
        window.currencyLabel = build.Label(root, "Currency", -200f, 320f);
        window.helpButton = build.Button(root, "Help", 250f, 320f, 60f, 60f);
        window.heroNameLabel = build.Label(root, "HeroName", -100f, 280f);
        window.modelRoot = build.Child(root, "Models", -100f, 150f).transform;
        window.guaranteeCountMark = build.Sprite(root, "GuaranteeCount", 180f, 250f).gameObject;
        window.guaranteeLabel = build.Label(window.guaranteeCountMark, "Left", 0f, 0f);
        window.guaranteedMark = build.Sprite(root, "Guaranteed", 180f, 250f).gameObject;
        window.flagOnMark = build.Sprite(root, "FlagOn", 180f, 200f).gameObject;
        window.flagOffMark = build.Sprite(root, "FlagOff", 180f, 200f).gameObject;
        window.firstCountLabel = build.Label(root, "FirstCount", 180f, 160f);
        window.secondCountLabel = build.Label(root, "SecondCount", 180f, 120f);
        window.freeDrawButton = build.Button(root, "FreeDraw", -150f, -20f, 160f, 60f);
        // The free draw's mark at the button's corner, off its caption.
        window.freeMark = build.Sprite(window.freeDrawButton, "Free", 66f, 22f);
        window.freeCountdownLabel = build.Label(window.freeDrawButton, "Countdown", 0f, -40f);
        window.drawButton = build.Button(root, "Draw", 50f, -20f, 160f, 60f);
        window.poolLabel1 = build.Label(root, "Pool1", -150f, -90f);
        window.poolLabel2 = build.Label(root, "Pool2", 50f, -90f);
        window.poolLabel3 = build.Label(root, "Pool3", -150f, -130f);
        window.poolLabel4 = build.Label(root, "Pool4", 50f, -130f);
        // The log under the draws, above the hub's bar of feature buttons.
        window.logScroll = build.Scroll(root, "Log", 200f, -50f, new Vector4(0f, -50f, 200f, 120f)).scroll;
        return window.gameObject;
    }

    // A row of the recruit log, 20 tall: the place and name, the count.
    public static GameObject RecruitLogRow(PrefabBuilder build)
    {
        RecruitLogCell cell = build.Root<RecruitLogCell>("RecruitLogRow");
        GameObject root = cell.gameObject;
        cell.nameLabel = build.Label(root, "Name", -40f, 0f);
        cell.countLabel = build.Label(root, "Count", 70f, 0f);
        return root;
    }
}
