using System;
using System.Collections.Generic;
using NexilEngine;

// Every prefab the game loads by path that is described in code: windows
// under their window type's path, cells and shared parts under the paths
// their users load. The tests register the ones they open; the sample data
// writes them all.
public static class WindowPrefabCatalog
{
    public sealed class Entry
    {
        public readonly string Path;
        public readonly Func<PrefabBuilder, GameObject> Build;

        public Entry(string path, Func<PrefabBuilder, GameObject> build)
        {
            Path = path;
            Build = build;
        }
    }

    private static readonly Dictionary<EnumUIType, Func<PrefabBuilder, GameObject>> s_Windows =
        new Dictionary<EnumUIType, Func<PrefabBuilder, GameObject>>
        {
            { EnumUIType.NetWaiting, CommonPrefabs.DelayedRevealWindow },
            { EnumUIType.Window1, LoginPrefabs.LoginWindow },
            { EnumUIType.Window2, LoginPrefabs.AccountLoginWindow },
            { EnumUIType.Window3, LoginPrefabs.RegisterWindow },
            { EnumUIType.Window4, LoginPrefabs.ChangePasswordWindow },
            { EnumUIType.Window5, RolePrefabs.RoleCreateWindow },
            { EnumUIType.Window6, LoginPrefabs.ServerListWindow },
            { EnumUIType.Window7, HubPrefabs.PlayerInfoWindow },
            { EnumUIType.Window77, ChatPrefabs.ChatWindow },
            { EnumUIType.Window78, ChatPrefabs.ChatPlayerWindow },
            { EnumUIType.Window95, ContactPrefabs.ContactsWindow },
            { EnumUIType.Window96, ContactPrefabs.ContactActionWindow },
            { EnumUIType.Window97, ContactPrefabs.ContactTextWindow },
            { EnumUIType.Window98, ContactPrefabs.ContactMessageWindow },
            { EnumUIType.Window99, ContactPrefabs.ContactInfoWindow },
            { EnumUIType.Window100, ContactPrefabs.ContactNoteWindow },
            { EnumUIType.Window101, ContactPrefabs.VisitBarWindow },
            { EnumUIType.Window102, ContactPrefabs.VisitBarLiteWindow },
            { EnumUIType.Window103, MessagePrefabs.MessageWindow },
            { EnumUIType.Window8, CityPrefabs.MainCityWindow },
            { EnumUIType.Window9, SquadPrefabs.SquadWindow },
            { EnumUIType.Window10, SquadPrefabs.FormationArrangeWindow },
            { EnumUIType.Window11, HeroPrefabs.HeroListWindow },
            { EnumUIType.Window12, HeroDetailPrefabs.UnitDetailWindow },
            { EnumUIType.Window13, HeroDetailPrefabs.HeroAdvanceWindow },
            { EnumUIType.Window14, HeroPrefabs.HeroLevelUpWindow },
            { EnumUIType.Window15, HeroDetailPrefabs.LineupHeroPickerWindow },
            { EnumUIType.Window16, StagePrefabs.StageWindow },
            { EnumUIType.Window18, FightPrefabs.StageDetailWindow },
            { EnumUIType.Window19, FightPrefabs.EliteEntryWindow },
            { EnumUIType.Window20, FightPrefabs.SpecialEntryWindow },
            { EnumUIType.Window21, StagePrefabs.ChestRewardWindow },
            { PlayerEffectWindow.WindowType, TalismanPrefabs.PlayerEffectWindow },
            { QuickSnatchResultWindow.WindowType, TalismanPrefabs.QuickSnatchResultWindow },
            { CardFlipRewardWindow.WindowType, TalismanPrefabs.CardFlipRewardWindow },
            { NoCardResultWindow.WindowType, TalismanPrefabs.NoCardResultWindow },
            { DebrisInfoWindow.WindowType, TalismanPrefabs.DebrisInfoWindow },
            { TalismanComposeWindow.WindowType, TalismanPrefabs.TalismanComposeWindow },
            { DebrisSnatchWindow.WindowType, TalismanPrefabs.DebrisSnatchWindow },
            { EnumUIType.Window37, HubPrefabs.HeroSelectWindow },
            { EnumUIType.Window44, ActivityPrefabs.ActivityHubWindow },
            { EnumUIType.Window45, HubPrefabs.ShowcaseWindow },
            { EnumUIType.Window22, FightPrefabs.EntryPurchaseWindow },
            { PetWindows.PetWindow, PetPrefabs.PetWindow },
            { PetWindows.CollectionWindow, PetPrefabs.CollectionWindow },
            { PetWindows.SkillWindow, PetPrefabs.SkillWindow },
            { PetWindows.DetailWindow, PetPrefabs.DetailWindow },
            { PetWindows.ShortcutMenu, PetPrefabs.ShortcutMenu },
            { EnumUIType.Window26, FightPrefabs.BattleVictoryWindow },
            { EnumUIType.Window27, FightPrefabs.BattleDefeatWindow },
            { EnumUIType.Window28, FightPrefabs.SpecialResultWindow },
            { EnumUIType.Window30, EquipmentPrefabs.EquipBagWindow },
            { EnumUIType.Window31, EquipmentPrefabs.EquipChoiceWindow },
            { EnumUIType.Window32, EquipmentPrefabs.EquipInfoWindow },
            { EnumUIType.Window33, EquipmentPrefabs.EquipDetailWindow },
            { EnumUIType.Window34, EquipmentPrefabs.EquipStrengthenWindow },
            { EnumUIType.Window35, EquipmentPrefabs.EquipRefineWindow },
            { EnumUIType.Window36, SelectPrefabs.BatchSelectTableWindow },
            { EnumUIType.Window38, PackPrefabs.PackWindow },
            { EnumUIType.Window40, DrawPrefabs.BuyHeroWindow },
            { EnumUIType.Window41, DrawPrefabs.HeroRecruitWindow },
            { EnumUIType.Window116, ShopPrefabs.GoodsRowWindow },
            { EnumUIType.Window120, ShopPrefabs.RechargeWindow },
            { EnumUIType.Window126, ShopPrefabs.VipPrivilegeWindow },
            { EnumUIType.Window125, DrawPrefabs.VipPackageContentsWindow },
            { EnumUIType.Window170, DrawPrefabs.VipPackageBuyWindow },
            { EnumUIType.Window171, DrawPrefabs.VipLevelInfoWindow },
            { EnumUIType.Window173, DrawPrefabs.GoodsCatalogWindow },
            { EnumUIType.Window42, TreasurePrefabs.TreasureSelectWindow },
            { EnumUIType.Window43, TreasurePrefabs.TreasureStrengthenWindow },
            { EnumUIType.Window46, TreasurePrefabs.TreasureMaterialWindow },
            { EnumUIType.Window49, HeroDetailPrefabs.ShardSourceWindow },
            { EnumUIType.Window55, ChallengePrefabs.ChallengeWindow },
            { EnumUIType.Window56, ChallengePrefabs.RewardTierWindow },
            { EnumUIType.Window58, SmallWindowPrefabs.PopupMenuWindow },
            { EnumUIType.Window63, SmallWindowPrefabs.AdvanceRingWindow },
            { EnumUIType.Window67, TreasurePrefabs.TreasureRefineWindow },
            { EnumUIType.Window68, TreasurePrefabs.TreasureDetailWindow },
            { EnumUIType.Window69, TreasurePrefabs.TreasureBasicDetailWindow },
            { EnumUIType.Window70, ItemPrefabs.PropsTipWindow },
            { EnumUIType.Window73, ArenaPrefabs.ArenaWindow },
            { EnumUIType.Window74, ArenaPrefabs.ArenaLuckyRankWindow },
            { EnumUIType.Window108, AchievementPrefabs.AchievementWindow },
            { LegionWindows.MainWindow, LegionPrefabs.MainWindow },
            { LegionWindows.ListWindow, LegionPrefabs.ListWindow },
            { LegionWindows.CreateWindow, LegionPrefabs.CreateWindow },
            { LegionWindows.DetailWindow, LegionPrefabs.DetailWindow },
            { LegionWindows.MemberListWindow, LegionPrefabs.MemberListWindow },
            { LegionWindows.ActionPasswordWindow, LegionPrefabs.ActionPasswordWindow },
            { LegionWindows.ApplySortWindow, LegionPrefabs.ApplySortWindow },
            { LegionWindows.ManageWindow, LegionPrefabs.ManageWindow },
            { LegionWindows.MemberWindow, LegionPrefabs.MemberWindow },
            { LegionWindows.TextEditWindow, LegionPrefabs.TextEditWindow },
            { LegionWindows.PasswordWindow, LegionPrefabs.PasswordWindow },
            { LegionWindows.DissolveWindow, LegionPrefabs.DissolveWindow },
            { LegionWindows.LogWindow, LegionPrefabs.LogWindow },
            { LegionWindows.DonateWindow, LegionPrefabs.DonateWindow },
            { LegionWindows.ShopWindow, LegionPrefabs.ShopWindow },
            { LegionWindows.VisitWindow, LegionPrefabs.VisitWindow },
            { LegionVisitWindow.ResultWindow, LegionPrefabs.VisitResultWindow },
            { LegionVisitWindow.RewardListWindow, LegionPrefabs.VisitRewardListWindow },
            { EnumUIType.Window52, SoldierPrefabs.GreatSoldierDetailWindow },
            { EnumUIType.Window53, SoldierPrefabs.GreatSoldierListWindow },
            { EnumUIType.Window54, SoldierPrefabs.LikeabilityRewardWindow },
            { EnumUIType.Window59, SalvagePrefabs.SalvageWindow },
            { EnumUIType.Window60, SalvagePrefabs.SalvagePickTableWindow },
            { EnumUIType.Window61, SalvagePrefabs.SalvageRewardWindow },
            { EnumUIType.Window128, BattleSoulPrefabs.BattleSoulRewardWindow },
            { EnumUIType.Window64, BattleSoulPrefabs.BattleSoulBagWindow },
            { EnumUIType.Window121, BattleSoulPrefabs.BattleSoulLobbyWindow },
            { EnumUIType.Window122, BattleSoulPrefabs.BattleSoulFightWindow },
            { EnumUIType.Window127, BattleSoulPrefabs.BattleSoulResultWindow },
            { EnumUIType.Window65, BattleSoulPrefabs.BattleSoulWindow },
            { EnumUIType.Window113, SmallWindowPrefabs.FeatureIntroWindow },
            { EnumUIType.Window109, GuidePrefabs.GuideMaskWindow },
            { GuideWindow.WindowType, GuidePrefabs.GuideWindow },
            { EnumUIType.Window124, SelectPrefabs.QuantitySelectWindow },
            { EnumUIType.Window129, CommonPrefabs.HelpTextWindow },
            { EnumUIType.Window134, CommonPrefabs.SettingsWindow },
            { EnumUIType.Window141, ChallengePrefabs.TimedGoodsWindow },
            { EnumUIType.Window150, HubPrefabs.RenameWindow },
            { EnumUIType.Window142, FightPrefabs.SweepResultWindow },
            { EnumUIType.QuitDialog, SmallWindowPrefabs.QuitConfirmWindow },
            { EnumUIType.Window149, FightPrefabs.ItemRefillWindow },
            { EnumUIType.Window151, FightPrefabs.StageExtraRewardWindow },
            { EnumUIType.Window152, HeroDetailPrefabs.HeroUpgradeResultWindow },
            { EnumUIType.Window153, SelectPrefabs.ClaimListWindow },
            { EnumUIType.Window154, StagePrefabs.ActWindow },
            { EnumUIType.Window155, SmallWindowPrefabs.InfoTextWindow },
            { EnumUIType.Window156, PurchasePrefabs.QuantityPurchaseWindow },
            { EnumUIType.Window157, SmallWindowPrefabs.MultiSelectWindow },
            { EnumUIType.Window159, HubPrefabs.StageResultWindow },
            { EnumUIType.Window160, HubPrefabs.TownMenuWindow },
            { EnumUIType.Window163, LevelUpPrefabs.LevelUpWindow },
            { EnumUIType.Window164, LimitedPrefabs.IconPopupWindow },
            { EnumUIType.Window166, CommonPrefabs.TextEntryWindow },
            { EnumUIType.Window167, SmallWindowPrefabs.RedeemCodeWindow },
            { EnumUIType.Window169, ItemPrefabs.ItemInfoWindow },
            { EnumUIType.NetWaitingSecond, HubPrefabs.StaticPanelWindow },
            { EnumUIType.Window172, LoginPrefabs.ResourceUpdateWindow },
            { EnumUIType.Window175, CommonPrefabs.GroupChoiceWindow },
            { EnumUIType.Window177, LimitedPrefabs.TimedStageWindow },
            { EnumUIType.Window181, LimitedPrefabs.LimitPackageWindow },
            { EnumUIType.Window182, LimitedPrefabs.LimitPackageNoticeWindow },
            { EnumUIType.Window199, LimitedPrefabs.LimitVipPackageWindow },
            { EnumUIType.Window200, LimitedPrefabs.LimitVipPackageNoticeWindow },
            { EnumUIType.Window178, LineupPrefabs.GreatSoldierWindow },
            { EnumUIType.Window179, LineupPrefabs.LineupRequestWindow },
            { EnumUIType.Window180, SquadPrefabs.UpgradeResultWindow },
            { EnumUIType.Window183, BattlePrefabs.DigitNumberWindow },
            { EnumUIType.Window23, BattlePrefabs.BattleWindow },
            { EnumUIType.Window24, BattlePrefabs.FormationBattleWindow },
            { EnumUIType.Window25, BattlePrefabs.BattleCutInWindow },
            { EnumUIType.Window185, PurchasePrefabs.QuickPurchaseWindow },
            { EnumUIType.Window195, HubPrefabs.AccountEntryWindow },
            { EnumUIType.Window196, HubPrefabs.AccountRegisterWindow },
            { EnumUIType.Window197, HubPrefabs.MilestoneRewardWindow },
            { LevelRewardWindow.WindowType, WelfarePrefabs.LevelRewardWindow },
            { CountRewardWindow.WindowType, WelfarePrefabs.CountRewardWindow },
            { WelfareProgressRewardWindow.WindowType, WelfarePrefabs.WelfareProgressRewardWindow },
            { TaskProgressWindow.WindowType, WelfarePrefabs.TaskProgressWindow },
            { TaskTierWindow.WindowType, WelfarePrefabs.TaskTierWindow },
            { EventChoicePopup.WindowType, WelfarePrefabs.EventChoicePopup },
            { EventSceneWindow.WindowType, WelfarePrefabs.EventSceneWindow },
            { TimedGiftWindow.WindowType, WelfarePrefabs.TimedGiftWindow },
            { EnumUIType.Window202, SmallWindowPrefabs.FaceOffWindow },
            { EnumUIType.Window203, GoalPrefabs.LoginEntryListWindow },
            { EventWindows.MealWindow, EventPrefabs.MealStaminaWindow },
            { EventWindows.RechargeGiftWindow, EventPrefabs.RechargeGiftWindow },
            { EventWindows.LotteryWindow, EventPrefabs.LotteryEventWindow },
            { EventWindows.RewardPreviewWindow, EventPrefabs.RewardPreviewWindow },
            { EventWindows.TieredWindow, EventPrefabs.TieredRewardWindow },
            { EventWindows.CardDrawWindow, EventPrefabs.CardDrawWindow },
            { EventWindows.EventInfoWindow, EventPrefabs.EventInfoWindow },
            { MonthlyPackWindow.WindowType, EventPrefabs.MonthlyPackWindow },
            { ItemGridWindow.WindowType, EventPrefabs.ItemGridWindow },
            { ExchangeEventWindow.WindowType, EventPrefabs.ExchangeEventWindow },
            { ProgressRewardWindow.WindowType, EventPrefabs.ProgressRewardWindow },
            { TokenEventWindow.WindowType, EventPrefabs.TokenEventWindow },
            { RecruitEventWindow.WindowType, EventPrefabs.RecruitEventWindow },
            { OfficialEventsWindow.WindowType, OfficialEventPrefabs.OfficialEventsWindow },
            { ActivityEventInfoWindow.WindowType, OfficialEventPrefabs.EventInfoWindow },
            { EventShopWindow.WindowType, OfficialEventPrefabs.EventShopWindow },
            { VipDailyRewardWindow.WindowType, OfficialEventPrefabs.VipDailyRewardWindow },
            { VipDailyRewardPopup.WindowType, OfficialEventPrefabs.VipDailyRewardPopup },
            { GrowthFundWindow.WindowType, OfficialEventPrefabs.GrowthFundWindow },
            { EventNoticeWindow.WindowType, OfficialEventPrefabs.EventNoticeWindow },
            { EventRankRewardWindow.WindowType, OfficialEventPrefabs.EventRankRewardWindow },
            { RankingWindow.WindowType, OfficialEventPrefabs.RankingWindow },
            { OfficialEventHubWindow.WindowType, OfficialEventPagePrefabs.OfficialEventHubWindow },
            { EventDrawWindow.FirstType, build => OfficialEventPagePrefabs.EventDrawWindow(
                  build, EventDrawWindow.FirstType, EventDrawWindow.FirstEvent, EventPageWindow.NoPageRecord) },
            { EventDrawWindow.SecondType, build => OfficialEventPagePrefabs.EventDrawWindow(
                  build, EventDrawWindow.SecondType, EventDrawWindow.SecondEvent, EventPageWindow.NoPageRecord) },
            { EventRecruitEntryWindow.FirstType, build => OfficialEventPagePrefabs.EventRecruitEntryWindow(
                  build, EventRecruitEntryWindow.FirstType, EventRecruitEntryWindow.FirstEvent,
                  EventRecruitEntryWindow.FirstPage) },
            { EventRecruitEntryWindow.SecondType, build => OfficialEventPagePrefabs.EventRecruitEntryWindow(
                  build, EventRecruitEntryWindow.SecondType, EventRecruitEntryWindow.SecondEvent,
                  EventRecruitEntryWindow.SecondPage) },
            { EventShortcutWindow.FirstType, build => OfficialEventPagePrefabs.EventShortcutWindow(
                  build, EventShortcutWindow.FirstType, EventShortcutWindow.FirstEvent, EventShortcutWindow.FirstPage) },
            { EventShortcutWindow.SecondType, build => OfficialEventPagePrefabs.EventShortcutWindow(
                  build, EventShortcutWindow.SecondType, EventShortcutWindow.SecondEvent, EventShortcutWindow.SecondPage) },
            { EventCountPopup.WindowType, OfficialEventPagePrefabs.EventCountPopup },
            { EventBattleSoulWindow.WindowType, OfficialEventPagePrefabs.EventBattleSoulWindow },
            { EventOfferWindow.FirstType, build => OfficialEventPagePrefabs.EventOfferWindow(
                  build, EventOfferWindow.FirstType, EventOfferWindow.FirstEvent, EventOfferWindow.FirstPage) },
            { EventOfferWindow.SecondType, build => OfficialEventPagePrefabs.EventOfferWindow(
                  build, EventOfferWindow.SecondType, EventOfferWindow.SecondEvent, EventOfferWindow.SecondPage) },
            { EventRewardClaimWindow.FirstType, build => OfficialEventPagePrefabs.EventRewardClaimWindow(
                  build, EventRewardClaimWindow.FirstType, EventRewardClaimWindow.FirstEvent) },
            { EventRewardClaimWindow.SecondType, build => OfficialEventPagePrefabs.EventRewardClaimWindow(
                  build, EventRewardClaimWindow.SecondType, EventRewardClaimWindow.SecondEvent) },
            { EventProgressWindow.FirstType, build => OfficialEventPagePrefabs.EventProgressWindow(
                  build, EventProgressWindow.FirstType, EventProgressWindow.FirstEvent, EventProgressWindow.FirstPage,
                  EventProgressWindow.FirstStep, EventProgressWindow.FirstUnits) },
            { EventProgressWindow.SecondType, build => OfficialEventPagePrefabs.EventProgressWindow(
                  build, EventProgressWindow.SecondType, EventProgressWindow.SecondEvent, EventProgressWindow.SecondPage,
                  EventProgressWindow.SecondStep, EventProgressWindow.SecondUnits) },
        };

