using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The sample data's resources, built inside the engine by the resource
// writer (nexil_sampleresources): every prefab of the window catalog, built
// by the same descriptions the window tests open, drawn with the sample atlas
// and the dynamic font, and dressed so that a person can read and press
// them; the sample atlas and font themselves; and the game's configuration
// tables (SampleGameContent). The writer stores what Build returns under
// the paths it names.
public static class SampleResources
{
    public const string AtlasPath = "UI/Sample/Atlas";
    public const string FontPath = "UI/Sample/Font";

    // The atlas's sprites the dressing draws with.
    public const string PanelSprite = "panel";
    public const string ButtonSprite = "button";
    public const string MarkSprite = "white";

    // The design screen every window is laid out on.
    public const float ScreenWidth = 720f;
    public const float ScreenHeight = 1280f;
    public const float MarkSize = 24f;
    // The hub's two rows of feature buttons along the bottom of the screen.
    public const float HubBarHeight = 220f;

    // How windows stack, lowest first: the base screens, the feature
    // screens opened over the hub, every other window, the dialogs a window
    // opens over itself (a quantity, a rename, the recharge), an item's tip
    // (opened from any of them), and the message box, tips and the network
    // wait over everything. The toolkit queues each
    // panel's draw calls by their widgets' greatest depth, so a level's
    // hundred holds its windows' sprites (0 to 9), its parts' sprites (10 to
    // 19) and its labels (50 and 60), every label over every sprite and every
    // level over the one below; a window also stands nearer the UI camera by
    // its level.
    public const int BaseScreenLevel = 0;
    public const int FeatureScreenLevel = 1;
    public const int WindowLevel = 2;
    public const int DialogLevel = 3;
    public const int ItemTipLevel = 4;
    public const int OverlayLevel = 5;
    public const int DepthsPerLevel = 100;
    public const float DistancePerLevel = 100f;
    // A cell or part draws over the window it is put in: at its window's
    // level, above the window's own sprites.
    public const int PartDepth = 10;
    // A list row's pictures stand over the other parts of its window as
    // well (a window's bar with its marks): the list's draw calls queue by
    // their greatest depth, and a row whose pictures lay under a bar's mark
    // drew under the window's own plate. Its labels keep their depth, under
    // a child window opened over the list.
    public const int RowDepth = PartDepth;

    private static readonly EnumUIType[] s_BaseScreens = { EnumUIType.Window1, EnumUIType.Window8 };
    private static readonly EnumUIType[] s_FeatureScreens =
    {
        EnumUIType.Window9, EnumUIType.Window11, EnumUIType.Window16, EnumUIType.Window30, EnumUIType.Window55,
        EnumUIType.Window154, HeroRecruitWindow.WindowType, GreatSoldierDetailWindow.WindowType, SalvageWindow.WindowType,
        PetWindow.WindowType, PackWindowBase.WindowType,
        // The recruit hall and the log-in goals: the windows they open (a
        // quantity, a purchase's confirmation, the goods received) stand
        // over them.
        EnumUIType.Window41, EnumUIType.Window203,
        // The achievements and the tasks: the tier and the goods a claim
        // pays stand over them.
        AchievementWindow.WindowType, TaskProgressWindow.WindowType,
        // The arena, under its lucky ranks, quantity choice and item tips;
        // the rankings' tabs, under the ranking window.
        EnumUIType.Window73, EnumUIType.Window58,
        // The friends, under their actions, messages and notes; the legions'
        // list and the legion's hall, under the legions' other windows.
        EnumUIType.Window95, LegionWindows.ListWindow, LegionWindows.MainWindow,
        // The talisman compose, under the composed talisman's detail and the
        // pieces' windows; the snatch's targets, under the snatch's result.
        TalismanComposeWindow.WindowType, DebrisSnatchWindow.WindowType,
        // The battle soul event's lobby and fight, under the end of a round.
        BattleSoulLobbyWindow.WindowType, BattleSoulFightWindow.WindowType,
        // The settings, opened from the city's menu, under the code
        // redemption they open and the goods it brings.
        SettingsWindow.WindowType,
        // Another player's lineup, laid out as the squad is: over the hub,
        // whose bar stays its way back.
        GreatSoldierWindow.WindowType,
        // The draw's result, under the drawn hero's detail it opens (at one
        // level its card and buttons drew over the detail's texts).
        BuyHeroWindow.WindowType,
    };
    // The battle's windows, under every window a fight opens over them (its
    // result, its tips): at the feature screens' level.
    private static readonly EnumUIType[] s_BattleScreens = { EnumUIType.Window23, EnumUIType.Window24 };
    // What the battle puts in its window: the units' head bars and marks,
    // the floating numbers and words, the wave banner and the rounds left;
    // at the window's level, under its buttons' captions.
    private static readonly string[] s_BattleParts =
    {
        SpriteHeadBar.PrefabPath, BattleWindowBase.MarkerPrefabPath, EffectSpawner.NumberPrefabPath,
        EffectSpawner.LabelPrefabPath, StageBanner.PrefabPath, RoundsPanel.PrefabPath,
    };
    // The result of a window's action shown over the window and every
    // window under it, as the message box is: the legion hall visit's.
    private static readonly EnumUIType[] s_OverlayWindows = { LegionVisitResultWindow.WindowType };
    // A window opened over another of the window level whose parts (a bar,
    // list cells) stand above that level's own widgets: its widgets stand
    // above those parts, still under the overlays (the message box it asks
    // its question in).
    private static readonly EnumUIType[] s_ChildWindows = { LegionWindows.MemberWindow, LegionWindows.ActionPasswordWindow };
    public const int ChildWindowDepth = 60;
    // Nearer the camera than its opener, so that a tap lands on it first.
    public const float ChildWindowDistance = 50f;
    // The dialogs opened from a window's row or button, over that window and
    // the parts in it (an item slot of an event page, a row of a reward
    // list), which stand at the window level themselves: a quantity to buy,
    // a package's contents and its purchase, a help text, the rename, the
    // recharge (opened from an event's gift as from the recruit hall; the
    // privileges it opens replace it); and the parts in them. An item's or
    // a prop's tip stands over the dialogs too: the recharge's gift opens
    // one.
    private static readonly EnumUIType[] s_DialogWindows =
    {
        QuantityPurchaseWindow.WindowType, VipPackageContentsWindow.WindowType, VipPackageBuyWindow.WindowType,
        HelpTextWindow.WindowType, RenameWindow.WindowType, RechargeWindow.WindowType,
        // A package's notice announces itself over whatever is up, the new
        // act's picture among them.
        LimitPackageNoticeWindow.WindowType, LimitVipPackageNoticeWindow.WindowType,
        // The refill of stamina or energy, over the stage's detail, the act's
        // cells or the arena that ask for it; the goods a run or a claim
        // brings, over the panel that ran it; a player's card, over the chat
        // that names them; the quality choice, over the batch selection; the
        // squad's arrangement, over the stage's detail; the heroes to feed,
        // over the hero's level-up. Their own slots and rows are lifted to
        // their level as they are put in.
        ItemRefillWindow.WindowType, GoodsRowWindow.WindowType, ChatPlayerWindow.WindowType,
        MultiSelectWindow.WindowType, FormationArrangeWindow.WindowType, HeroSelectWindow.WindowType,
        // The note to a player, over the mail that names them and the
        // contact's actions.
        ContactNoteWindow.WindowType,
    };
    private static readonly EnumUIType[] s_ItemTipWindows = { ItemInfoWindow.WindowType, PropsTipWindow.WindowType };
    private static readonly string[] s_DialogParts = { VipPackageContentsWindow.CellPath, RechargeWindow.PackageCellPath };
    private static readonly string[] s_Overlays = { UIManager.MessageBoxPath, UIManager.TipPath, UIManager.ItemsTipPath };
    // The pop-ups the UI manager shows over a window (not windows of a
    // type): at the dialogs' level and as near the camera as a dialog, so
    // that they stand over the window and its hero models.
    private static readonly string[] s_Popups = { BondChangePopup.PrefabPath };
    // The activity hub and the events' two tab bars stand as feature
    // screens, and so do the pages the bars' tabs open under them: each
    // page lies between the bar along the top and the hub's bar of feature
    // buttons along the bottom, beside the bar rather than over it, and the
    // windows a page opens (a draw's cards, a preview, the goods received)
    // stand over both.
    private static readonly EnumUIType[] s_EventScreens =
    {
        ActivityHubWindow.WindowType, OfficialEventsWindow.WindowType, OfficialEventHubWindow.WindowType,
    };
    private static readonly EnumUIType[] s_EventPages =
    {
        ActivityEventInfoWindow.WindowType, EventShopWindow.WindowType, VipDailyRewardWindow.WindowType,
        GrowthFundWindow.WindowType, EventRankRewardWindow.WindowType, EventNoticeWindow.WindowType,
        EventWindows.RechargeGiftWindow, EventWindows.EventInfoWindow, EventWindows.LotteryWindow,
        EventWindows.MealWindow, EventWindows.TieredWindow, TokenEventWindow.WindowType, RecruitEventWindow.WindowType,
        ExchangeEventWindow.WindowType, MonthlyPackWindow.WindowType, ProgressRewardWindow.WindowType,
        EventDrawWindow.FirstType, EventDrawWindow.SecondType, EventRecruitEntryWindow.FirstType,
        EventRecruitEntryWindow.SecondType, EventShortcutWindow.FirstType, EventShortcutWindow.SecondType,
        EventBattleSoulWindow.WindowType, EventOfferWindow.FirstType, EventOfferWindow.SecondType,
        EventRewardClaimWindow.FirstType, EventRewardClaimWindow.SecondType, EventProgressWindow.FirstType,
        EventProgressWindow.SecondType,
    };
    // The rows and tabs put in the events' bars and pages.
    private static readonly string[] s_EventParts =
    {
        OfficialEventsWindow.TabPrefabPath, OfficialEventHubWindow.TabPrefabPath, EventRewardGroupView.PrefabPath,
        EventShopWindow.RowPrefabPath, GrowthFundWindow.RowPrefabPath, EventRankRewardWindow.RowPrefabPath,
        ExchangeEventWindow.RowPath, ProgressRewardWindow.RowPath, ProgressRewardWindow.SecondRowPath,
        TokenEventWindow.CellPath, RecruitEventWindow.LogPath, EventRewardClaimWindow.PanelPrefabPath,
        EventBattleSoulWindow.DecorationPath, EventWindows.PageCellPath, EventRewardGroupView.SlotPath,
    };
    // The events' tab bar along the top, which a page leaves in view.
    public const float EventBarHeight = 145f;
    // The parts put in the hub and in the feature screens; every other part
    // goes in a window of the window level.
    private static readonly string[] s_BaseScreenParts = { MainCityWindow.TopStripPath };
    private static readonly string[] s_FeatureScreenParts =
    {
        HeroListWindow.HeroCellPath, HeroListWindow.ShardCellPath, PveStageWindow.CellPrefabPath,
        PveActWindow.HeaderPrefabPath, PveActWindow.StageRowPrefabPath, EquipBagWindow.EquipCellPath,
        EquipBagWindow.ShardCellPath, SquadWindow.CarouselPartPath, SquadWindow.TabsPartPath,
        // The squad's last page and its free position's marker, inside its
        // carousel part: at the part's level, under the windows the squad
        // opens (the formation, the hero picker).
        SquadDetailPanel.BondPartPath, SquadDetailPanel.FreePositionPath, DebrisSnatchWindow.RowPrefabPath,
        HeroRecruitWindow.DrawOptionPath, HeroRecruitWindow.FooterPath, HeroRecruitWindow.ExchangePath,
        HeroRecruitWindow.OfferPath, GreatSoldierDetailWindow.LevelRowPath, GreatSoldierDetailWindow.GiftCellPath,
        PetWindows.PanelPaths[0], PetWindows.PanelPaths[1], PetWindows.PanelPaths[2], PetWindows.PanelPaths[3],
        PetWindows.SkillInfoCellPath, PetWindows.RowOverlayPath, PetWindows.LockedNodePath, BagPropsCellUI.PrefabPath,
        BagTreasureCellUI.PrefabPath, PropsSaleCell.PrefabPath, LoginEntryListWindow.CellPath, AchievementWindow.CellPath,
        TaskProgressWindow.RowPrefabPath,
        ArenaWindow.ChallengeCardPath, ArenaWindow.RankCardPath, ArenaWindow.ShopCardPath, ContactsWindow.EntryPath,
        ContactsWindow.MorePath, LegionWindows.ListCellPath, LegionWindows.ListMoreCellPath,
        GreatSoldierWindow.CarouselPartPath, GreatSoldierWindow.TabsPartPath, LineupDetailPanel.BondPartPath,
        // A drawn hero's card, on the draw's result.
        BuyHeroWindow.CardPrefabPath,
    };

