using NexilEngine;

// The arena's windows: the arena (type 73) with its three cards and the
// lucky ranks (type 74).
public static class ArenaPrefabs
{
    public const float RowStep = 40f;
    public const float FirstRowY = 200f;
    // The winners' table holds a name between its numbers, the lucky ranks'
    // only the two numbers, closer together: the tables' columns stand well
    // apart where they meet.
    public const float WinnersX = -170f;
    public const float WinnerColumn = 110f;
    public const float LuckyRanksX = 190f;
    public const float LuckyRankColumn = 80f;

    private static LuckyRankRow[] RankRows(PrefabBuilder build, GameObject parent, string name, float x, float column)
    {
        LuckyRankRow[] rows = new LuckyRankRow[global::ArenaLuckyRankWindow.Rows];
        for (int i = 0; i < rows.Length; i++)
        {
            GameObject row = build.Child(parent, name + i, x, FirstRowY - RowStep * i);
            LuckyRankRow cells = row.AddComponent<LuckyRankRow>();
            cells.firstLabel = build.Label(row, "Rank", -column, 0f);
            cells.nameLabel = build.Label(row, "Name", 0f, 0f);
            cells.secondLabel = build.Label(row, "Number", column, 0f);
            rows[i] = cells;
        }
        return rows;
    }

    // A table's title over the captions of its columns, which stand over
    // the rows' numbers (bare, a rank and a reward read as any two numbers).
    private static void TableHead(PrefabBuilder build, GameObject root, string name, float x, float column, int title,
                                  bool names)
    {
        GameObject head = build.Child(root, name + "Head", x, FirstRowY + RowStep);
        TextLabels.Caption(build, head, "Title", 0f, RowStep, title);
        TextLabels.Caption(build, head, "RankCaption", -column, 0f, global::HeroAdvanceWindow.RankCaptionText);
        if (names)
            TextLabels.Caption(build, head, "NameCaption", 0f, 0f, global::ArenaLuckyRankWindow.PlayerCaptionText);
        TextLabels.Caption(build, head, "NumberCaption", column, 0f, global::ArenaLuckyRankWindow.RewardCaptionText);
    }