    private static readonly Dictionary<string, Func<PrefabBuilder, GameObject>> s_Parts =
        new Dictionary<string, Func<PrefabBuilder, GameObject>>
        {
            { ItemSlotView.PrefabPath, ItemPrefabs.ItemSlot },
            { EventWindows.PageCellPath, ItemPrefabs.ItemSlot },
            { EventRewardGroupView.SlotPath, ItemPrefabs.ShrunkItemSlot },
            { GuideWindow.DialogPointerPath, GuidePrefabs.DialogPointer },
            { GuideWindow.UnitPointerPath, GuidePrefabs.UnitPointer },
            { BagPropsCellUI.PrefabPath, ItemPrefabs.BagPropsCell },
            { ServerListWindow.CellPath, LoginPrefabs.ServerListCell },
            { PveStageWindow.CellPrefabPath, StagePrefabs.StageCell },
            { PveActWindow.HeaderPrefabPath, StagePrefabs.ChestHeader },
            { PveActWindow.StageRowPrefabPath, StagePrefabs.ActStageCell },
            { QuickSnatchResultWindow.RowPrefabPath, TalismanPrefabs.QuickSnatchRow },
            { DebrisSnatchWindow.RowPrefabPath, TalismanPrefabs.SnatchTargetRow },
            { TalismanComposeWindow.PagePrefabPath, TalismanPrefabs.DebrisRingPage },
            { StageDetailWindow.TierRowPrefabPath, FightPrefabs.StageTierRow },
            { EffectSpawner.NumberPrefabPath, BattlePrefabs.FloatingNumber },
            { EffectSpawner.LabelPrefabPath, BattlePrefabs.FloatingLabel },
            { SpriteHeadBar.PrefabPath, BattlePrefabs.HeadBar },
            { BattleScene.BattlePrefabPath, BattlePrefabs.BattleCutInWindow },
            { FightSprite.FallenMarkerPrefab, BattlePrefabs.FallenMarker },
            { global::StageBanner.PrefabPath, BattlePrefabs.StageBanner },
            { global::RoundsPanel.PrefabPath, BattlePrefabs.RoundsPanel },
            { BattleWindowBase.MarkerPrefabPath, BattlePrefabs.UnitMarker },
            { MainCityWindow.TopStripPath, CityPrefabs.TopStrip },
            { UIManager.MessageBoxPath, CommonPrefabs.MessageBox },
            { UIManager.TipPath, CommonPrefabs.Tip },
            { UIManager.ItemsTipPath, CommonPrefabs.ResultPopup },
            { StaticInfoWindow.PrefabPath, CommonPrefabs.StaticInfoWindow },
            { HeroListWindow.HeroCellPath, HeroPrefabs.HeroListCell },
            { HeroListWindow.ShardCellPath, HeroPrefabs.HeroShardCell },
            { LineupHeroPickerWindow.CellPath, HeroDetailPrefabs.LineupHeroCell },
            { Cell862.PrefabPath, HeroPrefabs.Cell862 },
            { GameUtil.LabelPrefabPath, HeroPrefabs.Label },
            { SquadWindow.CarouselPartPath, SquadPrefabs.SquadCarouselPart },
            { SquadWindow.TabsPartPath, SquadPrefabs.SquadTabsPart },
            { SquadDetailPanel.BondPartPath, SquadPrefabs.SquadBondPart },
            { SquadDetailPanel.FreePositionPath, SquadPrefabs.FreePosition },
            { PositionTabCell.PrefabPath, SquadPrefabs.PositionTabCell },
            { BondListCell.PrefabPath, SquadPrefabs.BondListCell },
            { BondChangePopup.PrefabPath, SquadPrefabs.BondChanges },
            { GreatSoldierWindow.CarouselPartPath, LineupPrefabs.LineupCarouselPart },
            { GreatSoldierWindow.TabsPartPath, LineupPrefabs.LineupTabsPart },
            { LineupDetailPanel.BondPartPath, LineupPrefabs.LineupBondPart },
            { EquipChoiceWindowBase.CellPath, EquipmentCellPrefabs.EquipChoiceCell },
            { EquipBagWindow.EquipCellPath, EquipmentCellPrefabs.EquipBagCell },
            { EquipBagWindow.ShardCellPath, EquipmentCellPrefabs.EquipShardCell },
            { EquipSelectCell.PrefabPath, EquipmentCellPrefabs.EquipSelectCell },
            { ShardSelectCell.PrefabPath, EquipmentCellPrefabs.ShardSelectCell },
            { FontSpriteEffectManager.BannerPath, EquipmentCellPrefabs.RewardBanner },
            { BagTreasureCellUI.PrefabPath, TreasureCellPrefabs.BagTreasureCell },
            { PropsSaleCell.PrefabPath, TreasureCellPrefabs.PropsSaleCell },
            { TreasureListCell.PrefabPath, TreasureCellPrefabs.TreasureListCell },
            { TreasureSelectCellUI.PrefabPath, TreasureCellPrefabs.TreasureSelectCell },
            { TreasureBondItem.PrefabPath, TreasureCellPrefabs.TreasureBondItem },
            { RewardTierWindow.RowPath, ChallengePrefabs.RewardTierRow },
            { TimedGoodsWindow.CellPath, ChallengePrefabs.TimedGoodsCell },
            { ChallengeWindow.RunStarterPath, ChallengePrefabs.RunStarter },
            { LoginEntryListWindow.CellPath, GoalPrefabs.LoginEntryCell },
            { ClaimListWindow.CellPath, SelectPrefabs.ClaimListRow },
            { GoodsRewardCell.PrefabPath, SelectPrefabs.GoodsRewardCell },
            { ActivityHubCell.PrefabPath, ActivityPrefabs.ActivityHubCell },
            { ArenaWindow.ChallengeCardPath, ArenaPrefabs.ArenaChallengeCell },
            { ArenaWindow.RankCardPath, ArenaPrefabs.ArenaRankCell },
            { ArenaWindow.ShopCardPath, ArenaPrefabs.ArenaShopCell },
            { AchievementWindow.CellPath, AchievementPrefabs.AchievementCell },
            { BattleSoulViews.CellPath, BattleSoulPrefabs.BattleSoulCell },
            { BattleSoulListCell.Path, BattleSoulPrefabs.BattleSoulListCell },
            { BattleSoulPopup.Path, BattleSoulPrefabs.BattleSoulPopup },
            { ExchangeEventWindow.RowPath, EventPrefabs.ExchangeRow },
            { ProgressRewardWindow.RowPath, EventPrefabs.ProgressRewardRow },
            { OfficialEventsWindow.TabPrefabPath, OfficialEventPrefabs.OfficialEventTab },
            { OfficialEventHubWindow.TabPrefabPath, OfficialEventPagePrefabs.OfficialEventTab },
            { EventRewardClaimWindow.PanelPrefabPath, OfficialEventPagePrefabs.EventClaimPanel },
            { EventBattleSoulWindow.DecorationPath, OfficialEventPagePrefabs.BattleSoulDecoration },
            { EventRewardGroupView.PrefabPath, OfficialEventPrefabs.EventRewardGroup },
            { EventShopWindow.RowPrefabPath, OfficialEventPrefabs.EventShopRow },
            { GrowthFundWindow.RowPrefabPath, OfficialEventPrefabs.GrowthFundRow },
            { EventRankRewardWindow.RowPrefabPath, OfficialEventPrefabs.EventRankRewardRow },
            { RankingWindow.RowPrefabPaths[0], build => OfficialEventPrefabs.RankingRow(build, 1) },
            { RankingWindow.RowPrefabPaths[1], build => OfficialEventPrefabs.RankingRow(build, 2) },
            { RankingWindow.RowPrefabPaths[2], build => OfficialEventPrefabs.RankingRow(build, 3) },
            { RankingWindow.RowPrefabPaths[3], build => OfficialEventPrefabs.RankingRow(build, 4) },
            { RankingWindow.RowPrefabPaths[4], build => OfficialEventPrefabs.RankingRow(build, 5) },
            { ProgressRewardWindow.SecondRowPath, EventPrefabs.SecondProgressRewardRow },
            { TokenEventWindow.CellPath, EventPrefabs.TokenEntry },
            { RecruitEventWindow.LogPath, EventPrefabs.RecruitLogRow },
            { LegionWindows.NavBarPath, LegionPrefabs.NavBar },
            { LegionWindows.ListCellPath, LegionPrefabs.ListCell },
            { LegionWindows.ListMoreCellPath, LegionPrefabs.ListMoreCell },
            { LegionWindows.MemberCellPath, LegionPrefabs.MemberCell },
            { LegionWindows.ApplyCellPath, LegionPrefabs.ApplyCell },
            { LegionWindows.LogCellPath, LegionPrefabs.LogCell },
            { LegionWindows.DonateLogCellPath, LegionPrefabs.DonateLogCell },
            { LegionWindows.ShopCellPath, LegionPrefabs.ShopCell },
            { LegionWindows.VisitRewardCellPath, LegionPrefabs.VisitRewardCell },
            { GreatSoldierListWindow.RowPath, SoldierPrefabs.GreatSoldierRow },
            { GreatSoldierDetailWindow.LevelRowPath, SoldierPrefabs.LikeabilityLevelRow },
            { GreatSoldierDetailWindow.GiftCellPath, SoldierPrefabs.GiftItemCell },
            { GreatSoldierListWindow.CellPath, SoldierPrefabs.GreatSoldierCell },
            { LikeabilityRewardWindow.ReachedPath, SoldierPrefabs.LikeabilityRewardReached },
            { LikeabilityRewardWindow.PendingPath, SoldierPrefabs.LikeabilityRewardPending },
            { InfoTextWindow.EntryPrefabPath, SmallWindowPrefabs.InfoTextEntry },
            { PopupMenuWindow.PopupAPath, SmallWindowPrefabs.SimplePopup },
            { PopupMenuWindow.PopupBPath, SmallWindowPrefabs.ListPopup },
            { AdvanceRingWindow.LampPrefabPath, SmallWindowPrefabs.RingLamp },
            { ChatWindow.OtherCellPath, ChatPrefabs.OtherMessageCell },
            { ChatWindow.OwnCellPath, ChatPrefabs.OwnMessageCell },
            { ContactsWindow.EntryPath, ContactPrefabs.ContactEntry },
            { ContactsWindow.MorePath, ContactPrefabs.ContactMoreRow },
            { MessageWindow.CellPath, MessagePrefabs.MessageCell },
            { MessageWindow.MorePath, MessagePrefabs.MessageMoreRow },
            { HeroDrawStage.PrefabPath, DrawPrefabs.HeroDrawStage },
            { RoleCreateStage.PrefabPath, RolePrefabs.RoleCreateStage },
            { BuyHeroWindow.CardPrefabPath, DrawPrefabs.HeroCard },
            { HeroRecruitWindow.DrawOptionPath, DrawPrefabs.DrawOptionItem },
            { HeroRecruitWindow.FooterPath, DrawPrefabs.RecruitFooter },
            { HeroRecruitWindow.ExchangePath, DrawPrefabs.ExchangeItem },
            { HeroRecruitWindow.OfferPath, DrawPrefabs.VipPackageItem },
            { RechargeWindow.PackageCellPath, ShopPrefabs.RechargePackageCell },
            { VipPackageContentsWindow.CellPath, DrawPrefabs.VipPackageGoodsCell },
            { LimitPackageWindow.CellPath, LimitedPrefabs.LimitPackageGoodsCell },
            { LimitVipPackageWindow.CellPath, LimitedPrefabs.LimitVipTierCell },
            { LimitVipTierCell.GoodsPath, LimitedPrefabs.LimitVipGoodsItem },
            { VipPrivilegeWindow.PagePath, ShopPrefabs.VipLevelPage },
            { PetWindows.SkillCellPath, PetPrefabs.SkillCell },
            { PetWindows.ProgressCellPath, PetPrefabs.ProgressCell },
            { PetWindows.ShortcutButtonPath, PetPrefabs.ShortcutButton },
            { PetWindows.SkillInfoCellPath, PetPrefabs.SkillInfoCell },
            { PetWindows.TextCellPath, PetPrefabs.TextCell },
            { PetWindows.TextRowCellPath, PetPrefabs.TextRowCell },
            { PetWindows.BonusPanelPath, PetPrefabs.BonusPanel },
            { PetWindows.BonusCellPath, PetPrefabs.BonusCell },
            { PetWindows.LockedNodePath, PetPrefabs.LockedNode },
            { PetWindows.RowOverlayPath, PetPrefabs.RowOverlay },
            { PetWindows.PanelPaths[0], PetPrefabs.MainPanel },
            { PetWindows.PanelPaths[1], PetPrefabs.LevelPanel },
            { PetWindows.PanelPaths[2], PetPrefabs.SkillPanel },
            { PetWindows.PanelPaths[3], PetPrefabs.BackPanel },
            { LevelRewardWindow.RowPrefabPath, WelfarePrefabs.LevelRewardRow },
            { CountRewardWindow.RowPrefabPath, WelfarePrefabs.CountRewardRow },
            { WelfareProgressRewardWindow.RowPrefabPath, WelfarePrefabs.WelfareProgressRewardRow },
            { TaskProgressWindow.RowPrefabPath, WelfarePrefabs.TaskRow },
        };