    // What Build made, by resource path.
    public sealed class Built
    {
        public readonly List<string> paths = new List<string>();
        public readonly List<NexilEngine.Object> objects = new List<NexilEngine.Object>();
        public GameObject holder;
        public PrefabBuilder builder;
        // The roots of the toolkit's sample level, dressed as the prefabs are.
        public GameObject[] sampleLevel;
        // The roots of the sample stages' battle level.
        public GameObject[] battleLevel;
        // The loading level's root.
        public GameObject[] loadingLevel;
        // The offer scene's level's root.
        public GameObject[] guildLevel;
        // What the main game object's atlas helper files: the sample atlas,
        // and a font of each font kind's name standing in for the sample font.
        public UIAtlas[] helperAtlases;
        public UIBitmapFont[] helperFonts;
        // The battle test level's roots.
        public GameObject[] battleTestLevel;
        // The catalog's bare buttons that have no caption ("Template/Button").
        public readonly List<string> uncaptioned = new List<string>();

        public void Add(string path, NexilEngine.Object made)
        {
            paths.Add(path);
            objects.Add(made);
        }
    }

    // The atlas over the material's main texture with the sprites described
    // ("name x y width height border" in texels, y down, separated by ';'),
    // the content's icons among them, the font of the dynamic engine font (of
    // its own size in pixels) in the text material, every catalog prefab on
    // the layer and the toolkit's
    // sample level, its water in the water material, and the stages' battle
    // level, the loading level, the offer scene's level and the battle's test
    // level. Returns
    // { paths (string[]), objects (Object[]), holder, the sample level's
    // roots (GameObject[]), the battle level's roots (GameObject[]), the
    // loading level's (GameObject[]), the offer scene's level's (GameObject[]),
    // the atlas helper's atlases (UIAtlas[]) and fonts (UIBitmapFont[]), the
    // battle test level's roots (GameObject[]) }:
    // the holder is the inactive parent of every template and is not stored.
    public static object[] Build(Material atlasMaterial, string sprites, Font font, Material fontMaterial, int fontSize,
                                 int layer, Material waterMaterial, Material modelMaterial, Material fadeMaterial,
                                 Material particleMaterial)
    {
        Built built = BuildAll(atlasMaterial, ReadSprites(sprites), font, fontMaterial, fontSize, layer,
                               new SampleUnitModel.Looks(modelMaterial, fadeMaterial, particleMaterial));
        built.sampleLevel = ToolkitSamplesLevel.Build(built.builder, atlasMaterial, waterMaterial, layer);
        Dress(built.sampleLevel[0], built.builder.atlas, built.builder.font, fontSize);
        built.battleLevel = SampleBattleLevel.Build(built.builder);
        built.loadingLevel = SampleLoadingLevel.Build(built.builder, fontSize, layer);
        built.guildLevel = SampleGuildLevel.Build(built.builder);
        built.battleTestLevel = SampleBattleTestLevel.Build(built.builder, fontSize, layer);
        return new object[]
        {
            built.paths.ToArray(), built.objects.ToArray(), built.holder, built.sampleLevel, built.battleLevel,
            built.loadingLevel, built.guildLevel, built.helperAtlases, built.helperFonts, built.battleTestLevel,
        };
    }

