using System.Collections.Generic;
using NexilEngine;

// The legion windows, their list cells and the legion bar they share.
public static class LegionPrefabs
{
    public static readonly Vector4 ListClip = new Vector4(0f, 0f, 600f, 630f);
    public const float CellHeight = 100f;
    // The log's line of what happened wraps within the row, right of the
    // portrait.
    public const int LogLineWidth = 440;

    // Four layouts in one bar, all hidden: the window shows the one it picks.
    // Layouts 0 and 2 are an ordinary member's (no management button).
    public static GameObject NavBar(PrefabBuilder build)
    {
        LegionNavBar bar = build.Root<LegionNavBar>("LegionNavBar");
        GameObject root = bar.gameObject;
        GameObject[] layouts = new GameObject[LegionNavBar.Layouts];
        GameObject[] dots = new GameObject[LegionNavBar.Layouts];
        GameObject[] close = new GameObject[LegionNavBar.Layouts];
        GameObject[] members = new GameObject[LegionNavBar.Layouts];
        GameObject[] contact = new GameObject[LegionNavBar.Layouts];
        GameObject[] log = new GameObject[LegionNavBar.Layouts];
        GameObject[] manage = new GameObject[2];
        for (int k = 0; k < LegionNavBar.Layouts; k++)
        {
            GameObject layout = build.Child(root, "Layout" + k, 0f, 0f);
            layouts[k] = layout;
            close[k] = build.Button(layout, "Close", 260f, 0f, 80f, 70f);
            members[k] = build.Button(layout, "Members", -240f, 0f, 100f, 70f);
            dots[k] = build.Sprite(members[k], "Dot", 40f, 30f, CityPrefabs.DotSprite).gameObject;
            contact[k] = build.Button(layout, "Contact", -120f, 0f, 100f, 70f);
            log[k] = build.Button(layout, "Log", 0f, 0f, 100f, 70f);
            if (k % 2 == 1)
                manage[k / 2] = build.Button(layout, "Manage", 120f, 0f, 100f, 70f);
            layout.SetActive(false);
        }
        bar.layout0 = layouts[0];
        bar.layout1 = layouts[1];
        bar.layout2 = layouts[2];
        bar.layout3 = layouts[3];
        bar.noticeDot0 = dots[0];
        bar.noticeDot1 = dots[1];
        bar.noticeDot2 = dots[2];
        bar.noticeDot3 = dots[3];
        bar.closeButtons = close;
        bar.memberButtons = members;
        bar.contactButtons = contact;
        bar.logButtons = log;
        bar.manageButtons = manage;
        return root;
    }

