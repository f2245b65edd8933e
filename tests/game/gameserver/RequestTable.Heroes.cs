using System.Collections.Generic;

// The rows of the heroes, the lineup, the equipment, the lead hero's
// training, the draws and the timed task and tower, played on the
// every-feature player: its lead hero wears a sword, a shield and a second
// sword wait in the bag, two heroes sit on the bench.
internal static partial class RequestTable
{
    private const string NoShards = "the sample game has no shards of equipment: none can be held, so the " +
                                    "server refuses what would use them";

    private const string NoExtraGoods = "the sample game's timed tasks pay no extra goods";


    private static List<RequestRow> HeroRows()
    {
        return new List<RequestRow>
        {
            R(HeroWindowKeys.AdvanceRequest).Handler("GameWorld.AdvanceHero")
                .InWindow(HeroAdvanceWindow.WindowType, "HeroAdvanceWindow.OnAdvanceResponse")
                .Sends(c => new object[] { HeroWindowKeys.HeroIdKey, c.Lead }),
            R(HeroWindowKeys.LevelUpRequest).Handler("GameWorld.HeroLevelUp")
                .InWindow(HeroLevelUpWindow.WindowType, "HeroLevelUpWindow.OnLevelUpAnswer")
                .Sends(c => new object[]
                {
                    HeroWindowKeys.HeroIdKey, c.Bench(0), HeroWindowKeys.LevelUpKindKey, HeroLevelUpWindow.StockKind,
                    HeroWindowKeys.LevelUpModeKey, HeroLevelUpWindow.StockKind,
                }),
            R(HeroWindowKeys.CapacityExpandRequest).Handler("GameWorld.GrowHeroRoom")
                .InWindow(HeroListWindowBase.WindowType, "HeroListWindowBase.OnCapacityExpanded")
                .Sends(c => new object[0]),
            R(HeroWindowKeys.ShardSummonRequest).Handler("GameWorld.SummonFromShards")
                .InWindow(HeroListWindowBase.WindowType, "HeroListWindowBase.OnShardSummoned")
                .Sends(c => new object[] { HeroWindowKeys.ShardKey, SampleGameContent.RangerShard }),
            R(HeroWindowKeys.LineupSetRequest).Handler("GameWorld.SetLineupHero")
                .InWindow(LineupHeroPickerBase.WindowType, "LineupHeroPickerBase.OnSetHeroResponse")
                .Sends(c => new object[] { HeroWindowKeys.HeroIdKey, c.Bench(0), HeroWindowKeys.SlotKey, 1 }),
            R(HeroWindowKeys.LineupUpdateRequest).Handler("GameWorld.ToggleLineupHero")
                .InWindow(Window860.WindowType, "Window860.OnLineupResponse")
                .Sends(c => new object[] { HeroWindowKeys.HeroIdKey, c.Bench(0) }),
            R(SquadWindowKeys.FormationMoveRequest).Handler("GameWorld.MoveInFormation")
                .InWindow(FormationArrangeWindow.WindowType, "FormationArrangeWindow.OnFormationMoved")
                .Sends(c => new object[] { SquadWindowKeys.HeroIdKey, c.Lineup(1), SquadWindowKeys.PositionKey, 2 })
                .Context(c => new int[] { 0, 1, 2 }),
            R(PlayerDataKeys.SelectedHeroesRequest).Handler("GameWorld.SellHeroes")
                .InWindow(BatchSelectWindowBase.WindowType, "BatchSelectWindowBase.OnHeroesSold")
                .Sends(c => new object[] { PlayerDataKeys.SelectedHeroesParam, new List<object> { c.Bench(0) } }),
            R(FormationBattleWindow.ReviveRequest).Handler("GameWorld.Revive")
                .Sends(c => new object[] { FormationBattleWindow.ReviveFlagKey, true, FormationBattleWindow.ReviveCountKey, 1 })
                .Why("the battle's revive: the battle window that asks for it goes on once the answer's result is 0, " +
                     "and reads nothing of it"),
            // Sent as the draw manager would: its own call refuses every draw
            // for want of room, as it looks up the hero list before the hero
            // manager has started.
            R(HeroDrawManager.DrawRequest).Handler("GameWorld.DrawHero").Receiver("HeroDrawManager.OnDrawResponse")
                .Sends(c => new object[] { HeroDrawManager.KindKey, (int)EnumBuyHeroType.Kind1 })
                .Context(c => 1),
            R(TrainingKeys.OwnedAmountRequest).Handler("GameWorld.TrainOwned")
                .InWindow(AdvanceRingWindow.WindowType, "AdvanceRingWindow.OnDataResponse")
                .SentBy(c => c.Manager<LeadHeroTrainingManager>().RequestOwnedAmount()),
            R(TrainingKeys.TrainRequest).Handler("GameWorld.TrainLead")
                .InWindow(AdvanceRingWindow.WindowType, "AdvanceRingWindow.OnAdvanceResponse")
                .SentBy(c => c.Manager<LeadHeroTrainingManager>().RequestTrain()),

            // The equipment.
            R(EquipWindowKeys.EquipRequest).Handler("GameWorld.PutOnPiece")
                .InWindow(EquipChoiceWindowBase.WindowType, "EquipChoiceWindowBase.OnEquipAnswered")
                .Showing<EquipChoiceWindowBase>((c, w) => w.Open(0, c.Lead, SampleGameContent.ShieldSlot))
                .Optional("answer." + EquipAnswerKeys.OtherHero, "present only when another hero wore the piece")
                .Optional("answer." + EquipAnswerKeys.OtherPiece, "present only when the hero wore a piece in the slot")
                .Sends(c => new object[] { EquipWindowKeys.HeroIdKey, c.Lead, EquipWindowKeys.EquipIdKey, c.Piece(SampleGameContent.Shield, false) }),
            R(EquipWindowKeys.TakeOffRequest).Handler("GameWorld.TakeOffPiece")
                .InWindow(EquipDetailWindow.WindowType, "EquipPieceWindowBase.OnTakeOffAnswered")
                .Showing<EquipPieceWindowBase>((c, w) => w.Open(c.EquipItem(SampleGameContent.Shield, true), 0))
                .Optional("answer." + EquipAnswerKeys.OtherHero, "a piece taken off moves between no two heroes")
                .Optional("answer." + EquipAnswerKeys.OtherPiece, "a piece taken off replaces none")
                .Sends(c => new object[] { EquipWindowKeys.EquipIdKey, c.Piece(SampleGameContent.Shield, true) }),
            R(EquipWindowKeys.StrengthenRequest).Handler("GameWorld.StrengthenPiece")
                .InWindow(EquipStrengthenWindow.WindowType, "EquipStrengthenWindow.OnStrengthened")
                .Showing<EquipStrengthenWindow>((c, w) => w.Open(c.EquipItem(SampleGameContent.Sword, true), 0))
                .Sends(c => new object[]
                {
                    EquipWindowKeys.EquipIdKey, c.Piece(SampleGameContent.Sword, true), EquipWindowKeys.OperationKey,
                    EquipStrengthenWindow.StrengthenOnce,
                }),
            R(EquipWindowKeys.RefineRequest).Handler("GameWorld.RefinePiece")
                .InWindow(EquipRefineWindow.WindowType, "EquipRefineWindow.OnRefined")
                .Showing<EquipRefineWindow>((c, w) => w.Open(c.EquipItem(SampleGameContent.Sword, true), 0))
                .Sends(c => new object[]
                {
                    EquipWindowKeys.EquipIdKey, c.Piece(SampleGameContent.Sword, true), EquipWindowKeys.RefineCountKey, 1,
                    EquipWindowKeys.RefineKindKey, 1,
                }),
            R(EquipWindowKeys.RefineConfirmRequest).Handler("GameWorld.ConfirmRefine")
                .InWindow(EquipRefineWindow.WindowType, "EquipRefineWindow.OnConfirmed")
                .Showing<EquipRefineWindow>((c, w) => w.Open(c.EquipItem(SampleGameContent.Sword, true), 0))
                .Sends(c => new object[] { EquipWindowKeys.OperationKey, 1, EquipWindowKeys.EquipIdKey, c.Piece(SampleGameContent.Sword, true) }),
            R(SquadWindowKeys.AutoEquipRequest).Handler("GameWorld.AutoEquip")
                .InWindow(SquadWindow.WindowType, "SquadDetailPanel.OnAutoEquipDone")
                .Sends(c => new object[] { SquadWindowKeys.HeroIdKey, c.Lead, SquadWindowKeys.EquipTargetKey, c.Lead }),
            R(SquadWindowKeys.UpgradeAllRequest).Handler("GameWorld.UpgradeAll")
                .InWindow(SquadWindow.WindowType, "SquadDetailPanel.OnUpgradeAllDone")
                .Sends(c => new object[] { SquadWindowKeys.HeroIdKey, c.Lead }),
            R(EquipAnswerKeys.EquipBatchRequest).Handler("GameWorld.SellPieces")
                .InWindow(BatchSelectWindowBase.WindowType, "BatchSelectWindowBase.OnEquipmentSold")
                .Sends(c => new object[] { EquipAnswerKeys.EquipList, new List<object> { c.Piece(SampleGameContent.Sword, false) } }),
            R(EquipAnswerKeys.ShardBatchRequest).Handler("GameWorld.SellShards")
                .Sends(c => new object[] { EquipAnswerKeys.ShardList, new List<object> { 1 } })
                .Refused(GameWorld.UnknownThingResult, NoShards),
            R(EquipWindowKeys.ComposeRequest).Handler("GameWorld.ComposeShard")
                .Sends(c => new object[] { EquipWindowKeys.ShardIdKey, 1 })
                .Refused(GameWorld.UnknownThingResult, NoShards),
            R(EquipWindowKeys.CapacityExpandRequest).Handler("GameWorld.GrowRoom")
                .InWindow(EquipBagWindowBase.WindowType, "EquipBagWindowBase.OnCapacityExpanded")
                .Sends(c => new object[0]),
            R(EquipWindowKeys.ShardCapacityExpandRequest).Handler("GameWorld.GrowRoom")
                .InWindow(EquipBagWindowBase.WindowType, "EquipBagWindowBase.OnShardCapacityExpanded")
                .Sends(c => new object[0]),

            // The timed task and the tower.
            R(TimedRewardManager.StartRequest).Handler("GameWorld.StartTimedTask").Receiver("TimedRewardManager.OnStarted")
                .SentBy(c => c.Manager<TimedRewardManager>().SendStart(1))
                .Optional("answer." + TimedRewardData.RecordKey + "." + TimedRewardData.ExtraGoodsKey, NoExtraGoods),
            R(TimedRewardManager.CheckRequest).Handler("GameWorld.StopTimedTask").Receiver("TimedRewardManager.OnStopped")
                .Sends(c => new object[0])
                .Optional("answer." + TimedRewardData.RecordKey + "." + TimedRewardData.GoodsKey,
                          "a task still running pays nothing yet")
                .Optional("answer." + TimedRewardData.RecordKey + "." + TimedRewardData.ExtraGoodsKey, NoExtraGoods),
            R(TimedRewardManager.StopRequest).Handler("GameWorld.StopTimedTask").Receiver("TimedRewardManager.OnStopped")
                .Sends(c => new object[0])
                .Optional("answer." + TimedRewardData.RecordKey + "." + TimedRewardData.GoodsKey,
                          "a task given up before its end pays nothing")
                .Optional("answer." + TimedRewardData.RecordKey + "." + TimedRewardData.ExtraGoodsKey, NoExtraGoods),
            R(TimedRewardManager.ClaimRequest).Handler("GameWorld.ClaimTimedTask")
                .Before(c => c.FinishTimedTask())
                .Receiver("TimedRewardManager.OnClaimed")
                .Sends(c => new object[0])
                .Tolerates("logged \"" + TimedRewardManager.ClaimLogText, "the receiver writes this warning line by design"),
            // The prepared player stands on the first floor with three beaten
            // ahead: the rows climb them in turn.
            R(FeatureManager534.PlainRequests[0]).Handler("GameWorld.ResetTower")
                .SentBy(c => c.Manager<FeatureManager534>().Reset())
                .Refused(GameWorld.TowerFirstFloorResult, "the prepared player stands on the first floor already"),
            R(FeatureManager534.PlainRequests[1]).Handler("GameWorld.StartTowerAutoRun")
                .Receiver("FeatureManager534.OnStateResponse")
                .SentBy(c => c.Manager<FeatureManager534>().StartAutoRun()),
            R(FeatureManager534.PlainRequests[2]).Handler("GameWorld.StopTowerAutoRun")
                .Receiver("FeatureManager534.OnStateResponse")
                .SentBy(c => c.Manager<FeatureManager534>().StopAutoRun()),
            R(FeatureManager534.PlainRequests[3]).Handler("GameWorld.ClearBeatenFloors")
                .Receiver("FeatureManager534.OnStateResponse")
                .SentBy(c => c.Manager<FeatureManager534>().ClaimTier()),
            R(FeatureManager534.PlainRequests[4]).Handler("GameWorld.BuyTowerRun").Receiver("FeatureManager534.OnStateResponse")
                .SentBy(c => c.Manager<FeatureManager534>().BuyRuns()),
            R(FeatureManager534.StageResultRequest).Handler("GameWorld.TowerFightResult")
                .Receiver("FeatureManager534.OnRewardResponse")
                .Sends(c => new object[] { FeatureManager534.ResultParam, true }),
            R(FeatureManager534.EntryRequest).Handler("GameWorld.AddTowerFeatures")
                .Sends(c => new object[] { FeatureManager534.ResultParam, true, FeatureManager534.EntryIdParam, 1 })
                .Refused(GameWorld.UnknownThingResult, "the entry 1 is no hidden floor of the tower"),
        };
    }
}