    // The icons the atlas's writer draws: a picture for every record of the
    // sample content that has one.
    public static string IconDescription()
    {
        return SampleGameContent.IconDescription();
    }

    // The windows' digit sprites, each set under its own names ("vip_num_3"):
    // every set shows the atlas's own digits "0" to "9".
    public static readonly string[] DigitPrefixes =
    {
        MainCityWindow.VipDigitPrefix, MainCityWindow.LevelDigitPrefix, DrawOptionItem.TenCountPrefix,
        UpgradeResultWindow.DigitPrefix, DigitNumberWindow.DigitSpritePrefix,
    };

    // Sprites the windows name that show one of the atlas's own: the tab
    // bars' selected tab wears a gold ring, an unselected one nothing.
    public static readonly List<KeyValuePair<string, string>> SpriteAliases = MakeSpriteAliases();

    private static List<KeyValuePair<string, string>> MakeSpriteAliases()
    {
        const string Clear = SampleIconPlaces.EmptyIcon;
        string frame5 = SampleGameContent.FramePrefix + "5";
        List<KeyValuePair<string, string>> aliases = new List<KeyValuePair<string, string>>();
        Action<string, string> alias = (name, shown) => aliases.Add(new KeyValuePair<string, string>(name, shown));
        alias(global::OfficialEventTab.NormalSprite, Clear);
        alias(global::OfficialEventTab.SelectedSprite, frame5);
        alias(OfficialEventTabCell.NormalSprite, Clear);
        alias(OfficialEventTabCell.SelectedSprite, frame5);
        // Marks that show nothing: an open lock, an entry or act in
        // progress, the chapter number's words, the rank rows' and stage
        // pictures' plates, a timed stage at rest, an open act's marker, an
        // empty feed slot's icon (a name the atlas lacks keeps drawing the
        // picture it had: the fed hero's icon stayed in its emptied slot).
        foreach (string name in new[]
                 {
                     TextConst.lockSprites[0], TextConst.stateSprites[1], PveStageCell.StateSprites[0],
                     TextConst.chapterNumberSprites[10], TextConst.chapterNumberSprites[11],
                     TimedStageWindow.IdleSprite, LoginEntryCell.PendingSprite,
                     MainCityWindow.LimitedEventOpenSprite, StagePrefabs.ActMarkerSprite, HeroPrefabs.EmptySlotIcon,
                 })
            alias(name, Clear);
        foreach (string name in TextConst.rankSprites)
            alias(name, Clear);
        foreach (string name in TextConst.stageFrameSprites)
            alias(name, Clear);
        // A grade's frame is the atlas's (its icon is a mark of the grade's
        // colour, SampleGameContent.MarkIcons).
        for (int grade = 1; grade <= TextConst.gradeIcons.Length; grade++)
            alias(TextConst.gradeFrames[grade - 1], SampleGameContent.FramePrefix + grade.ToString(CultureInfo.InvariantCulture));
        // Marks that repeat another: a lock, a done state, a running switch,
        // the currencies a draw costs.
        string locked = TextConst.lockSprites[1];
        string done = PveStageCell.StateSprites[1];
        alias(TextConst.featureRewardSprites[2], locked);
        alias(TextConst.levelRewardSprites[2], locked);
        alias(CarouselTexts.LockedSprite, locked);
        for (int tier = 1; tier <= 3; tier++)
            alias(SampleGameContent.TaskTierSprite(tier, "locked"), locked);
        alias(TextConst.featureRewardSprites[0], done);
        // A feature reward waiting to be claimed shows the present, as the
        // level gift does.
        alias(TextConst.featureRewardSprites[1], SampleGameContent.LevelGiftPicture);
        alias(PveActStageCell.ClearedSprite, done);
        // A gold star: a lucky rank, a legion's leader, the next draw the
        // guaranteed one, as a stage's full star.
        foreach (string name in new[] { StateMarks.LuckyRankSprite, StateMarks.LeaderSprite, StateMarks.GuaranteedSprite })
            alias(name, PveStageCell.StateSprites[2]);
        alias(LoginEntryCell.DoneSprite, done);
        alias(TimedStageWindow.RunningSprite, TextConst.switchSprites[0]);
        alias(DrawOptionItem.KindSprites[1], PlayerAttributeStore.Coins.ToString(CultureInfo.InvariantCulture));
        alias(DrawOptionItem.KindSprites[2], PlayerAttributeStore.Premium.ToString(CultureInfo.InvariantCulture));
        return aliases;
    }

    // The sprites described ("name x y width height border", ';' between),
    // the digits once more under every name of DigitPrefixes and the
    // aliases' sprites under their names.
    public static List<UIAtlasSprite> ReadSprites(string description)
    {
        List<UIAtlasSprite> sprites = ReadSpriteList(description);
        Dictionary<string, UIAtlasSprite> byName = new Dictionary<string, UIAtlasSprite>();
        foreach (UIAtlasSprite sprite in sprites)
            byName[sprite.name] = sprite;
        int described = sprites.Count;
        for (int i = 0; i < described; i++)
        {
            UIAtlasSprite digit = sprites[i];
            if (digit.name.Length != 1 || !char.IsDigit(digit.name[0]))
                continue;
            foreach (string prefix in DigitPrefixes)
                sprites.Add(new UIAtlasSprite { name = prefix + digit.name, outer = digit.outer, inner = digit.inner });
        }
        foreach (KeyValuePair<string, string> alias in SpriteAliases)
        {
            UIAtlasSprite shown;
            if (byName.TryGetValue(alias.Value, out shown))
                sprites.Add(new UIAtlasSprite { name = alias.Key, outer = shown.outer, inner = shown.inner });
        }
        return sprites;
    }

    private static List<UIAtlasSprite> ReadSpriteList(string description)
    {
        List<UIAtlasSprite> sprites = new List<UIAtlasSprite>();
        foreach (string entry in description.Split(new[] { ';' }, StringSplitOptions.RemoveEmptyEntries))
        {
            string[] words = entry.Split(' ');
            if (words.Length != 6)
                throw new ArgumentException("A sprite is not \"name x y width height border\": " + entry);
            float[] n = new float[5];
            for (int i = 0; i < 5; i++)
                n[i] = float.Parse(words[i + 1], System.Globalization.CultureInfo.InvariantCulture);
            sprites.Add(new UIAtlasSprite
            {
                name = words[0],
                outer = new Rect(n[0], n[1], n[2], n[3]),
                inner = new Rect(n[0] + n[4], n[1] + n[4], n[2] - 2f * n[4], n[3] - 2f * n[4]),
            });
        }
        return sprites;
    }

    public static Built BuildAll(Material atlasMaterial, List<UIAtlasSprite> sprites, Font font, Material fontMaterial,
                                 int fontSize, int layer)
    {
        return BuildAll(atlasMaterial, sprites, font, fontMaterial, fontSize, layer, null);
    }

