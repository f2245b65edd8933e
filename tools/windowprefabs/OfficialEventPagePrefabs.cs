using NexilEngine;

// The official event hub (type 186), its tabs and its pages.
public static class OfficialEventPagePrefabs
{
    private const int NoPage = EventPageWindow.NoPageRecord;

    public static readonly Vector4 TabClip =
        new Vector4(global::ActivityWindows.TabStripCentre, 0f, global::OfficialEventHubWindow.ClipWidth,
                    global::OfficialEventHubWindow.ClipHeight);

    // The strip of page tabs along the top; the page opens beside it.
    public static GameObject OfficialEventHubWindow(PrefabBuilder build)
    {
        OfficialEventHubWindow window = build.Window<OfficialEventHubWindow>("OfficialEventHubWindow");
        GameObject root = window.rootWidget.gameObject;
        OfficialEventPrefabs.TabBarPlate(build, root);
        GameObject bar = OfficialEventPrefabs.TabBar(build, root);
        window.tabContainer = OfficialEventPrefabs.TabStrip(build, bar, TabClip).gameObject;
        window.closeButton = build.Button(root, "Close", OfficialEventPrefabs.TabBarCloseX, OfficialEventPrefabs.TabBarY, 90f, 60f);
        return window.gameObject;
    }

    // A tab as the official events' bar draws its own.
    public static GameObject OfficialEventTab(PrefabBuilder build)
    {
        OfficialEventTabCell tab = build.Root<OfficialEventTabCell>("OfficialEventTabCell");
        OfficialEventPrefabs.TabFace(build, tab.gameObject, out tab.button, out tab.marker, out tab.icon, out tab.titleLabel,
                                     OfficialEventTabCell.NormalSprite);
        return tab.gameObject;
    }

    // The draw page of one of its two events.
    public static GameObject EventDrawWindow(PrefabBuilder build, EnumUIType type, int eventId, int pageRecord)
    {
        EventDrawWindow window = Page<EventDrawWindow>(build, type, eventId, pageRecord);
        GameObject root = window.rootWidget.gameObject;
        window.currencyLabelA = build.Label(root, "Premium", -160f, 380f);
        window.currencyLabelB = build.Label(root, "Coins", 160f, 380f);
        window.countdownLabel = build.Label(root, "Countdown", 0f, 200f);
        window.shortcutButton = build.Button(root, "Preview", 220f, 200f, 120f, 50f);
        // A side whose draws are used up says so in the count's place.
        window.availableA = build.Child(root, "AvailableA", -150f, 0f);
        window.countLabelA = build.Label(window.availableA, "CountA", 0f, 0f);
        window.usedUpA = TextLabels.Caption(build, root, "UsedUpA", -150f, 0f, HeroDrawManager.SoldOutTip).gameObject;
        window.optionPairA = build.Child(root, "PairA", -150f, -60f);
        window.valueLabelA = build.Label(root, "ValueA", -150f, 40f);
        window.availableB = build.Child(root, "AvailableB", 150f, 0f);
        window.countLabelB = build.Label(window.availableB, "CountB", 0f, 0f);
        window.usedUpB = TextLabels.Caption(build, root, "UsedUpB", 150f, 0f, HeroDrawManager.SoldOutTip).gameObject;
        window.optionPairB = build.Child(root, "PairB", 150f, -60f);
        window.valueLabelB = build.Label(root, "ValueB", 150f, 40f);
        for (int i = 0; i < window.optionButtons.Length; i++)
            window.optionButtons[i] = build.Button(root, "Option" + (i + 1), -225f + 150f * i, -200f, 130f, 56f);
        return window.gameObject;
    }

    public static GameObject EventRecruitEntryWindow(PrefabBuilder build, EnumUIType type, int eventId, int pageRecord)
    {
        EventRecruitEntryWindow window = Page<EventRecruitEntryWindow>(build, type, eventId, pageRecord);
        GameObject root = window.rootWidget.gameObject;
        window.stateValueLabel = build.Label(root, "StateValue", 0f, 60f);
        window.recruitButton = build.Button(root, "Recruit", 0f, -200f, 160f, 56f);
        return window.gameObject;
    }

    public static GameObject EventShortcutWindow(PrefabBuilder build, EnumUIType type, int eventId, int pageRecord)
    {
        EventShortcutWindow window = Page<EventShortcutWindow>(build, type, eventId, pageRecord);
        GameObject root = window.rootWidget.gameObject;
        window.shortcutA = build.Button(root, "Challenge", -120f, -200f, 160f, 56f);
        window.shortcutB = build.Button(root, "Arena", 120f, -200f, 160f, 56f);
        return window.gameObject;
    }

    public static GameObject EventProgressWindow(PrefabBuilder build, EnumUIType type, int eventId, int pageRecord,
                                                 int step, int units)
    {
        EventProgressWindow window = Page<EventProgressWindow>(build, type, eventId, pageRecord);
        window.pointsPerStep = step;
        window.unitsPerStep = units;
        GameObject root = window.rootWidget.gameObject;
        window.pointsLabel = build.Label(root, "Points", 0f, 160f);
        window.progressSlider = build.Slider(root, "Progress", 0f, 120f, 400f);
        window.toNextLabel = build.Label(root, "ToNext", -150f, 80f);
        window.nextRewardLabel = build.Label(root, "NextReward", 150f, 80f);
        window.unitsLabel = build.Label(root, "Units", 0f, 20f);
        window.stateValueLabel = build.Label(root, "StateValue", 0f, -40f);
        window.claimButton = build.Button(root, "Claim", -120f, -200f, 160f, 56f).AddComponent<UIButtonTint>();
        window.shortcutButton = build.Button(root, "Preview", 120f, -200f, 160f, 56f);
        return window.gameObject;
    }

