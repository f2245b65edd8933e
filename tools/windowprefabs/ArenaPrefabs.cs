using NexilEngine;

// The arena's windows: the arena (type 73) with its three cards and the
// lucky ranks (type 74).
public static class ArenaPrefabs
{
    public const float RowStep = 40f;

    private static LuckyRankRow[] RankRows(PrefabBuilder build, GameObject parent, string name, float x)
    {
        LuckyRankRow[] rows = new LuckyRankRow[global::ArenaLuckyRankWindow.Rows];
        for (int i = 0; i < rows.Length; i++)
        {
            GameObject row = build.Child(parent, name + i, x, 200f - RowStep * i);
            LuckyRankRow cells = row.AddComponent<LuckyRankRow>();
            cells.firstLabel = build.Label(row, "Rank", -110f, 0f);
            cells.nameLabel = build.Label(row, "Name", 0f, 0f);
            cells.secondLabel = build.Label(row, "Number", 110f, 0f);
            rows[i] = cells;
        }
        return rows;
    }

    // Type 74: the winners' table on the left, the lucky ranks' on the right.
    public static GameObject ArenaLuckyRankWindow(PrefabBuilder build)
    {
        ArenaLuckyRankWindow window = build.Window<ArenaLuckyRankWindow>("ArenaLuckyRankWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.winnerRows = RankRows(build, root, "Winner", -160f);
        window.rankRows = RankRows(build, root, "Rank", 160f);
        window.closeButton = build.Button(root, "Close", 280f, 300f, 60f, 60f);
        return window.gameObject;
    }

    public static readonly Vector4 ListClip = new Vector4(0f, -250f, 620f, 500f);

    private static UIWidgetPanel Tab(PrefabBuilder build, GameObject root, string name, out GameObject tabRoot)
    {
        tabRoot = build.Child(root, name, 0f, 0f);
        return build.Scroll(tabRoot, name + "List", 0f, 250f, ListClip).clip;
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
        window.rankLabel = build.Label(tabRoot, "OwnRank", -200f, 330f);
        window.challengePointsLabel = build.Label(tabRoot, "Points", 200f, 330f);
        window.countdownLabel = build.Label(tabRoot, "Countdown", 0f, -280f);
        window.countdownObject = build.Label(tabRoot, "CountdownText", -120f, -280f).gameObject;
        window.settlementOpenMarker = build.Sprite(tabRoot, "SettlementOpen", 0f, -280f).gameObject;
        window.settlementOpenMarker.SetActive(false);
        window.rankPanel = Tab(build, root, "Ranking", out tabRoot);
        window.rankRoot = tabRoot;
        window.luckyRankButton = build.Button(tabRoot, "LuckyRanks", 220f, -280f, 120f, 50f);
        window.shopPanel = Tab(build, root, "Shop", out tabRoot);
        window.shopRoot = tabRoot;
        window.shopPointsLabel = build.Label(tabRoot, "Points", 200f, 330f);
        window.backButton = build.Button(root, "Back", -280f, 480f, 80f, 60f);
        // Along the bottom, clear of the pages, which stretch with the screen.
        window.challengeTabButton = build.Button(root, "ChallengeTab", -200f, -470f, 160f, 60f);
        window.rankTabButton = build.Button(root, "RankingTab", 0f, -470f, 160f, 60f);
        window.shopTabButton = build.Button(root, "ShopTab", 200f, -470f, 160f, 60f);
        return window.gameObject;
    }

    private static void Units(PrefabBuilder build, GameObject root, UISpriteWidget[] icons, UISpriteWidget[] frames)
    {
        for (int i = 0; i < icons.Length; i++)
        {
            frames[i] = build.Sprite(root, "UnitFrame" + i, -60f + 60f * i, -20f);
            icons[i] = build.Sprite(frames[i].gameObject, "UnitIcon" + i, 0f, 0f);
        }
    }

    private static GameObject Card(PrefabBuilder build, GameObject root, float height)
    {
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(600f, height, 1f);
        // A widget's scale is its size: the list measures its cards by it.
        build.Sprite(root, "Background", 0f, 0f).transform.localScale = new Vector3(600f, height, 1f);
        return root;
    }

    // In the 100-high card: the button from 42 down to -2, the caption's
    // line from -4 to -24, the countdown's from -26 to -46.
    public const float ChallengeButtonY = 20f;
    public const float ChallengeButtonHeight = 44f;
    public const float CountdownCaptionY = -14f;
    public const float CountdownY = -36f;

    public static GameObject ArenaChallengeCell(PrefabBuilder build)
    {
        ArenaChallengeCell cell = build.Root<ArenaChallengeCell>("ArenaChallengeCell");
        GameObject root = Card(build, cell.gameObject, 100f);
        cell.nameLabel = build.Label(root, "Name", -160f, 25f);
        cell.numberLabel = build.Label(root, "Number", -160f, -25f);
        cell.rankLabel = build.Label(root, "Rank", -260f, 0f);
        cell.firstCounterLabel = build.Label(root, "CounterA", 40f, 25f);
        cell.secondCounterLabel = build.Label(root, "CounterB", 40f, -25f);
        cell.secondTextLabel = build.Label(root, "SecondText", 120f, 25f);
        Units(build, root, cell.unitIcons, cell.unitFrames);
        // The button at the top of the right end; under it, in a smaller
        // hand, the countdown's caption and then the countdown, one line
        // each: side by side they did not fit beside the counters.
        cell.challengeControls = build.Child(root, "Challenge", 230f, ChallengeButtonY);
        cell.challengeButton = build.Button(cell.challengeControls, "ChallengeButton", 0f, 0f, 100f, ChallengeButtonHeight);
        cell.ownEntryMarker = StateMarks.Picture(build, root, "Own", 230f, ChallengeButtonY, StateMarks.OwnEntrySprite,
                                                 ChallengeButtonHeight).gameObject;
        cell.luckyMarker = StateMarks.Picture(build, root, "Lucky", -280f, 35f, StateMarks.LuckyRankSprite,
                                              StateMarks.SmallSize).gameObject;
        cell.badge = build.Sprite(root, "Badge", -280f, -35f).gameObject;
        cell.countdownCaption = Small(build.Label(root, "CountdownCaption", 230f, CountdownCaptionY));
        cell.countdownLabel = Small(build.Label(root, "Countdown", 230f, CountdownY));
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
        cell.rankLabel = build.Label(root, "Rank", -260f, 0f);
        cell.nameLabel = build.Label(root, "Name", -160f, 20f);
        cell.numberLabel = build.Label(root, "Number", -160f, -20f);
        Units(build, root, cell.unitIcons, cell.unitFrames);
        cell.badge = build.Sprite(root, "Badge", -280f, -35f).gameObject;
        cell.lineupButton = build.Button(root, "Lineup", 230f, 0f, 100f, 60f);
        return root;
    }

    public static GameObject ArenaShopCell(PrefabBuilder build)
    {
        ArenaShopCell cell = build.Root<ArenaShopCell>("ArenaShopCell");
        GameObject root = Card(build, cell.gameObject, 94f);
        cell.itemButton = build.Button(root, "Item", -250f, 0f, 80f, 80f);
        cell.frameSprite = build.Sprite(cell.itemButton, "Frame", 0f, 0f);
        cell.iconSprite = build.Sprite(cell.itemButton, "Icon", 0f, 0f);
        // The goods' name over its description (in a smaller hand), the
        // price and what is left of the offer right of them.
        cell.nameLabel = build.Label(root, "Name", -100f, 28f);
        cell.descriptionLabel = Small(build.Label(root, "Description", -60f, -5f));
        cell.amountLabel = Small(build.Label(root, "Amount", -250f, -36f));
        cell.priceLabel = build.Label(root, "Price", 150f, 28f);
        cell.firstCurrencyIcon = build.Sprite(root, "CurrencyA", 110f, 28f).gameObject;
        cell.secondCurrencyIcon = build.Sprite(root, "CurrencyB", 110f, 28f).gameObject;
        cell.remainingLabel = Small(build.Label(root, "Remaining", 130f, -32f));
        cell.secondRemainingLabel = Small(build.Label(root, "RemainingB", 170f, -32f));
        cell.levelObject = build.Child(root, "Level", 195f, 28f);
        cell.levelLabel = Small(build.Label(cell.levelObject, "LevelText", 0f, 0f));
        cell.exchangeButton = build.Button(root, "Exchange", 236f, 0f, 124f, 60f);
        return root;
    }
}
