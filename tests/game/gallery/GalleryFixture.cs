// The player the gallery's windows show: the sample texts, the grade names, a player of a
// level, name, currencies and VIP level, and the managers most windows read
// (heroes, lineup, shards), as the window tests' fixtures set them up, and
// the layout and reward records windows look up as they open. A window
// whose lists need records of its own shows them empty.
internal static class GalleryFixture
{
    public const int PlayerLevel = 50;
    public const string PlayerName = "Ada";
    public const int Coins = 123456;
    public const int Premium = 789;
    public const int VipLevel = 3;

    // The act the act popup shows.
    public const int PopupAct = 10101;
    // The talisman piece the debris windows show.
    public const int DebrisPiece = 12130001;

    public static void Fill(WindowBench bench)
    {
        bench.Grades();
        // The sample text table, whose texts the windows' captions show.
        foreach (System.Collections.Generic.KeyValuePair<int, string> text in SampleGameContent.Texts())
            bench.Text(text.Key, text.Value);
        bench.Attribute(PlayerAttributeStore.Level, PlayerLevel);
        bench.Attribute(PlayerAttributeStore.PlayerName, PlayerName);
        bench.Attribute(PlayerAttributeStore.Coins, Coins);
        bench.Attribute(PlayerAttributeStore.Premium, Premium);
        bench.Attribute(PlayerAttributeStore.VipLevel, VipLevel);
        bench.Manager<FeatureManager518>();
        HeroManager heroes = bench.Manager<HeroManager>();
        heroes.capacity = 100;
        bench.Manager<HeroShardManager>();
        // The layout records and reward tables the windows read when they open.
        foreach (int id in new[] { 10944, 10945, LevelUpWindow.Effect, 109421, 109422, 109430 })
            bench.Record<PlacementPrototype>(id);
        bench.Record<ModelSetPrototype>(10258);
        bench.Record<PropsPrototype>(101712);
        // The prop the player effect starts with.
        bench.Record<BasePrototype>(PlayerEffectWindow.PropRecord).ExtraText = "101712=1";
        bench.Record<GiftRewardPrototype>(10801);
        bench.Record<PreviewRewardPrototype>(10821);
        bench.Record<PackRewardPrototype>(10841);
        bench.Record<TierRewardPrototype>(10921);
        bench.Record<DungeonPrototype>(PopupAct).Icon = SampleResources.MarkSprite;
        BasePrototype choicePictures = bench.Record<BasePrototype>(EventChoicePopup.PictureRecord);
        choicePictures.Icon = SampleResources.MarkSprite;
        choicePictures.SecondIcon = SampleResources.MarkSprite;
        TreasureDebrisPrototype piece = bench.Record<TreasureDebrisPrototype>(DebrisPiece);
        piece.Name = "Bell piece";
        piece.Icon = SampleResources.MarkSprite;
    }

    // What the window is opened with: its opener's arguments where the
    // window shows nothing without them, else none.
    public static object OpenData(EnumUIType type)
    {
        if (type == IconPopupWindow.WindowType)
            return new object[] { PopupAct };
        if (type == DebrisInfoWindow.WindowType || type == DebrisSnatchWindow.WindowType)
            return new object[] { DebrisPiece };
        return new object[0];
    }
}