    // Type 79: the legion's figures at the top, the buildings in the middle,
    // the bar along the bottom.
    public static GameObject MainWindow(PrefabBuilder build)
    {
        LegionMainWindow window = build.Window<LegionMainWindow>("LegionMainWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.nameLabel = build.Label(root, "Name", -150f, 330f);
        window.levelLabel = build.Label(root, "Level", 100f, 330f);
        window.membersLabel = build.Label(root, "Members", -150f, 290f);
        window.fundsLabel = TextLabels.Captioned(build, root, "Funds", 100f, 290f, LegionMainWindow.FundsCaptionText);
        window.contributionLabel = TextLabels.Captioned(build, root, "Contribution", -60f, 250f,
                                             LegionMainWindow.ContributionCaptionText);
        window.noticeLabel = build.Label(root, "Notice", -100f, 170f);
        // Wide enough for its caption, which the leader sees.
        window.editNoticeButton = build.Button(root, "EditNotice", 230f, 170f, 110f, 60f);
        window.listButton = build.Button(root, "List", 240f, 330f, 100f, 60f);
        window.donateButton = build.Button(root, "Donate", -200f, 0f, 140f, 140f);
        window.legionLevelLabel = build.Label(window.donateButton, "LegionLevel", 0f, -48f);
        window.shopButton = build.Button(root, "Shop", 0f, 0f, 140f, 140f);
        window.shopLevelLabel = build.Label(window.shopButton, "ShopLevel", 0f, -48f);
        window.visitButton = build.Button(root, "Visit", 200f, 0f, 140f, 140f);
        window.visitLevelLabel = build.Label(window.visitButton, "VisitLevel", 0f, -48f);
        window.visitedMark = StateMarks.Tick(build, window.visitButton, "Visited", 50f, 50f).gameObject;
        window.unavailableButton = build.Button(root, "Unavailable", 0f, -200f, 140f, 140f).AddComponent<UIButtonTint>();
        window.platformHidden1 = build.Sprite(root, "Extra1", -200f, -200f).gameObject;
        window.platformHidden2 = build.Sprite(root, "Extra2", 200f, -200f).gameObject;
        window.platformHidden3 = build.Label(root, "Extra3", 0f, -300f).gameObject;
        window.navBarAnchor = build.Child(root, "NavBar", 0f, -400f);
        return window.gameObject;
    }

    // Type 158: the masked password field and the two buttons.
    public static GameObject ActionPasswordWindow(PrefabBuilder build)
    {
        LegionActionPasswordWindow window = build.Window<LegionActionPasswordWindow>("LegionActionPasswordWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.textInput = Masked(Input(build, root, "Password", 0f, 40f));
        window.confirmButton = build.Button(root, "Confirm", 0f, -80f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 220f, 140f, 60f, 60f);
        return window.gameObject;
    }

    // Type 83: the search along the top, the list, the countdown and the
    // founding button below it, the bar along the bottom.
    public static GameObject ListWindow(PrefabBuilder build)
    {
        LegionListWindow window = build.Window<LegionListWindow>("LegionListWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.searchInput = Input(build, root, "Search", -60f, 400f);
        window.searchButton = build.Button(root, "SearchButton", 200f, 400f, 100f, 60f);
        ScrollArea list = build.Scroll(root, "Legions", 0f, 20f, ListClip);
        window.listPanel = list.clip;
        window.listScroll = list.scroll;
        window.listContent = list.content;
        window.countdownLabel = build.Label(root, "Countdown", -150f, -340f);
        window.createButton = build.Button(root, "Create", 180f, -340f, 160f, 60f);
        window.backButton = build.Button(root, "Back", -250f, 460f, 80f, 60f);
        window.navBarAnchor = build.Child(root, "NavBar", 0f, -420f);
        return window.gameObject;
    }

    public static GameObject ListCell(PrefabBuilder build)
    {
        LegionListCell cell = build.Root<LegionListCell>("LegionListCell");
        GameObject root = Row(build, cell.gameObject);
        // The legion's name, its leader and its declaration on three lines
        // from the left, the rank before them, the level, members and
        // strength after them.
        cell.rankLabel = build.Label(root, "Rank", -268f, 0f);
        cell.nameLabel = Left(build.Label(root, "Name", -245f, 28f), 0f);
        cell.leaderLabel = Left(build.Label(root, "Leader", -245f, 0f), 20f);
        cell.declarationLabel = Left(build.Label(root, "Declaration", -245f, -28f), 18f);
        // The level after its word: a bare "1" before the members read as
        // one more count of them.
        Small(build.RightLabel(root, "LevelCaption", -18f, 28f, "Lv"), 18f);
        cell.levelLabel = Left(build.Label(root, "Level", -13f, 28f), 0f);
        cell.membersLabel = build.Label(root, "Members", 58f, 28f);
        // The figure the list gives is whether joining takes a password:
        // a padlock under the members says so, where "Password 0" and
        // "Password 1" read as a count.
        cell.lockMark = StateMarks.Lock(build, root, "Locked", 58f, -10f, StateMarks.SmallSize).gameObject;
        cell.lockMark.SetActive(false);
        cell.detailButton = build.Button(root, "Detail", 140f, 0f, 80f, 60f);
        cell.applyButton = build.Button(root, "Apply", 240f, 0f, 80f, 60f);
        cell.cancelButton = build.Button(root, "Cancel", 240f, 0f, 80f, 60f);
        return root;
    }

    public static GameObject ListMoreCell(PrefabBuilder build)
    {
        LegionListMoreCell cell = build.Root<LegionListMoreCell>("LegionListMoreCell");
        GameObject root = Row(build, cell.gameObject);
        cell.moreButton = build.Button(root, "More", 0f, 0f, 300f, 70f);
        build.Label(cell.moreButton, "MoreText", 0f, 0f, "More");
        return root;
    }

    // Type 89: the leader's portrait, the figures and the two ways to him.
    public static GameObject DetailWindow(PrefabBuilder build)
    {
        LegionDetailWindow window = build.Window<LegionDetailWindow>("LegionDetailWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.iconSprite = build.Sprite(root, "Icon", -150f, 80f);
        window.frameSprite = build.Sprite(root, "Frame", -150f, 80f);
        window.leaderLabel = build.Label(root, "Leader", 20f, 110f);
        window.statALabel = build.Label(root, "StatA", 20f, 70f);
        window.statBLabel = build.Label(root, "StatB", 20f, 30f);
        window.friendButton = build.Button(root, "Friend", -100f, -100f, 160f, 60f);
        window.contactButton = build.Button(root, "Contact", 100f, -100f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 240f, 180f, 60f, 60f);
        return window.gameObject;
    }

    // Type 88: the name and the two ways to pay.
    public static GameObject CreateWindow(PrefabBuilder build)
    {
        LegionCreateWindow window = build.Window<LegionCreateWindow>("LegionCreateWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.nameInput = Input(build, root, "Name", 0f, 80f);
        window.createBy100054Button = build.Button(root, "PayPremium", -110f, -80f, 180f, 60f);
        build.Label(window.createBy100054Button, "Cost", 0f, 0f, "500");
        window.createBy100053Button = build.Button(root, "PayCoins", 110f, -80f, 180f, 60f);
        build.Label(window.createBy100053Button, "Cost", 0f, 0f, "500000");
        window.closeButton = build.Button(root, "Close", 240f, 180f, 60f, 60f);
        return window.gameObject;
    }

    // Type 91: two tabs over their lists, the application count on the
    // second tab, the sort and refuse-all buttons of the applications.
    public static GameObject MemberListWindow(PrefabBuilder build)
    {
        LegionMemberListWindow window = build.Window<LegionMemberListWindow>("LegionMemberListWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.membersToggle = build.Toggle(root, "MembersTab", -150f, 420f, true);
        window.applicationsToggle = build.Toggle(root, "ApplicationsTab", 0f, 420f, false);
        // The waiting applications' count on a dot at the tab's corner,
        // beside the tab rather than in it: the tab's caption keeps its room.
        window.applicationDot = build.Sprite(root, "ApplicationsDot", 40f, 440f, CityPrefabs.DotSprite).gameObject;
        window.applicationCountLabel = build.Label(root, "ApplicationsCount", 40f, 440f);
        ScrollArea members = build.Scroll(root, "Members", 0f, 20f, ListClip);
        window.membersPanel = members.clip;
        window.membersScroll = members.scroll;
        window.membersContent = members.content;
        window.membersObjects = members.clip.gameObject;
        window.membersObjects2 = build.Label(root, "MembersHeading", -200f, 370f, "Members").gameObject;
        ScrollArea applications = build.Scroll(root, "Applications", 0f, 20f, ListClip);
        window.applicationsPanel = applications.clip;
        window.applicationsScroll = applications.scroll;
        window.applicationsContent = applications.content;
        window.applicationsObjects = applications.clip.gameObject;
        window.applicationsObjects2 = build.Child(root, "ApplicationButtons", 0f, -340f);
        window.sortButton = build.Button(window.applicationsObjects2, "Sort", -120f, 0f, 140f, 60f);
        window.rejectAllButton = build.Button(window.applicationsObjects2, "RejectAll", 120f, 0f, 140f, 60f);
        window.backButton = build.Button(root, "Back", -250f, 460f, 80f, 60f);
        window.navBarAnchor = build.Child(root, "NavBar", 0f, -420f);
        return window.gameObject;
    }

    public const float PostMarkX = 258f;

    public static GameObject MemberCell(PrefabBuilder build)
    {
        LegionMemberCell cell = build.Root<LegionMemberCell>("LegionMemberCell");
        GameObject root = Row(build, cell.gameObject);
        cell.openButton = build.Button(root, "Open", 0f, 0f, 580f, CellHeight);
        cell.nameLabel = build.Label(root, "Name", -200f, 25f);
        cell.levelLabel = build.Label(root, "Level", -60f, 25f);
        cell.number1Label = build.Label(root, "Number1", -200f, -20f);
        cell.number2Label = build.Label(root, "Number2", -80f, -20f);
        cell.number3Label = build.Label(root, "Number3", 40f, -20f);
        cell.postLabel = build.Label(root, "Post", 160f, 25f);
        // The post's star on its dark plate, past the post's last letter.
        cell.leaderMark = StateMarks.Plated(build, root, "LeaderMark", PostMarkX, 25f, StateMarks.LeaderSprite,
                                            StateMarks.SmallSize);
        cell.deputyMark = StateMarks.Plated(build, root, "DeputyMark", PostMarkX, 25f, StateMarks.DeputySprite,
                                            StateMarks.SmallSize);
        cell.stateLabel = build.Label(root, "State", 160f, -20f);
        cell.onlineMark = StateMarks.Online(build, root, "Online", PostMarkX, -20f).gameObject;
        return root;
    }

    public static GameObject ApplyCell(PrefabBuilder build)
    {
        LegionApplyCell cell = build.Root<LegionApplyCell>("LegionApplyCell");
        GameObject root = Row(build, cell.gameObject);
        cell.iconSprite = build.Sprite(root, "Icon", -240f, 0f);
        cell.frameSprite = build.Sprite(root, "Frame", -240f, 0f);
        // Each number after its caption: the level beside the name, the
        // VIP level and the power under them. The VIP line starts where the
        // name does, clear of the portrait's frame.
        cell.nameLabel = build.LeftLabel(root, "Name", -180f, 25f);
        build.RightLabel(root, "LevelCaption", -10f, 25f, "Lv");
        cell.levelLabel = build.LeftLabel(root, "Level", -2f, 25f);
        build.LeftLabel(root, "Number1Caption", -180f, -20f, "VIP");
        cell.number1Label = build.LeftLabel(root, "Number1", -128f, -20f);
        build.RightLabel(root, "Number2Caption", 0f, -20f, "Power");
        cell.number2Label = build.LeftLabel(root, "Number2", 8f, -20f);
        cell.acceptButton = build.Button(root, "Accept", 130f, 0f, 100f, 60f);
        cell.refuseButton = build.Button(root, "Refuse", 240f, 0f, 100f, 60f);
        return root;
    }

    // Type 162: four options with their marks, confirm and two closes.
    public static GameObject ApplySortWindow(PrefabBuilder build)
    {
        LegionApplySortWindow window = build.Window<LegionApplySortWindow>("LegionApplySortWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        GameObject[] options = new GameObject[4];
        window.optionMarks = new GameObject[4];
        for (int i = 0; i < 4; i++)
        {
            options[i] = build.Button(root, "Option" + i, 0f, 150f - 70f * i, 300f, 60f);
            window.optionMarks[i] = StateMarks.Tick(build, options[i], "Mark", -130f, 0f).gameObject;
        }
        window.optionButton0 = options[0];
        window.optionButton1 = options[1];
        window.optionButton2 = options[2];
        window.optionButton3 = options[3];
        window.confirmButton = build.Button(root, "Confirm", -100f, -180f, 160f, 60f);
        window.closeButton2 = build.Button(root, "Cancel", 100f, -180f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 220f, 220f, 60f, 60f);
        return window.gameObject;
    }

    // Type 85: the four entries and the close.
    public static GameObject ManageWindow(PrefabBuilder build)
    {
        LegionManageWindow window = build.Window<LegionManageWindow>("LegionManageWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.editButton = build.Button(root, "Edit", 0f, 150f, 240f, 60f);
        window.passwordButton = build.Button(root, "Password", 0f, 70f, 240f, 60f);
        window.applicationsButton = build.Button(root, "Applications", 0f, -10f, 240f, 60f);
        window.dissolveButton = build.Button(root, "Dissolve", 0f, -90f, 240f, 60f);
        window.closeButton = build.Button(root, "Close", 160f, 220f, 60f, 60f);
        return window.gameObject;
    }

    // Type 94: four hidden layouts (the own entry, the leader's, a vice
    // leader's and a member's view of another member), each with the
    // buttons of the actions its viewer has.
    public static GameObject MemberWindow(PrefabBuilder build)
    {
        LegionMemberWindow window = build.Window<LegionMemberWindow>("LegionMemberWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        List<GameObject> close = new List<GameObject>();
        List<GameObject> quit = new List<GameObject>();
        List<GameObject> tip = new List<GameObject>();
        List<GameObject> contact = new List<GameObject>();
        List<UIButtonTint> friend = new List<UIButtonTint>();
        List<GameObject> friendMarks = new List<GameObject>();
        List<GameObject> notFriendMarks = new List<GameObject>();
        List<GameObject> appoint = new List<GameObject>();
        List<GameObject> dismiss = new List<GameObject>();
        List<GameObject> handOver = new List<GameObject>();
        List<GameObject> kick = new List<GameObject>();
        string[] names = { "Self", "Leader", "Vice", "Member" };
        GameObject[] layouts = new GameObject[names.Length];
        for (int k = 0; k < names.Length; k++)
        {
            GameObject layout = build.Child(root, names[k] + "Layout", 0f, 0f);
            layouts[k] = layout;
            close.Add(build.Button(layout, "Close", 200f, 220f, 60f, 60f));
            tip.Add(build.Button(layout, "Tip", -120f, -160f, 160f, 60f));
            float y = 140f;
            if (k == 0)
            {
                quit.Add(build.Button(layout, "Quit", 0f, y, 220f, 60f));
            }
            else
            {
                contact.Add(build.Button(layout, "Contact", 0f, y, 220f, 60f));
                GameObject friendButton = build.Button(layout, "Friend", 0f, y - 70f, 220f, 60f);
                friend.Add(friendButton.AddComponent<UIButtonTint>());
                friendMarks.Add(build.Sprite(friendButton, "FriendMark", 90f, 0f).gameObject);
                notFriendMarks.Add(build.Sprite(friendButton, "NotFriendMark", 90f, 0f).gameObject);
                friendMarks[friendMarks.Count - 1].SetActive(false);
            }
            if (k == 1)
            {
                appoint.Add(build.Button(layout, "Appoint", 0f, y - 140f, 220f, 60f));
                dismiss.Add(build.Button(layout, "Dismiss", 0f, y - 140f, 220f, 60f));
                handOver.Add(build.Button(layout, "HandOver", 0f, y - 210f, 220f, 60f));
            }
            if (k == 1 || k == 2)
                kick.Add(build.Button(layout, "Kick", 120f, -160f, 160f, 60f));
            layout.SetActive(false);
        }
        window.selfLayout = layouts[0];
        window.leaderLayout = layouts[1];
        window.viceLayout = layouts[2];
        window.memberLayout = layouts[3];
        window.closeButtons = close.ToArray();
        window.quitButtons = quit.ToArray();
        window.tipButtons = tip.ToArray();
        window.contactButtons = contact.ToArray();
        window.friendButtons = friend.ToArray();
        window.friendMarks = friendMarks.ToArray();
        window.notFriendMarks = notFriendMarks.ToArray();
        window.appointButtons = appoint.ToArray();
        window.dismissButtons = dismiss.ToArray();
        window.passwordActionButtons = handOver.ToArray();
        window.kickButtons = kick.ToArray();
        return window.gameObject;
    }

    // Type 84: a title per mode over the text field.
    public static GameObject TextEditWindow(PrefabBuilder build)
    {
        LegionTextEditWindow window = build.Window<LegionTextEditWindow>("LegionTextEditWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.titleMode0 = build.Label(root, "NoticeTitle", 0f, 150f, "Notice").gameObject;
        window.titleMode1 = build.Label(root, "DeclarationTitle", 0f, 150f, "Declaration").gameObject;
        // One title at a time: the window shows its mode's.
        window.titleMode1.SetActive(false);
        window.textInput = Input(build, root, "Text", 0f, 40f);
        window.submitButton = build.Button(root, "Submit", 0f, -100f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 220f, 180f, 60f, 60f);
        return window.gameObject;
    }

    // Type 86: three masked fields.
    public static GameObject PasswordWindow(PrefabBuilder build)
    {
        LegionPasswordWindow window = build.Window<LegionPasswordWindow>("LegionPasswordWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.currentInput = Masked(Input(build, root, "Current", 0f, 120f));
        window.newInput = Masked(Input(build, root, "New", 0f, 50f));
        window.repeatInput = Masked(Input(build, root, "Repeat", 0f, -20f));
        window.submitButton = build.Button(root, "Submit", 0f, -120f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 220f, 200f, 60f, 60f);
        return window.gameObject;
    }

    // Type 90: the masked password field.
    public static GameObject DissolveWindow(PrefabBuilder build)
    {
        LegionDissolveWindow window = build.Window<LegionDissolveWindow>("LegionDissolveWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.passwordInput = Masked(Input(build, root, "Password", 0f, 40f));
        window.submitButton = build.Button(root, "Submit", 0f, -80f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 220f, 140f, 60f, 60f);
        return window.gameObject;
    }

    private static UITextInput Masked(UITextInput input)
    {
        input.masked = true;
        return input;
    }

    // Type 92: the log over the bar.
    public static GameObject LogWindow(PrefabBuilder build)
    {
        LegionLogWindow window = build.Window<LegionLogWindow>("LegionLogWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        ScrollArea log = build.Scroll(root, "Log", 0f, 40f, ListClip);
        window.logPanel = log.clip;
        window.logScroll = log.scroll;
        window.logContent = log.content;
        window.backButton = build.Button(root, "Back", -250f, 460f, 80f, 60f);
        window.navBarAnchor = build.Child(root, "NavBar", 0f, -420f);
        return window.gameObject;
    }

    public static GameObject LogCell(PrefabBuilder build)
    {
        LegionLogCell cell = build.Root<LegionLogCell>("LegionLogCell");
        GameObject root = Row(build, cell.gameObject);
        cell.portraitButton = build.Button(root, "Portrait", -240f, 0f, 90f, 90f);
        cell.iconSprite = build.Sprite(cell.portraitButton, "Icon", 0f, 0f);
        cell.frameSprite = build.Sprite(cell.portraitButton, "Frame", 0f, 0f);
        // The level under the portrait, the line of what happened from the
        // portrait's right, its time above it.
        cell.levelLabel = Small(build.Label(root, "Level", -240f, -32f), 18f);
        cell.timeLabel = build.Label(root, "Time", 150f, 30f);
        cell.descriptionLabel = Left(build.Label(root, "Description", -185f, -10f), 18f);
        cell.descriptionLabel.lineWidth = LogLineWidth;
        cell.descriptionLabel.maxLines = 2;
        return root;
    }

    // The player's gold and premium along the top, each after its picture,
    // and the power after its caption: coins, premium, power.
    private static void Purse(PrefabBuilder build, GameObject root, out UITextWidget coins, out UITextWidget premium,
                              out UITextWidget power)
    {
        ItemPrefabs.CurrencyMark(build, root, "CoinsMark", -280f, PurseY, PlayerAttributeStore.Coins, PurseMarkSize).depth =
            StateMarks.Depth;
        coins = build.LeftLabel(root, "Coins", -258f, PurseY);
        ItemPrefabs.CurrencyMark(build, root, "PremiumMark", -100f, PurseY, PlayerAttributeStore.Premium, PurseMarkSize)
            .depth = StateMarks.Depth;
        premium = build.LeftLabel(root, "Premium", -78f, PurseY);
        power = TextLabels.Captioned(build, root, "Power", 158f, PurseY, ChallengeWindow.OwnPowerCaptionText);
    }

    public const float PurseY = 400f;
    public const float PurseMarkSize = 30f;

    // A building's figures on one line, each after its caption: its level,
    // and the legion's funds against the funds its next level costs, read
    // as one "160/200".
    private static void Figures(PrefabBuilder build, GameObject root, float y, out UITextWidget level,
                                out UITextWidget funds, out UITextWidget cost)
    {
        TextLabels.LeftCaption(build, root, "LevelCaption", FiguresCaptionX, y, HeroAdvanceWindow.LevelCaptionText);
        level = build.LeftLabel(root, "Level", FiguresLevelX, y);
        TextLabels.LeftCaption(build, root, "FundsCaption", -130f, y, LegionMainWindow.FundsCaptionText);
        funds = build.RightLabel(root, "Funds", FundsSlashX - SlashGap, y, string.Empty);
        build.Label(root, "Slash", FundsSlashX, y, "/");
        cost = build.LeftLabel(root, "UpgradeCost", FundsSlashX + SlashGap, y);
    }

    public const float FiguresCaptionX = -320f;
    public const float FiguresLevelX = -224f;
    public const float FundsSlashX = 40f;
    public const float SlashGap = 8f;

    // Type 80: the legion's figures and the player's currencies along the
    // top, the three tiers with their done marks, the donations, the bar.
    public static GameObject DonateWindow(PrefabBuilder build)
    {
        LegionDonateWindow window = build.Window<LegionDonateWindow>("LegionDonateWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -250f, 460f, 80f, 60f);
        Purse(build, root, out window.label100053, out window.label100054, out window.label100060);
        Figures(build, root, 330f, out window.levelLabel, out window.fundsLabel, out window.upgradeCostLabel);
        window.upgradeButton = build.Button(root, "Upgrade", 250f, 330f, 100f, 60f);
        GameObject[] buttons = new GameObject[3];
        GameObject[] marks = new GameObject[3];
        for (int i = 0; i < 3; i++)
        {
            buttons[i] = build.Button(root, "Donate" + (i + 1), -200f + 200f * i, 180f, 160f, 160f);
            marks[i] = build.Sprite(root, "Donated" + (i + 1), -200f + 200f * i, 180f).gameObject;
            marks[i].SetActive(false);
        }
        window.donateButton1 = buttons[0];
        window.donateButton2 = buttons[1];
        window.donateButton3 = buttons[2];
        window.donatedMark1 = marks[0];
        window.donatedMark2 = marks[1];
        window.donatedMark3 = marks[2];
        // The log's rows stand a small step apart in the list's own units:
        // the list is drawn at twice its size, so that a row is as tall as a
        // line of text a person reads. Fitting the list to the screen scales
        // its container, so the size stands on the object above it.
        GameObject sized = build.Child(root, "DonationsSize", 0f, -150f);
        sized.transform.localScale = new Vector3(DonationLogScale, DonationLogScale, 1f);
        GameObject box = build.Child(sized, "Donations" + PrefabBuilder.ContainerSuffix, 0f, 0f);
        ScrollArea log = build.Scroll(box, "Donations", 0f, 0f,
                                      new Vector4(0f, 0f, 600f / DonationLogScale, 360f / DonationLogScale));
        window.logPanel = log.clip;
        window.logScroll = log.scroll;
        window.logContent = log.content;
        window.navBarAnchor = build.Child(root, "NavBar", 0f, -420f);
        return window.gameObject;
    }

    public const float DonationLogScale = 2f;
    // A line's text within the row step.
    public const float DonationLineSize = 12f;

    // A line of the donations, as tall as their rows.
    public static GameObject DonateLogCell(PrefabBuilder build)
    {
        LegionDonateLogCell cell = build.Root<LegionDonateLogCell>("LegionDonateLogCell");
        GameObject root = cell.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(580f / DonationLogScale, LegionDonateWindow.RowStep, 1f);
        cell.nameLabel = build.Label(root, "Name", -75f, 0f);
        // The funds the donation brought, in so many words.
        cell.valueLabel = build.RightLabel(root, "Value", 75f, 0f, string.Empty);
        UITextWidget unit = TextLabels.LeftCaption(build, root, "ValueUnit", 75f + SlashGap * 0.5f, 0f,
                                                   LegionMainWindow.FundsCaptionText);
        cell.nameLabel.transform.localScale = new Vector3(DonationLineSize, DonationLineSize, 1f);
        cell.valueLabel.transform.localScale = new Vector3(DonationLineSize, DonationLineSize, 1f);
        unit.transform.localScale = new Vector3(DonationLineSize, DonationLineSize, 1f);
        return root;
    }

    // Type 87: the shop's figures and the currencies along the top, the two
    // tabs with the countdown, the goods, the bar.
    public static GameObject ShopWindow(PrefabBuilder build)
    {
        LegionShopWindow window = build.Window<LegionShopWindow>("LegionShopWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -250f, 460f, 80f, 60f);
        Purse(build, root, out window.label100053, out window.label100054, out window.label100060);
        Figures(build, root, 340f, out window.shopLevelLabel, out window.fundsLabel, out window.upgradeCostLabel);
        window.upgradeButton = build.Button(root, "Upgrade", 240f, 340f, 100f, 60f);
        TextLabels.LeftCaption(build, root, "ContributionCaption", FiguresCaptionX, 290f,
                               LegionMainWindow.ContributionCaptionText);
        window.contributionLabel = build.LeftLabel(root, "Contribution", -130f, 290f);
        window.tab1Button = build.Button(root, "Rotating", -150f, 240f, 160f, 50f);
        window.tab2Button = build.Button(root, "Fixed", 50f, 240f, 160f, 50f);
        // Beside the contribution and its caption, where its whole text stays
        // on the screen.
        window.countdownLabel = build.Label(root, "Countdown", 130f, 290f);
        ScrollArea list = build.Scroll(root, "Goods", 0f, -80f, new Vector4(0f, 0f, 600f, 560f));
        window.listPanel = list.clip;
        window.listScroll = list.scroll;
        window.listContent = list.content;
        window.navBarAnchor = build.Child(root, "NavBar", 0f, -420f);
        return window.gameObject;
    }

    public static GameObject ShopCell(PrefabBuilder build)
    {
        LegionShopCell cell = build.Root<LegionShopCell>("LegionShopCell");
        GameObject root = Row(build, cell.gameObject);
        GameObject icon = build.Button(root, "Goods", -240f, 0f, 90f, 90f);
        cell.iconSprite = icon.GetComponent<UISpriteWidget>();
        cell.frameSprite = build.Sprite(icon, "Frame", 0f, 0f);
        cell.nameLabel = build.Label(root, "Name", -150f, 25f);
        cell.countLabel = build.Label(root, "Count", -150f, -20f);
        cell.priceLabel = build.Label(root, "Price", 20f, 25f);
        cell.conditionLabel = build.Label(root, "Condition", 20f, -20f);
        cell.buyButton = build.Button(root, "Buy", 220f, 0f, 120f, 60f);
        return root;
    }

    // Type 81: the building's figures, the visit with its free-visit marks,
    // the reward table and the upgrade, the bar.
    public static GameObject VisitWindow(PrefabBuilder build)
    {
        LegionVisitWindow window = build.Window<LegionVisitWindow>("LegionVisitWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -250f, 460f, 80f, 60f);
        Purse(build, root, out window.currency100053Label, out window.currency100054Label, out window.currency100060Label);
        Figures(build, root, 330f, out window.levelLabel, out window.fundsLabel, out window.upgradeCostLabel);
        window.upgradeButton = build.Button(root, "Upgrade", 240f, 330f, 100f, 60f);
        TextLabels.LeftCaption(build, root, "VisitsCaption", FiguresCaptionX, 270f, LegionMainWindow.VisitsCaptionText);
        window.visitCountLabel = build.LeftLabel(root, "Visits", FiguresLevelX, 270f);
        window.visitButton = build.Button(root, "Visit", 0f, 60f, 220f, 120f);
        window.freeVisitGroup = build.Label(window.visitButton, "Free", 0f, 30f, "Free").gameObject;
        window.freeCountGroup = build.Child(root, "FreeCount", 0f, -30f);
        window.freeCountLabel = build.Label(window.freeCountGroup, "Count", 0f, 0f);
        window.visitedMark = StateMarks.Tick(build, root, "Visited", 100f, 100f).gameObject;
        window.noVisitMark = build.Label(root, "NoVisit", 0f, -60f, "No visit left").gameObject;
        window.rewardListButton = build.Button(root, "Rewards", 0f, -160f, 200f, 60f);
        window.navBarAnchor = build.Child(root, "NavBar", 0f, -420f);
        return window.gameObject;
    }

    // Type 93: the two shown figures and four reward slots.
    public static GameObject VisitResultWindow(PrefabBuilder build)
    {
        LegionVisitResultWindow window = build.Window<LegionVisitResultWindow>("LegionVisitResultWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.remainingLabel = build.Label(root, "Remaining", -100f, 150f);
        window.currentLabel = build.Label(root, "Current", 100f, 150f);
        const int slots = 4;
        window.slotRoots = new GameObject[slots];
        window.slotIcons = new UISpriteWidget[slots];
        window.slotFrames = new UISpriteWidget[slots];
        window.slotNames = new UITextWidget[slots];
        window.slotCounts = new UITextWidget[slots];
        for (int i = 0; i < slots; i++)
        {
            GameObject slot = build.Child(root, "Slot" + i, -225f + 150f * i, 20f);
            window.slotRoots[i] = slot;
            window.slotIcons[i] = build.Sprite(slot, "Icon", 0f, 0f);
            window.slotFrames[i] = build.Sprite(slot, "Frame", 0f, 0f);
            window.slotNames[i] = build.Label(slot, "Name", 0f, -60f);
            window.slotCounts[i] = build.Label(slot, "Count", 30f, -30f);
        }
        window.closeButton2 = build.Button(root, "Ok", 0f, -140f, 160f, 60f);
        window.closeButton = build.Button(root, "Close", 240f, 200f, 60f, 60f);
        return window.gameObject;
    }

    // Type 82: the scrolled table of levels.
    public static GameObject VisitRewardListWindow(PrefabBuilder build)
    {
        LegionVisitRewardListWindow window = build.Window<LegionVisitRewardListWindow>("LegionVisitRewardListWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        ScrollArea list = build.Scroll(root, "Levels", 0f, 0f, new Vector4(0f, 0f, 560f, 600f));
        window.listPanel = list.clip;
        window.listScroll = list.scroll;
        window.listContent = list.content;
        window.closeButton = build.Button(root, "Close", 250f, 330f, 60f, 60f);
        return window.gameObject;
    }

    // A level's title and three reward slots, 80 tall.
    public static GameObject VisitRewardCell(PrefabBuilder build)
    {
        LegionVisitRewardCell cell = build.Root<LegionVisitRewardCell>("LegionVisitRewardCell");
        GameObject root = cell.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(540f, LegionVisitRewardListWindow.RowStep, 1f);
        cell.titleLabel = build.Label(root, "Title", -220f, 0f);
        const int slots = 3;
        cell.rewardIcons = new UISpriteWidget[slots];
        cell.rewardFrames = new UISpriteWidget[slots];
        cell.rewardNames = new UITextWidget[slots];
        cell.rewardCounts = new UITextWidget[slots];
        for (int i = 0; i < slots; i++)
        {
            GameObject slot = build.Child(root, "Reward" + i, -80f + 120f * i, 0f);
            cell.rewardIcons[i] = build.Sprite(slot, "Icon", 0f, 10f);
            cell.rewardFrames[i] = build.Sprite(slot, "Frame", 0f, 10f);
            cell.rewardNames[i] = build.Label(slot, "Name", 0f, -28f);
            cell.rewardCounts[i] = build.Label(slot, "Count", 25f, -5f);
        }
        return root;
    }

    // A label whose text starts at its place and runs right (at its own
    // size; 0 keeps the usual one).
    private static UITextWidget Left(UITextWidget label, float size)
    {
        label.pivot = UIWidget.UIWidgetPivot.Left;
        return size > 0f ? Small(label, size) : label;
    }

    private static UITextWidget Small(UITextWidget label, float size)
    {
        label.transform.localScale = new Vector3(size, size, 1f);
        return label;
    }

    // A list row's backing: the box the list measures its first row by, and
    // the row's plate, which the dressing sizes to the box and lays under
    // everything the row shows (a portrait, its frame): a backing of the
    // row's own size drew over the portraits.
    private static GameObject Row(PrefabBuilder build, GameObject root)
    {
        build.RowPlate(root);
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(580f, CellHeight, 1f);
        return root;
    }

    private static UITextInput Input(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        GameObject field = build.Button(parent, name, x, y, 360f, 50f);
        UITextInput input = field.AddComponent<UITextInput>();
        input.label = build.Label(field, name + "Text", -170f, 0f);
        return input;
    }
}