    // Type 74: the winners' table on the left, the lucky ranks' on the right.
    public static GameObject ArenaLuckyRankWindow(PrefabBuilder build)
    {
        ArenaLuckyRankWindow window = build.Window<ArenaLuckyRankWindow>("ArenaLuckyRankWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        TableHead(build, root, "Winner", WinnersX, WinnerColumn, global::ArenaLuckyRankWindow.WinnersTitleText, true);
        window.winnerRows = RankRows(build, root, "Winner", WinnersX, WinnerColumn);
        TableHead(build, root, "Rank", LuckyRanksX, LuckyRankColumn, global::ArenaLuckyRankWindow.LuckyRanksTitleText,
                  false);
        window.rankRows = RankRows(build, root, "Rank", LuckyRanksX, LuckyRankColumn);
        // Above the titles' line.
        window.closeButton = build.Button(root, "Close", 280f, 340f, 60f, 60f);
        return window.gameObject;
    }

    // The window keeps its heights at every screen (only the lists stretch
    // with it): from the top the way back, the amounts, the tab's own line
    // (the player's rank and points), the list, the tab's bottom line (the
    // countdown, the lucky ranks) and the tabs, all above the city's bar,
    // which takes the screen's lowest 220.
    public const float OwnLineY = 345f;
    public const float ListTop = 315f;
    public const float ListBottom = -280f;
    public const float BottomLineY = -318f;
    public const float TabY = -384f;
    public const float TabHeight = 60f;
    public const float RankValueX = -150f;
    public const float PointsValueX = 170f;

    public static readonly Vector4 ListClip = new Vector4(0f, (ListBottom - ListTop) * 0.5f, 620f, ListTop - ListBottom);

    // A tab's root, shown while the tab is, and its list. The list stretches
    // with the screen in a box of its own, so that the root, and the lines
    // above and below the list, keep their places: stretched with the list
    // they stood over the amounts and the tabs on a 4:3 screen.
    private static UIWidgetPanel Tab(PrefabBuilder build, GameObject root, string name, out GameObject tabRoot)
    {
        tabRoot = build.Child(root, name, 0f, 0f);
        GameObject box = build.Child(tabRoot, name + PrefabBuilder.ContainerSuffix, 0f, 0f);
        return build.Scroll(box, name + "List", 0f, ListTop, ListClip).clip;
    }

    // A value after its caption (TextLabels.Captioned) in the smaller hand.
    private static UITextWidget SmallCaptioned(PrefabBuilder build, GameObject parent, string name, float x, float y,
                                               int captionText)
    {
        Small(TextLabels.RightCaption(build, parent, name + "Caption", x - TextLabels.UnitGap, y, captionText));
        return Small(build.LeftLabel(parent, name, x, y));
    }

    public const float HeaderY = 420f;
    public const float HeaderMarkSize = 30f;

    // The amounts along the top, the three tabs' roots with their lists, the
    // settlement's countdown and the buttons.
    public static GameObject ArenaWindow(PrefabBuilder build)
    {
        ArenaWindow window = build.Window<ArenaWindow>("ArenaWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.effectObject = build.Sprite(root, "ChallengeEffect", 0f, 0f).gameObject;
        window.effectObject.SetActive(false);
        // Each amount after its currency's picture, as the city's header
        // shows them, and the power after its word: four bare numbers in a
        // row could not be told apart.
        ItemPrefabs.CurrencyMark(build, root, "CoinsMark", -292f, HeaderY, PlayerAttributeStore.Coins, HeaderMarkSize);
        window.coinsLabel = build.LeftLabel(root, "Coins", -270f, HeaderY);
        ItemPrefabs.CurrencyMark(build, root, "PremiumMark", -142f, HeaderY, PlayerAttributeStore.Premium, HeaderMarkSize);
        window.premiumLabel = build.LeftLabel(root, "Premium", -120f, HeaderY);
        build.LeftLabel(root, "FightValueTitle", -10f, HeaderY, "Power");
        window.fightLabel = build.LeftLabel(root, "FightValue", 80f, HeaderY);
        ItemPrefabs.CurrencyMark(build, root, "StaminaMark", 208f, HeaderY, global::ArenaWindow.ChallengeStamina,
                                 HeaderMarkSize);
        window.staminaLabel = build.LeftLabel(root, "Stamina", 230f, HeaderY);
        GameObject tabRoot;
        window.challengePanel = Tab(build, root, "Challenge", out tabRoot);
        window.challengeRoot = tabRoot;
        window.rankLabel = TextLabels.Captioned(build, tabRoot, "OwnRank", RankValueX, OwnLineY,
                                                global::HeroAdvanceWindow.RankCaptionText);
        window.challengePointsLabel = TextLabels.Captioned(build, tabRoot, "Points", PointsValueX, OwnLineY,
                                                           global::ArenaWindow.PointsCaptionText);
        // The countdown after its caption, which hides with it.
        window.countdownObject = TextLabels.RightCaption(build, tabRoot, "CountdownText", -TextLabels.UnitGap,
                                                         BottomLineY, global::ArenaChallengeCell.CountdownCaption)
                                     .gameObject;
        window.countdownLabel = build.LeftLabel(tabRoot, "Countdown", 0f, BottomLineY);
        window.settlementOpenMarker = build.Sprite(tabRoot, "SettlementOpen", 0f, BottomLineY).gameObject;
        window.settlementOpenMarker.SetActive(false);
        window.rankPanel = Tab(build, root, "Ranking", out tabRoot);
        window.rankRoot = tabRoot;
        window.luckyRankButton = build.Button(tabRoot, "LuckyRanks", 220f, BottomLineY, 120f, 50f);
        // The window opens on its first tab: the others wait hidden (shown
        // until the first fill, the three tabs' lines lay over one another).
        tabRoot.SetActive(false);
        window.shopPanel = Tab(build, root, "Shop", out tabRoot);
        window.shopRoot = tabRoot;
        window.shopPointsLabel = TextLabels.Captioned(build, tabRoot, "Points", PointsValueX, OwnLineY,
                                                      global::ArenaWindow.PointsCaptionText);
        tabRoot.SetActive(false);
        window.backButton = build.Button(root, "Back", -280f, 480f, 80f, 60f);
        window.challengeTabButton = build.Button(root, "ChallengeTab", -200f, TabY, 160f, TabHeight);
        window.rankTabButton = build.Button(root, "RankingTab", 0f, TabY, 160f, TabHeight);
        window.shopTabButton = build.Button(root, "ShopTab", 200f, TabY, 160f, TabHeight);
        return window.gameObject;
    }

    // A card's three units, small pictures in a row under the player's
    // name, their frames sized here so that they stay inside the card (at a
    // picture's full size they hung out below it).
    public const float UnitFrameSize = 40f;
    public const float UnitIconShare = 0.9f;
    public const float UnitStep = 46f;
    public const float NameX = -228f;

    private static void Units(PrefabBuilder build, GameObject root, float y, UISpriteWidget[] icons,
                              UISpriteWidget[] frames)
    {
        for (int i = 0; i < icons.Length; i++)
        {
            frames[i] = build.Sprite(root, "UnitFrame" + i, NameX + UnitFrameSize * 0.5f + UnitStep * i, y,
                                     string.Empty, UnitFrameSize);
            icons[i] = build.Sprite(frames[i].gameObject, "UnitIcon" + i, 0f, 0f);
            icons[i].transform.localScale = new Vector3(UnitIconShare, UnitIconShare, 1f);
        }
    }

    public const float CardWidth = 600f;

    // The card's box, which the list measures it by and a finger presses,
    // and its plate, which the dressing sizes to the box as a sliced panel
    // under everything the card shows (a plate stretched to the card by its
    // scale blurred its border).
    private static GameObject Card(PrefabBuilder build, GameObject root, float height)
    {
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(CardWidth, height, 1f);
        build.RowPlate(root);
        return root;
    }

    // The rank in the card's left column, the lucky mark over it and the
    // badge under it.
    public const float RankX = -265f;
    public const float MarkX = -282f;
    public const float MarkY = 32f;

    // The values' column: each value after its caption, two lines.
    public const float ValueX = 18f;
    public const float VipValueX = 122f;
    public const float ValueLineY = 25f;

    // In the 100-high card: the button from 42 down to -2, the caption's
    // line from -4 to -24, the countdown's from -26 to -46.
    public const float ChallengeButtonY = 20f;
    public const float ChallengeButtonHeight = 44f;
    public const float CountdownCaptionY = -14f;
    public const float CountdownY = -36f;
    // Far enough in that the countdown's caption ends inside the card.
    public const float RightColumnX = 220f;

    public static GameObject ArenaChallengeCell(PrefabBuilder build)
    {
        ArenaChallengeCell cell = build.Root<ArenaChallengeCell>("ArenaChallengeCell");
        GameObject root = Card(build, cell.gameObject, 100f);
        cell.rankLabel = build.Label(root, "Rank", RankX, 0f);
        // The name, the entry's second text under it in a smaller hand and
        // the units under that.
        cell.nameLabel = build.LeftLabel(root, "Name", NameX, 28f);
        cell.secondTextLabel = Small(build.LeftLabel(root, "SecondText", NameX, 6f));
        Units(build, root, -27f, cell.unitIcons, cell.unitFrames);
        cell.firstCounterLabel = TextLabels.Captioned(build, root, "CounterA", ValueX, ValueLineY,
                                                      global::HeroAdvanceWindow.LevelCaptionText);
        cell.numberLabel = TextLabels.Captioned(build, root, "Number", VipValueX, ValueLineY,
                                                global::ArenaWindow.VipCaptionText);
        cell.secondCounterLabel = TextLabels.Captioned(build, root, "CounterB", ValueX, -ValueLineY,
                                                       global::ChallengeWindow.OwnPowerCaptionText);
        // The button at the top of the right end; under it, in a smaller
        // hand, the countdown's caption and then the countdown, one line
        // each: side by side they did not fit beside the counters.
        cell.challengeControls = build.Child(root, "Challenge", RightColumnX, ChallengeButtonY);
        cell.challengeButton = build.Button(cell.challengeControls, "ChallengeButton", 0f, 0f, 100f, ChallengeButtonHeight);
        cell.ownEntryMarker = StateMarks.Picture(build, root, "Own", RightColumnX, ChallengeButtonY, StateMarks.OwnEntrySprite,
                                                 ChallengeButtonHeight).gameObject;
        cell.luckyMarker = StateMarks.Picture(build, root, "Lucky", MarkX, MarkY, StateMarks.LuckyRankSprite,
                                              StateMarks.SmallSize).gameObject;
        cell.badge = build.Sprite(root, "Badge", MarkX, -MarkY).gameObject;
        cell.countdownCaption = Small(build.Label(root, "CountdownCaption", RightColumnX, CountdownCaptionY));
        cell.countdownLabel = Small(build.Label(root, "Countdown", RightColumnX, CountdownY));
        return root;
    }

    public const float SmallText = 20f;

    private static UITextWidget Small(UITextWidget label)
    {
        label.transform.localScale = new Vector3(SmallText, SmallText, 1f);
        return label;
    }

    public static GameObject ArenaRankCell(PrefabBuilder build)
    {
        ArenaRankCell cell = build.Root<ArenaRankCell>("ArenaRankCell");
        GameObject root = Card(build, cell.gameObject, 94f);
        cell.rankLabel = build.Label(root, "Rank", RankX, 0f);
        cell.nameLabel = build.LeftLabel(root, "Name", NameX, 22f);
        Units(build, root, -22f, cell.unitIcons, cell.unitFrames);
        cell.numberLabel =
            TextLabels.Captioned(build, root, "Number", ValueX, 0f, global::ArenaWindow.VipCaptionText);
        cell.badge = build.Sprite(root, "Badge", MarkX, -MarkY).gameObject;
        cell.lineupButton = build.Button(root, "Lineup", 230f, 0f, 100f, 60f);
        return root;
    }

    // The shop card's lines right of the goods' picture: its name, its
    // description in a smaller hand, and the price after the currency's
    // picture with what is left of the offer and the level it needs, each
    // after its caption, all left of the exchange button.
    public const float GoodsTextX = -198f;
    public const float OfferLineY = -30f;
    public const float RemainingX = 18f;
    public const float LevelX = 120f;
    public const float PriceMarkSize = 26f;

    public static GameObject ArenaShopCell(PrefabBuilder build)
    {
        ArenaShopCell cell = build.Root<ArenaShopCell>("ArenaShopCell");
        GameObject root = Card(build, cell.gameObject, 94f);
        cell.itemButton = build.Button(root, "Item", -250f, 0f, 80f, 80f);
        cell.frameSprite = build.Sprite(cell.itemButton, "Frame", 0f, 0f);
        cell.iconSprite = build.Sprite(cell.itemButton, "Icon", 0f, 0f);
        cell.amountLabel = Small(build.Label(root, "Amount", -250f, -36f));
        cell.nameLabel = build.LeftLabel(root, "Name", GoodsTextX, 26f);
        cell.descriptionLabel = Small(build.LeftLabel(root, "Description", GoodsTextX, -2f));
        cell.firstCurrencyIcon = build.Sprite(root, "CurrencyA", GoodsTextX + PriceMarkSize * 0.5f, OfferLineY,
                                              string.Empty, PriceMarkSize).gameObject;
        cell.secondCurrencyIcon = ItemPrefabs.CurrencyMark(build, root, "CurrencyB", GoodsTextX + PriceMarkSize * 0.5f,
                                                           OfferLineY, global::ArenaShopCell.SecondCurrency,
                                                           PriceMarkSize).gameObject;
        cell.priceLabel =
            Small(build.LeftLabel(root, "Price", GoodsTextX + PriceMarkSize + TextLabels.UnitGap, OfferLineY));
        cell.remainingLabel = SmallCaptioned(build, root, "Remaining", RemainingX, OfferLineY,
                                             global::ArenaWindow.RemainingCaptionText);
        // Both remaining labels carry the same count: one shows it (side by
        // side they read "5 5"); the other stays for the card to fill, hidden.
        cell.secondRemainingLabel = Small(build.LeftLabel(root, "RemainingB", RemainingX, OfferLineY));
        cell.secondRemainingLabel.gameObject.SetActive(false);
        // The level's caption hides with its value.
        cell.levelObject = build.Child(root, "Level", 0f, 0f);
        cell.levelLabel = SmallCaptioned(build, cell.levelObject, "LevelText", LevelX, OfferLineY,
                                         global::HeroAdvanceWindow.LevelCaptionText);
        cell.exchangeButton = build.Button(root, "Exchange", 236f, 0f, 124f, 60f);
        return root;
    }
}