    // The rows that list views (TableView) place by their top edges, with
    // the pitch of the lists they stand in.
    private static readonly Dictionary<string, float> s_TopEdgeRows = new Dictionary<string, float>
    {
        { HeroListWindow.HeroCellPath, HeroPrefabs.RowHeight },
        { HeroListWindow.ShardCellPath, HeroPrefabs.RowHeight },
        { LineupHeroPickerWindow.CellPath, HeroPrefabs.RowHeight },
        { Cell862.PrefabPath, HeroPrefabs.RowHeight },
        { EquipChoiceWindowBase.CellPath, EquipmentCellPrefabs.RowHeight },
        { EquipBagWindow.EquipCellPath, EquipmentCellPrefabs.RowHeight },
        { EquipBagWindow.ShardCellPath, EquipmentCellPrefabs.RowHeight },
        { EquipSelectCell.PrefabPath, EquipmentCellPrefabs.RowHeight },
        { ShardSelectCell.PrefabPath, EquipmentCellPrefabs.RowHeight },
        { BagPropsCellUI.PrefabPath, PackPrefabs.PropsRowHeight },
        { BagTreasureCellUI.PrefabPath, TreasureCellPrefabs.RowHeight },
        { PropsSaleCell.PrefabPath, TreasureCellPrefabs.RowHeight },
        { TreasureListCell.PrefabPath, TreasureCellPrefabs.RowHeight },
        { TreasureSelectCellUI.PrefabPath, TreasureCellPrefabs.RowHeight },
    };