    public static readonly Vector4 ClaimClip = new Vector4(-1f, 3.6f, global::EventRewardClaimWindow.ClipWidth,
                                                           global::EventRewardClaimWindow.ClipHeight);

    // The tiers in a column 92 apart under a clipped panel.
    public static GameObject EventRewardClaimWindow(PrefabBuilder build, EnumUIType type, int eventId)
    {
        EventRewardClaimWindow window = Page<EventRewardClaimWindow>(build, type, eventId, NoPage);
        GameObject root = window.rootWidget.gameObject;
        window.countLabel = build.Label(root, "Count", 0f, 200f);
        window.requestButton = build.Button(root, "Recharge", 180f, 200f, 140f, 56f);
        ScrollArea list = build.Scroll(root, "Tiers", 0f, 0f, ClaimClip);
        window.scrollPanel = list.clip;
        window.listContainer = list.content;
        UIGridLayout grid = list.content.AddComponent<UIGridLayout>();
        grid.flow = UIGridFlow.Horizontal;
        grid.perLine = 1;
        grid.cellPitchY = global::EventRewardClaimWindow.PanelPitch;
        return window.gameObject;
    }

    public static GameObject EventClaimPanel(PrefabBuilder build)
    {
        EventClaimPanel panel = build.Root<EventClaimPanel>("EventClaimPanel");
        GameObject root = panel.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(280f, global::EventRewardClaimWindow.PanelPitch, 1f);
        panel.titleLabel = build.Label(root, "Title", -60f, 20f);
        panel.glyphRow = build.Child(root, "Glyphs", -100f, -15f).AddComponent<UIGridLayout>();
        panel.glyphRow.cellPitchX = 20f;
        panel.glyphPrefab = build.Sprite(root, "Glyph", 0f, 0f).gameObject;
        panel.glyphPrefab.SetActive(false);
        panel.claimButton = build.Button(root, "Claim", 100f, 0f, 90f, 44f);
        panel.claimedMark = StateMarks.Tick(build, root, "Claimed", 100f, 0f, StateMarks.SmallSize).gameObject;
        panel.belowMark = StateMarks.Lock(build, root, "Below", 100f, 0f, StateMarks.SmallSize).gameObject;
        return root;
    }

    // Two offers side by side: price, remaining count, detail and buy.
    public static GameObject EventOfferWindow(PrefabBuilder build, EnumUIType type, int eventId, int pageRecord)
    {
        EventOfferWindow window = Page<EventOfferWindow>(build, type, eventId, pageRecord);
        GameObject root = window.rootWidget.gameObject;
        for (int i = 0; i < 2; i++)
        {
            GameObject offer = build.Child(root, "Offer" + (i + 1), -150f + 300f * i, 0f);
            window.priceLabels[i] = build.Label(offer, "Price", 0f, 60f);
            window.remainingLabels[i] = build.Label(offer, "Remaining", 0f, 20f);
            window.detailButtons[i] = build.Button(offer, "Detail", 0f, 120f, 100f, 100f);
            window.buyButtons[i] = build.Button(offer, "Buy", 0f, -60f, 140f, 56f);
        }
        return window.gameObject;
    }

    public static GameObject EventBattleSoulWindow(PrefabBuilder build)
    {
        EventBattleSoulWindow window = Page<EventBattleSoulWindow>(build, global::EventBattleSoulWindow.WindowType,
                                                                   global::EventBattleSoulWindow.PageEvent,
                                                                   global::EventBattleSoulWindow.Page);
        GameObject root = window.rootWidget.gameObject;
        window.pageTextLabel = build.Label(root, "PageText", 0f, 200f);
        window.cooldownLabel = build.Label(root, "Cooldown", 0f, -140f);
        window.actionButton = build.Button(root, "Fight", 0f, -200f, 160f, 56f).AddComponent<UIButtonTint>();
        return window.gameObject;
    }

    // The page's decoration: a stand with its figure.
    public static GameObject BattleSoulDecoration(PrefabBuilder build)
    {
        GameObject root = build.Root("BattleSoulDecoration");
        build.Child(root, "Figure", 0f, 0f);
        return root;
    }

    public static GameObject EventCountPopup(PrefabBuilder build)
    {
        EventCountPopup window = build.Window<EventCountPopup>("EventCountPopup");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.countLabel = build.Label(root, "Count", 0f, 40f);
        window.closeButtonA = build.Button(root, "Close", 160f, 120f, 60f, 60f);
        window.closeButtonB = build.Button(root, "Ok", 0f, -80f, 140f, 56f);
        return window.gameObject;
    }

    // A page of one of its two events, with the event texts on top.
    private static T Page<T>(PrefabBuilder build, EnumUIType type, int eventId, int pageRecord) where T : EventPageWindow
    {
        T window = build.Window<T>(typeof(T).Name + (int)type);
        window.pageType = type;
        window.eventId = eventId;
        window.pageRecordId = pageRecord;
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        EventTexts(build, window, root);
        return window;
    }

    private static void EventTexts(PrefabBuilder build, EventPageWindow window, GameObject root)
    {
        window.eventTitleLabel = build.Label(root, "EventTitle", 0f, 330f);
        window.eventTextLabel = build.Label(root, "EventText", 0f, 300f);
        window.pageTitleLabel = build.Label(root, "PageTitle", 0f, 260f);
    }
}