    // The models' looks, when not given, of the host's model shaders over the
    // atlas's texture.
    public static Built BuildAll(Material atlasMaterial, List<UIAtlasSprite> sprites, Font font, Material fontMaterial,
                                 int fontSize, int layer, SampleUnitModel.Looks looks)
    {
        PrefabBuilder build = new PrefabBuilder();
        Built built = new Built();
        built.holder = build.Holder;

        UIAtlas atlas = build.Root<UIAtlas>(SampleGameContent.IconAtlas);
        atlas.spriteMaterial = atlasMaterial;
        atlas.spriteList = sprites;
        built.Add(AtlasPath, atlas.gameObject);

        UIBitmapFont uiFont = build.Root<UIBitmapFont>("SampleFont");
        uiFont.material = fontMaterial;
        uiFont.dynamicFont = font;
        uiFont.dynamicSize = fontSize;
        built.Add(FontPath, uiFont.gameObject);

        UIAtlas levelGifts = LevelGiftAtlas(build, atlas);
        build.atlas = atlas;
        build.font = uiFont;
        if (looks == null)
            looks = SampleUnitModel.Looks.Of(atlas);
        built.helperAtlases = new[] { atlas };
        built.helperFonts = new[] { KindFont(build, FontKind.BodyFont, uiFont), KindFont(build, FontKind.TitleFont, uiFont) };
        foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
        {
            GameObject template = entry.Build(build);
            if (template == null)
                continue;
            Dress(template, atlas, uiFont, fontSize, built.uncaptioned);
            DressLevelGift(template, levelGifts);
            Place(template, entry.Path);
            SetLayer(template, layer);
            built.Add(entry.Path, template);
        }
        built.Add(CameraManager.MainCameraPrefab, SampleUnitModel.MainCamera(build));
        built.Add(StartupLoader.ProgressEffectName, LoadingBarThumb(build, layer));
        SampleSkillEffects.AddAll(built, build, looks);
        built.Add(FightSprite.ShadowPrefab, SampleUnitModel.UnitShadow(build));
        if (looks.fade != null)
            built.Add(SpriteFader.FadeMaterialPath, looks.fade);
        built.Add(SampleGameContent.VictoryEffectPrefab, SampleResultEffects.Victory(build, "VictoryBurst"));
        built.Add(SampleGameContent.DefeatEffectPrefab, SampleResultEffects.Defeat(build, "DefeatDrift"));
        foreach (string model in SampleGameContent.HeroModels)
            built.Add(model, SampleUnitModel.Build(build, model, looks));
        for (int i = 0; i < SampleGameContent.RoleModels.Length; i++)
        {
            string model = SampleGameContent.RoleModels[i];
            built.Add(model, SampleUnitModel.RoleModel(build, model, looks));
        }
        for (int i = 0; i < SampleGameContent.PetNames.Length; i++)
        {
            int record = SampleGameContent.FirstPetRecord + i;
            string colour = SampleUnitModel.BodyColours[(i + 1) % SampleUnitModel.BodyColours.Length];
            built.Add(PetWindows.ModelPathPrefix + record, SampleUnitModel.PetModel(build, "Pet" + record, colour, looks));
        }
        built.builder = build;
        return built;
    }

    // The loading bars' travelling effect (the start-up loader's and the
    // log-in window's): a star that the bar carries along as its thumb, over
    // the bar's faces.
    public const string LoadingBarThumbName = "LoadingBar";

    public static GameObject LoadingBarThumb(PrefabBuilder build, int layer)
    {
        GameObject thumb = build.Root(LoadingBarThumbName);
        UISpriteWidget star = build.Sprite(thumb, "Star", 0f, 0f, SampleLoadingLevel.RunnerSprite);
        star.transform.localScale = new Vector3(SampleLoadingLevel.RunnerSize, SampleLoadingLevel.RunnerSize, 1f);
        star.depth = SpriteDepthLimit - 1;
        SetLayer(thumb, layer);
        return thumb;
    }

    // The helper finds a label font by its kind's name; the sample has one
    // font, which each kind's font stands in for.
    private static UIBitmapFont KindFont(PrefabBuilder build, FontKind kind, UIBitmapFont sample)
    {
        UIBitmapFont font = build.Root<UIBitmapFont>(kind.ToString());
        font.substitute = sample;
        return font;
    }

    // Gives the described widgets a size and a face: labels the font's
    // height, touch boxes a button face and, when the description gives them
    // no label, the caption of the text table their name has
    // (SampleGameContent.ButtonCaption); a window's backdrop the design screen; a
    // bare mark a small square. Widgets the description sized keep their
    // size. Within a template sprites draw below SpriteDepthLimit and labels
    // at LabelDepth, over every sprite.
    public static void Dress(GameObject template, UIAtlas atlas, UIBitmapFont font, int fontSize)
    {
        Dress(template, atlas, font, fontSize, null);
    }