    // The draw and role effects, each under its path; the list views' rows
    // hung below their top edges.
    static WindowPrefabCatalog()
    {
        foreach (KeyValuePair<string, float> row in s_TopEdgeRows)
        {
            Func<PrefabBuilder, GameObject> describe = s_Parts[row.Key];
            float pitch = row.Value;
            s_Parts[row.Key] = build => PrefabBuilder.HangBelowTop(describe(build), pitch);
        }
        foreach (string name in HeroDrawStage.EffectNames)
        {
            string effect = name;
            s_Parts[HeroDrawStage.EffectPath(effect)] = build => DrawPrefabs.Effect(build, effect);
        }
        foreach (string name in RoleCreateModel.EffectNames)
        {
            string effect = name;
            s_Parts[RoleCreateModel.EffectFolder + effect] = build => DrawPrefabs.Effect(build, effect);
        }
    }

    public static IEnumerable<EnumUIType> WindowTypes
    {
        get { return s_Windows.Keys; }
    }

    // The windows first, by type, then the other parts.
    public static List<Entry> Entries
    {
        get
        {
            List<Entry> entries = new List<Entry>();
            foreach (KeyValuePair<EnumUIType, Func<PrefabBuilder, GameObject>> window in s_Windows)
                entries.Add(new Entry(UIWindowPaths.Get(window.Key), window.Value));
            foreach (KeyValuePair<string, Func<PrefabBuilder, GameObject>> part in s_Parts)
                entries.Add(new Entry(part.Key, part.Value));
            return entries;
        }
    }

    public static bool HasWindow(EnumUIType type)
    {
        return s_Windows.ContainsKey(type);
    }

    // Null for a type or path without a description.
    public static GameObject BuildWindow(PrefabBuilder build, EnumUIType type)
    {
        Func<PrefabBuilder, GameObject> describe;
        return s_Windows.TryGetValue(type, out describe) ? describe(build) : null;
    }

    public static GameObject BuildPart(PrefabBuilder build, string path)
    {
        Func<PrefabBuilder, GameObject> describe;
        return s_Parts.TryGetValue(path, out describe) ? describe(build) : null;
    }
}