    // As above; a bare button without a caption of the table is added to
    // uncaptioned (as "Template/Button") and keeps no caption.
    public static void Dress(GameObject template, UIAtlas atlas, UIBitmapFont font, int fontSize, List<string> uncaptioned)
    {
        BaseWindow window = template.GetComponent<BaseWindow>();
        LoadingWindow screen = template.GetComponent<LoadingWindow>();
        Component root = window != null ? window.rootWidget : screen != null ? screen.rootWidget : null;
        Transform windowRoot = root != null ? root.transform : null;
        // A panel the description makes (a clipped list) queues its draw
        // calls by depth as the window's own does, so that its cells draw
        // over the window they are in.
        foreach (UIWidgetPanel panel in template.GetComponentsInChildren<UIWidgetPanel>(true))
            panel.queueByDepth = true;
        foreach (UITextWidget label in template.GetComponentsInChildren<UITextWidget>(true))
        {
            if (label.transform.localScale == Vector3.one)
                label.transform.localScale = new Vector3(fontSize, fontSize, 1f);
            label.depth = LabelDepth;
        }
        // A field's text placed at its left side starts there, a margin in,
        // and runs right, inside the field, rather than centred on its left
        // edge.
        foreach (UITextInput input in template.GetComponentsInChildren<UITextInput>(true))
        {
            if (input.label != null && input.label.transform.localPosition.x < 0f)
            {
                input.label.pivot = UIWidget.UIWidgetPivot.Left;
                input.label.transform.localPosition += new Vector3(FieldMargin, 0f, 0f);
            }
        }
        foreach (UISpriteWidget sprite in template.GetComponentsInChildren<UISpriteWidget>(true))
        {
            sprite.depth = Mathf.Clamp(sprite.depth, 0, SpriteDepthLimit - 1);
            BoxCollider box = sprite.GetComponent<BoxCollider>();
            if (sprite.transform.localScale != Vector3.one)
            {
                // A sprite the description sized on a button draws over
                // the button's face.
                if (box == null && HasTouchBoxAbove(sprite.transform) && sprite.depth <= kFaceDepth)
                    sprite.depth = kMarkDepth;
                continue;
            }
            if (box != null)
            {
                DressButton(sprite, box, atlas, font, fontSize, uncaptioned);
                continue;
            }
            if (sprite.name == PrefabBuilder.RowPlateName)
            {
                DressRowPlate(sprite);
                continue;
            }
            if (HoldsOnlyItsCount(sprite))
            {
                DressCountDot(sprite);
                continue;
            }
            if (sprite.transform.childCount > 0 || SampleIconPlaces.PlaceOf(sprite.name) != SampleIconPlaces.Place.None)
                continue;
            if (sprite.name.IndexOf("Background", StringComparison.Ordinal) >= 0)
                DressBackground(sprite, sprite.transform.parent == windowRoot && windowRoot != null,
                                window != null && (Array.IndexOf(s_FeatureScreens, window.GetUIType()) >= 0 ||
                                                   Array.IndexOf(s_EventScreens, window.GetUIType()) >= 0 ||
                                                   Array.IndexOf(s_EventPages, window.GetUIType()) >= 0),
                                window != null && Array.IndexOf(s_BaseScreens, window.GetUIType()) < 0,
                                window != null && Array.IndexOf(s_EventPages, window.GetUIType()) >= 0);
            else
                DressMark(sprite);
        }
        // A cell's own touch box without a sprite (the whole cell is its
        // button) gets a face too; a box switched off takes no taps and
        // gets none, nor does a box left at its unit size, which its cell
        // sizes to its text at run time (a face at that size was an orange
        // dot by the text). A touch box inside another stands nearer
        // the camera, so that a finger on both presses the inner one, the
        // button in the cell, rather than whichever the ray cast lists first.
        foreach (BoxCollider box in template.GetComponentsInChildren<BoxCollider>(true))
        {
            if (box.enabled && box.GetComponent<UIWidget>() == null && box.transform.Find(FaceName) == null &&
                box.transform.Find(PrefabBuilder.RowPlateName) == null && !SizedAtRunTime(box))
                AddFace(box.gameObject, box, atlas);
            if (HasTouchBoxAbove(box.transform))
                box.transform.localPosition -= new Vector3(0f, 0f, InnerTouchBoxStep);
        }
        // On a button's or a row's orange face a name in its grade's colour
        // (green, blue, purple) hardly reads: a dark outline keeps the colour
        // and gives it its contrast. A button's own white caption reads as it
        // is, and on a small button an outline would clog its letters.
        foreach (UITextWidget label in template.GetComponentsInChildren<UITextWidget>(true))
        {
            if (label.effect == UITextWidget.UITextEffect.NoEffect && label.name != CaptionName &&
                (HasTouchBoxAbove(label.transform) || OnRowButton(label.transform)))
            {
                label.effect = UITextWidget.UITextEffect.Outline;
                label.effectTint = FaceTextOutline;
                label.effectOffset = FaceTextOutlineWidth;
            }
        }
        if (window != null && windowRoot != null && Array.IndexOf(s_BaseScreens, window.GetUIType()) < 0 &&
            Array.IndexOf(s_BattleScreens, window.GetUIType()) < 0 && !IsFeatureScreen(window.GetUIType()))
            AddDialogPlate(windowRoot, atlas);
        // Last: a frame keeps what it holds at the size it was dressed to.
        SampleIconPlaces.Dress(template);
    }

    private static bool SizedAtRunTime(BoxCollider box)
    {
        Vector3 scale = box.transform.localScale;
        return box.size.x * scale.x <= 1f && box.size.y * scale.y <= 1f;
    }

    private static bool IsFeatureScreen(EnumUIType type)
    {
        return Array.IndexOf(s_FeatureScreens, type) >= 0 || Array.IndexOf(s_EventScreens, type) >= 0 ||
               Array.IndexOf(s_EventPages, type) >= 0;
    }

    public const string PlateName = "Plate";
    public const float PlateMargin = 36f;
    // Wide enough for a line of text centred on the dialog, which has no
    // width until the window sets it.
    public const float PlateMinimumWidth = 600f;
    public const float PlateMaximumHeight = 1100f;
    // A label's line round its place, before the window gives it its text.
    public const float PlateLabelHalfHeight = 20f;
    private const int kPlateDepth = kBackdropDepth + 1;

    // A dialog over another window stands on a plate of its own: the shade
    // of its screen-wide backdrop darkens what lies under it, and without a
    // plate its buttons and texts float on it. The plate spans the dialog's
    // buttons, lists, pictures and texts with a margin, centred across the
    // screen; a description that lays its own plate keeps it, and one whose
    // content fills the screen gets none. Round one list the window fills
    // when it opens, the plate ends under the rows it then holds
    // (DialogPlateFit): the list's clip is sized for its longest content.
    private static void AddDialogPlate(Transform windowRoot, UIAtlas atlas)
    {
        Transform backdrop = windowRoot.Find(ScreenBackdrop.BackgroundName);
        if (backdrop == null || backdrop.GetComponent<UISpriteWidget>() == null || windowRoot.Find(PlateName) != null ||
            backdrop.localScale.x < ScreenWidth || backdrop.localScale.y < ScreenHeight)
            return;
        float halfWidth = 0f, top = float.MinValue, bottom = float.MaxValue;
        float restTop = float.MinValue, restBottom = float.MaxValue;
        UIWidgetPanel list = null;
        int lists = 0;
        Dictionary<int, string> texts = null;
        foreach (Transform part in windowRoot.GetComponentsInChildren<Transform>(true))
        {
            if (part == windowRoot || part == backdrop)
                continue;
            // A layout the window fills outside any list grows to a size
            // known only then: a plate round the rest would cut through it.
            if ((part.GetComponent<UITableLayout>() != null || part.GetComponent<UIGridLayout>() != null) &&
                !InsideList(part, windowRoot))
                return;
            Vector2 at, low, high;
            if (!OffsetIn(part, windowRoot, out at) || !Extent(part, ref texts, out low, out high))
                continue;
            halfWidth = Mathf.Max(halfWidth, Mathf.Max(Mathf.Abs(at.x + low.x), Mathf.Abs(at.x + high.x)));
            top = Mathf.Max(top, at.y + high.y);
            bottom = Mathf.Min(bottom, at.y + low.y);
            UIWidgetPanel clip = part.GetComponent<UIWidgetPanel>();
            if (clip != null)
            {
                list = clip;
                lists++;
            }
            else if (!InsideList(part, windowRoot))
            {
                restTop = Mathf.Max(restTop, at.y + high.y);
                restBottom = Mathf.Min(restBottom, at.y + low.y);
            }
        }
        if (top < bottom || top - bottom + 2f * PlateMargin > PlateMaximumHeight)
            return;
        float width = Mathf.Clamp(2f * (halfWidth + PlateMargin), PlateMinimumWidth, ScreenWidth - PlateMargin);
        float height = top - bottom + 2f * PlateMargin;
        GameObject plateObject = Child(windowRoot.gameObject, PlateName);
        plateObject.transform.localPosition = new Vector3(0f, (top + bottom) * 0.5f, 0f);
        UISpriteWidget plate = plateObject.AddComponent<UISpriteWidget>();
        plate.atlas = atlas;
        plate.spriteName = PanelSprite;
        plate.kind = UISpriteWidget.UISpriteKind.Sliced;
        plate.depth = kPlateDepth;
        plate.transform.localScale = new Vector3(width, height, 1f);
        if (lists == 1 && list.transform.childCount == 1)
        {
            DialogPlateFit fit = plateObject.AddComponent<DialogPlateFit>();
            fit.list = list;
            fit.rows = list.transform.GetChild(0);
            fit.restTop = restTop;
            fit.restBottom = restBottom;
            fit.margin = PlateMargin;
        }
    }

    // The text a label shows: its own, or the text table's for the id it
    // takes its text from when it opens.
    private static string LabelText(UITextWidget label, ref Dictionary<int, string> texts)
    {
        if (!string.IsNullOrEmpty(label.text))
            return label.text;
        TextIdLabel textId = label.GetComponent<TextIdLabel>();
        if (textId == null)
            return string.Empty;
        if (texts == null)
            texts = SampleGameContent.Texts();
        string text;
        return texts.TryGetValue(textId.textId, out text) && text != null ? text : string.Empty;
    }

    private static bool InsideList(Transform part, Transform windowRoot)
    {
        for (Transform above = part.parent; above != null && above != windowRoot; above = above.parent)
        {
            if (above.GetComponent<UIWidgetPanel>() != null)
                return true;
        }
        return false;
    }

    // Where a part stands in the window's root, when nothing between them is
    // scaled (a label's or sprite's children are in its own units).
    private static bool OffsetIn(Transform part, Transform windowRoot, out Vector2 at)
    {
        at = new Vector2(part.localPosition.x, part.localPosition.y);
        for (Transform above = part.parent; above != windowRoot; above = above.parent)
        {
            if (above == null || above.localScale != Vector3.one || !above.gameObject.activeSelf)
                return false;
            at += new Vector2(above.localPosition.x, above.localPosition.y);
        }
        return part.gameObject.activeSelf;
    }

    // The box a part covers round its place: a touch box's, a list's clip,
    // a sized picture's, a label's line (as long as the text the description
    // gives it, on the side its pivot runs to); a holder the window fills
    // covers nothing yet.
    private static bool Extent(Transform part, ref Dictionary<int, string> texts, out Vector2 low, out Vector2 high)
    {
        Vector2 half = Vector2.zero;
        low = high = Vector2.zero;
        BoxCollider box = part.GetComponent<BoxCollider>();
        UIWidgetPanel clip = part.GetComponent<UIWidgetPanel>();
        UITextWidget label = part.GetComponent<UITextWidget>();
        if (box != null)
        {
            if (box.size.x >= ScreenWidth && box.size.y >= ScreenHeight)
                return false;
            half = new Vector2(box.size.x * part.localScale.x, box.size.y * part.localScale.y) * 0.5f;
        }
        else if (clip != null)
        {
            // The clip stands round its own centre, off the list's place.
            Vector2 centre = new Vector2(clip.clipRange.x, clip.clipRange.y);
            half = new Vector2(clip.clipRange.z, clip.clipRange.w) * 0.5f;
            low = centre - half;
            high = centre + half;
            return true;
        }
        else if (label != null)
        {
            float width = LabelText(label, ref texts).Length * LetterWidth * part.localScale.x;
            low = new Vector2(label.pivot == UIWidget.UIWidgetPivot.Right ? -width :
                              label.pivot == UIWidget.UIWidgetPivot.Left ? 0f : -width * 0.5f, -PlateLabelHalfHeight);
            high = new Vector2(low.x + width, PlateLabelHalfHeight);
            return true;
        }
        else if (part.GetComponent<UISpriteWidget>() != null && part.localScale != Vector3.one)
            half = new Vector2(part.localScale.x, part.localScale.y) * 0.5f;
        else
            return false;
        low = -half;
        high = half;
        return true;
    }

    public const float InnerTouchBoxStep = 1f;
    // A deep brown, darker than the face's shadow side, in the font's pixels.
    public static readonly Color FaceTextOutline = new Color(0.18f, 0.09f, 0.02f, 1f);
    public static readonly Vector2 FaceTextOutlineWidth = new Vector2(1.5f, 1.5f);
    public const float FieldMargin = 10f;
    // Further from the camera than the window's buttons (in the backdrop's
    // own units: its depth is not scaled).
    public const float BackdropTouchDepth = 2f;
    // A window's backdrop that only catches taps lies behind a screen-wide
    // button of the window too (a shade that closes it): at one depth a tap
    // met either first.
    public const float BackdropCatcherDepth = BackdropTouchDepth + 1f;

    private static bool IsWaitBlocker(Transform t)
    {
        if (t.name != CommonPrefabs.WaitBlockerName)
            return false;
        // Walked by hand: a prefab being dressed is inactive, and a look for
        // a component above skips inactive objects.
        for (Transform above = t.parent; above != null; above = above.parent)
        {
            if (above.GetComponent<DelayedRevealWindow>() != null)
                return true;
        }
        return false;
    }

    private static bool HasTouchBoxAbove(Transform t)
    {
        for (Transform above = t.parent; above != null; above = above.parent)
        {
            if (above.GetComponent<BoxCollider>() != null)
                return true;
        }
        return false;
    }

    // A row whose button is a child of its own as wide as the row (the bag's
    // item rows) has its labels beside that button, on its face.
    private static bool OnRowButton(Transform label)
    {
        Transform row = label.parent;
        if (row == null)
            return false;
        foreach (Transform part in row)
        {
            BoxCollider box = part.GetComponent<BoxCollider>();
            if (part == label || box == null || !box.enabled || part.GetComponent<UIWidget>() == null ||
                !IsWholeRow(part, box) || box.size.x >= ScreenWidth)
                continue;
            Vector3 at = label.localPosition - part.localPosition - box.center;
            if (Mathf.Abs(at.x) <= box.size.x * 0.5f && Mathf.Abs(at.y) <= box.size.y * 0.5f)
                return true;
        }
        return false;
    }

    public const string FaceName = "Face";
    public const string CaptionName = "Caption";
    public const int SpriteDepthLimit = 10;
    public const int LabelDepth = 50;
    private const int kBackdropDepth = 0;
    private const int kFaceDepth = 2;
    // Over the pictures (SampleIconPlaces' depths).
    private const int kMarkDepth = 5;

    // A window's backdrop covers the design screen, a feature screen's all
    // but the hub's bar of feature buttons along the bottom, which stays in
    // reach; a part's covers the part's touch box, and without one it stays
    // clear.
    // The backdrop of a window over another takes the taps that land on it,
    // behind the window's own buttons, so that none reaches a window under
    // it.
    private static void DressBackground(UISpriteWidget sprite, bool windowBackdrop, bool featureScreen, bool overAnother,
                                        bool eventPage)
    {
        if (windowBackdrop && overAnother)
        {
            BoxCollider catcher = sprite.gameObject.AddComponent<BoxCollider>();
            catcher.size = Vector3.one;
            catcher.center = new Vector3(0f, 0f, BackdropCatcherDepth);
        }
        sprite.spriteName = PanelSprite;
        sprite.kind = UISpriteWidget.UISpriteKind.Sliced;
        sprite.depth = kBackdropDepth;
        // A background that follows a widget's size (the tip's, round its
        // text) is that widget's plate, under it: the widget sizes it.
        UIStretchToArea follows = sprite.GetComponent<UIStretchToArea>();
        if (follows != null && follows.widgetContainer != null)
            return;
        BoxCollider box = sprite.transform.parent != null ? sprite.transform.parent.GetComponent<BoxCollider>() : null;
        if (windowBackdrop && eventPage)
        {
            sprite.transform.localScale = new Vector3(ScreenWidth, ScreenHeight - HubBarHeight - EventBarHeight, 1f);
            sprite.transform.localPosition += new Vector3(0f, (HubBarHeight - EventBarHeight) * 0.5f, 0f);
        }
        else if (windowBackdrop && featureScreen)
        {
            sprite.transform.localScale = new Vector3(ScreenWidth, ScreenHeight - HubBarHeight, 1f);
            sprite.transform.localPosition += new Vector3(0f, HubBarHeight * 0.5f, 0f);
        }
        else if (windowBackdrop)
            sprite.transform.localScale = new Vector3(ScreenWidth, ScreenHeight, 1f);
        else if (box != null)
            sprite.transform.localScale = new Vector3(box.size.x, box.size.y, 1f);
        else
            sprite.color = new Color(1f, 1f, 1f, 0f);
    }

    // A row that is no button lies on a plate of the panel's look at its
    // touch box's size, behind what the row holds: a row, where an orange
    // face would read as a button.
    private static void DressRowPlate(UISpriteWidget sprite)
    {
        sprite.spriteName = PanelSprite;
        sprite.kind = UISpriteWidget.UISpriteKind.Sliced;
        sprite.depth = kBackdropDepth;
        BoxCollider box = sprite.transform.parent != null ? sprite.transform.parent.GetComponent<BoxCollider>() : null;
        if (box != null)
        {
            sprite.transform.localPosition = new Vector3(box.center.x, box.center.y, 0f);
            sprite.transform.localScale = new Vector3(box.size.x, box.size.y, 1f);
        }
    }

    // A mark the window names no picture for shows nothing until it names
    // one: the atlas's first sprite, which an unnamed sprite takes as soon
    // as it is drawn or measured with its atlas, reads as an empty plate
    // where a lock, a state or a number belongs. (A mark is never the
    // panel: the descriptions' panels are backdrops and plates, sized.)
    private static void DressMark(UISpriteWidget sprite)
    {
        if (string.IsNullOrEmpty(sprite.spriteName) || sprite.spriteName == PanelSprite)
            sprite.spriteName = SampleIconPlaces.EmptyIcon;
        // A digit keeps its glyph's shape: taller than wide.
        bool digit = sprite.spriteName.Length == 1 && char.IsDigit(sprite.spriteName[0]);
        sprite.transform.localScale = new Vector3(digit ? DigitWidth : MarkSize, digit ? DigitHeight : MarkSize, 1f);
        sprite.depth = kMarkDepth;
    }

    // A badge or dot the description names no picture for, holding one
    // label, is a count a window shows over a tab's or an entry's corner: it
    // reads as one on a red dot, as the city's notices do (undressed, its
    // digits stood bare beside the tab).
    public const string CountDotSprite = "red_dot";
    public const float CountDotSize = 34f;
    public const float CountDotTextSize = 22f;

    private static bool HoldsOnlyItsCount(UISpriteWidget sprite)
    {
        Transform t = sprite.transform;
        // Unnamed, or as an unnamed sprite reads once its atlas resolved it.
        if (!(string.IsNullOrEmpty(sprite.spriteName) || sprite.spriteName == PanelSprite) || t.childCount != 1 ||
            !(sprite.name.EndsWith("Badge", StringComparison.Ordinal) || sprite.name.EndsWith("Dot", StringComparison.Ordinal)))
            return false;
        Transform child = t.GetChild(0);
        return child.childCount == 0 && child.GetComponent<UITextWidget>() != null;
    }

    // The dot's size is its scale: the count inside keeps its place and
    // takes a size that fits two digits on the dot.
    private static void DressCountDot(UISpriteWidget sprite)
    {
        sprite.spriteName = CountDotSprite;
        sprite.depth = kMarkDepth;
        Transform count = sprite.transform.GetChild(0);
        Vector3 at = count.localPosition;
        count.localPosition = new Vector3(at.x / CountDotSize, at.y / CountDotSize, at.z);
        count.localScale = new Vector3(CountDotTextSize / CountDotSize, CountDotTextSize / CountDotSize, 1f);
        sprite.transform.localScale = new Vector3(CountDotSize, CountDotSize, 1f);
    }

    public const float DigitWidth = 20f;
    public const float DigitHeight = 26f;

    private static void DressButton(UISpriteWidget sprite, BoxCollider box, UIAtlas atlas, UIBitmapFont font,
                                    int fontSize, List<string> uncaptioned)
    {
        // The button's own sprite stays its own (windows may name one for
        // it); until they do it draws nothing, and the face under it is
        // drawn at the touch box's size.
        sprite.spriteName = MarkSprite;
        sprite.color = new Color(1f, 1f, 1f, 0f);
        UISpriteWidget face = AddFace(sprite.gameObject, box, atlas);
        // A touch box over the whole screen catches taps behind a menu: it
        // darkens what lies under it, and names nothing. It stands behind
        // the window's own buttons, so that a tap on one of them (a Close
        // beside it in the window) never lands on the shade instead.
        if (box.size.x >= ScreenWidth && box.size.y >= ScreenHeight)
        {
            box.center = new Vector3(box.center.x, box.center.y, BackdropTouchDepth);
            face.spriteName = PanelSprite;
            // The network wait's blocker only holds taps: a request's answer
            // mostly comes before its spinner, and the screen must not
            // darken for each one.
            face.color = new Color(1f, 1f, 1f, IsWaitBlocker(sprite.transform) ? 0f : 0.5f);
            face.depth = kBackdropDepth;
            return;
        }
        UISliderControl slider = sprite.GetComponent<UISliderControl>();
        if (slider != null)
            DressSlider(slider, face, atlas);
        string window = TemplateName(sprite.transform);
        // A slot a picture goes into looks like one while it is empty.
        if (SampleIconPlaces.HoldsPicture(sprite.transform, box.size) || sprite.name.StartsWith("Slot", StringComparison.Ordinal))
            face.spriteName = SampleIconPlaces.EmptyFrame;
        // A tick box is a box its mark fills, not another orange face on the
        // row it ticks.
        UIToggleBox tickBox = sprite.GetComponent<UIToggleBox>();
        if (tickBox != null && tickBox.checkMark != null)
        {
            face.spriteName = SampleIconPlaces.EmptyFrame;
            face.depth = kFaceDepth + 1;
        }
        if (HasOwnLabel(sprite.transform, box) || IsWholeRow(sprite.transform, box) || sprite.GetComponent<UITextInput>() != null ||
            sprite.GetComponent<UISliderControl>() != null || SampleIconPlaces.HoldsPicture(sprite.transform, box.size) ||
            Array.IndexOf(SampleGameContent.PictureButtons, sprite.name) >= 0 ||
            Array.IndexOf(SampleGameContent.PictureButtons, window + "/" + sprite.name) >= 0)
            return;
        int textId = SampleGameContent.ButtonCaption(window, sprite.name);
        if (textId == 0)
        {
            if (uncaptioned != null)
                uncaptioned.Add(window + "/" + sprite.name);
            return;
        }
        UITextWidget caption = Child(sprite.gameObject, CaptionName).AddComponent<UITextWidget>();
        caption.font = font;
        caption.text = SampleGameContent.ButtonCaptionTexts[textId - SampleGameContent.FirstButtonCaption, 1];
        caption.gameObject.AddComponent<TextIdLabel>().textId = textId;
        // Small enough to fit the button with a margin (a letter of the
        // font is some 0.62 of its height wide, a line 0.7 of the button's
        // height at most), never below the smallest size a person reads.
        float size = Mathf.Min(fontSize, Mathf.Floor((box.size.x - CaptionMargin) / (LetterWidth * Mathf.Max(1, caption.text.Length))));
        size = Mathf.Min(size, Mathf.Floor(box.size.y * 0.7f));
        size = Mathf.Max(size, MinimumCaptionSize);
        caption.transform.localScale = new Vector3(size, size, 1f);
        caption.depth = LabelDepth;
    }

    // A bar is a dark track with a button-coloured fill over it, so that
    // how full it is reads at a glance (a face of the button's colour over
    // the whole bar read as full whatever its value).
    private static void DressSlider(UISliderControl slider, UISpriteWidget track, UIAtlas atlas)
    {
        track.spriteName = PanelSprite;
        UISpriteWidget fill = slider.fillTarget != null ? slider.fillTarget.GetComponent<UISpriteWidget>() : null;
        if (fill == null)
            return;
        fill.atlas = atlas;
        fill.spriteName = ButtonSprite;
        fill.kind = UISpriteWidget.UISpriteKind.Sliced;
        fill.depth = kMarkDepth;
    }

    // A cell's button as wide as a row is the row itself: a tap on the row
    // picks it, and the row's own labels say what it is.
    public const float WholeRowWidth = 480f;

    private static bool IsWholeRow(Transform button, BoxCollider box)
    {
        Transform root = button;
        while (root.parent != null && root.parent.parent != null)
            root = root.parent;
        return root.GetComponent<BaseWindow>() == null && box.size.x >= WholeRowWidth;
    }

    // A label of the button's own in the middle of it is its caption; one
    // off to a side or a corner (a count on a dot, a countdown along the
    // bottom) says something else, and the button still takes one.
    private static bool HasOwnLabel(Transform button, BoxCollider box)
    {
        foreach (UITextWidget label in button.GetComponentsInChildren<UITextWidget>(true))
        {
            Vector3 offset = Vector3.zero;
            for (Transform t = label.transform; t != button && t != null; t = t.parent)
                offset += t.localPosition;
            if (Mathf.Abs(offset.x) <= box.size.x * 0.25f && Mathf.Abs(offset.y) <= box.size.y * 0.25f)
                return true;
        }
        return false;
    }

    // In design-screen units: over 10 pixels on the smallest screen the game
    // is played on (450 of the design's 720 wide, 16 units to 10 pixels).
    public const float MinimumCaptionSize = 17f;
    public const float LetterWidth = 0.62f;
    public const float CaptionMargin = 10f;

    // The template's root's name: the child of the builder's holder.
    public static string TemplateName(Transform t)
    {
        while (t.parent != null && t.parent.parent != null)
            t = t.parent;
        return t.name;
    }

    private static UISpriteWidget AddFace(GameObject button, BoxCollider box, UIAtlas atlas)
    {
        UISpriteWidget face = Child(button, FaceName).AddComponent<UISpriteWidget>();
        face.transform.localPosition = new Vector3(box.center.x, box.center.y, 0f);
        face.atlas = atlas;
        face.spriteName = ButtonSprite;
        face.kind = UISpriteWidget.UISpriteKind.Sliced;
        face.transform.localScale = new Vector3(box.size.x, box.size.y, 1f);
        face.depth = kFaceDepth;
        return face;
    }

    private static GameObject Child(GameObject parent, string name)
    {
        GameObject child = new GameObject(name);
        child.transform.parent = parent.transform;
        child.transform.localPosition = Vector3.zero;
        child.transform.localScale = Vector3.one;
        child.layer = parent.layer;
        return child;
    }

    // The city's level gift shows, when one can be claimed, the sprite the
    // game's tables name for it, the same name as the settings' switched
    // off (one text stands for both); in the sample atlas that is a grey
    // square. The gift's mark reads its names in an atlas of its own over
    // the same texture (so it draws in the same call), where the claimable
    // one is the present.
    public const string LevelGiftAtlasName = "LevelGiftMarks";

    public static UIAtlas LevelGiftAtlas(PrefabBuilder build, UIAtlas atlas)
    {
        UIAtlas gifts = build.Root<UIAtlas>(LevelGiftAtlasName);
        gifts.spriteMaterial = atlas.spriteMaterial;
        List<UIAtlasSprite> sprites = new List<UIAtlasSprite>();
        foreach (string name in TextConst.levelRewardSprites)
        {
            UIAtlasSprite shown =
                atlas.GetSprite(name == TextConst.levelRewardSprites[1] ? SampleGameContent.LevelGiftPicture : name);
            if (shown != null)
                sprites.Add(new UIAtlasSprite { name = name, outer = shown.outer, inner = shown.inner });
        }
        gifts.spriteList = sprites;
        return gifts;
    }

    // The city's level gift mark in the gift's atlas.
    public static void DressLevelGift(GameObject template, UIAtlas gifts)
    {
        MainCityWindow city = template.GetComponent<MainCityWindow>();
        if (city != null && city.levelRewardSprite != null)
            city.levelRewardSprite.atlas = gifts;
    }

    // The window's place in the stack by what kind of window it is.
    public static void Place(GameObject template, string path)
    {
        int level = LevelOf(template, path);
        BaseWindow window = template.GetComponent<BaseWindow>();
        bool child = window != null && Array.IndexOf(s_ChildWindows, window.GetUIType()) >= 0;
        Vector3 position = template.transform.localPosition;
        bool popup = Array.IndexOf(s_Popups, path) >= 0;
        if (window != null || popup || Array.IndexOf(s_Overlays, path) >= 0)
            position.z = -DistancePerLevel * level - (child ? ChildWindowDistance : 0f);
        template.transform.localPosition = position;
        int offset = DepthsPerLevel * level + (window != null || popup ? 0 : PartDepth) + (child ? ChildWindowDepth : 0);
        bool row = window == null && !popup && template.transform.Find(PrefabBuilder.RowPlateName) != null;
        foreach (UIWidget widget in template.GetComponentsInChildren<UIWidget>(true))
            widget.depth += offset + (row && widget is UISpriteWidget ? RowDepth : 0);
    }

    public static int LevelOf(GameObject template, string path)
    {
        if (Array.IndexOf(s_Overlays, path) >= 0)
            return OverlayLevel;
        if (Array.IndexOf(s_Popups, path) >= 0)
            return DialogLevel;
        BaseWindow window = template.GetComponent<BaseWindow>();
        if (window == null)
        {
            if (Array.IndexOf(s_BaseScreenParts, path) >= 0)
                return BaseScreenLevel;
            if (Array.IndexOf(s_DialogParts, path) >= 0)
                return DialogLevel;
            if (Array.IndexOf(s_EventParts, path) >= 0)
                return FeatureScreenLevel;
            return Array.IndexOf(s_FeatureScreenParts, path) >= 0 || Array.IndexOf(s_BattleParts, path) >= 0
                       ? FeatureScreenLevel : WindowLevel;
        }
        EnumUIType type = window.GetUIType();
        if (type == EnumUIType.NetWaiting || Array.IndexOf(s_OverlayWindows, type) >= 0)
            return OverlayLevel;
        if (Array.IndexOf(s_BaseScreens, type) >= 0)
            return BaseScreenLevel;
        if (Array.IndexOf(s_DialogWindows, type) >= 0)
            return DialogLevel;
        if (Array.IndexOf(s_ItemTipWindows, type) >= 0)
            return ItemTipLevel;
        if (Array.IndexOf(s_FeatureScreens, type) >= 0 || Array.IndexOf(s_BattleScreens, type) >= 0)
            return FeatureScreenLevel;
        if (Array.IndexOf(s_EventScreens, type) >= 0 || Array.IndexOf(s_EventPages, type) >= 0)
            return FeatureScreenLevel;
        return WindowLevel;
    }

    public static void SetLayer(GameObject root, int layer)
    {
        root.layer = layer;
        foreach (Transform child in root.transform)
            SetLayer(child.gameObject, layer);
    }

    // The sound records' clips for the resource writer to synthesise:
    // { resource paths, file forms, voices, pitches }, all string[].
    public static object[] SoundClips()
    {
        return SampleGameContent.SoundClips();
    }

    // The configuration tables the player's start-up reads as built-in
    // copies: { names (string[]), texts (string[]) }, each name the file's
    // name (its resource path is the name without the extension).
    public static object[] ConfigFiles()
    {
        Dictionary<string, string> files = SampleGameContent.Files();
        string[] names = new string[files.Count];
        string[] texts = new string[files.Count];
        int i = 0;
        foreach (KeyValuePair<string, string> file in files)
        {
            names[i] = file.Key;
            texts[i] = file.Value;
            i++;
        }
        return new object[] { names, texts };
    }
}
