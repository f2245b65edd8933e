using System.Collections.Generic;

// The rows of the bag, the talismans and the player's own small requests,
// played on the every-feature player: a talisman worn by the lead hero and
// one in the bag, potions, herbs, crystals and roses held.
internal static partial class RequestTable
{
    private static List<RequestRow> BagRows()
    {
        return new List<RequestRow>
        {
            R(BagKeys.UsePropsRequest).Handler("GameWorld.UseItem")
                .InWindow(PackWindowBase.WindowType, "PackWindowBase.OnPropsUsed")
                .Sends(c => new object[] { BagKeys.PropsId, SampleGameContent.Potion, BagKeys.Count, 1 })
                .Context(c => SampleGameContent.Potion)
                .Optional("answer." + GoodsLists.RewardListKey, "a potion restores stamina, which comes with the player's " +
                          "values: no goods come, and the window shows the item's own tip")
                .Tolerates("logged \"No record of PropsPrototype has the id 0\"",
                           "the table opens the bag window with no item selected, so its tip names none"),
            R(BagKeys.PropsBatchRequest).Handler("GameWorld.SellItems")
                .InWindow(BatchSelectWindowBase.WindowType, "BatchSelectWindowBase.OnPropsSold")
                .OpenedWith(c => new object[] { EnumBatchSelectType.Props })
                .Sends(c => new object[] { BagKeys.SelectionList, new List<object> { SampleGameContent.Herb } }),
            R(TreasureWindowKeys.EquipRequest).Handler("GameWorld.PutOnTalisman")
                .InWindow(TreasureSelectWindowBase.WindowType, "TreasureSelectWindowBase.OnEquipped")
                .Sends(c => new object[] { TreasureWindowKeys.HeroIdKey, c.Lineup(1), TreasureWindowKeys.TreasureIdKey, c.Talisman(false) })
                .Optional("answer." + BagKeys.OtherHero, "present only when another hero wore the talisman")
                .Optional("answer." + BagKeys.OtherTreasure, "present only when the hero wore another talisman"),
            R(TreasureWindowKeys.RemoveRequest).Handler("GameWorld.TakeOffTalisman")
                .InWindow(TreasureDetailWindow.WindowType, "TreasureDetailWindowBase.OnRemoved")
                .Sends(c => new object[] { TreasureWindowKeys.TreasureIdKey, c.Talisman(true) }),
            R(BagKeys.FeedRequest).Handler("GameWorld.FeedTalisman")
                .InWindow(TreasureStrengthenWindow.WindowType, "TreasureStrengthenWindow.OnLevelUpAnswer")
                .Sends(c => new object[]
                {
                    BagKeys.TreasureId, c.Talisman(true), BagKeys.MaterialList, new List<object> { c.Talisman(false) },
                }),
            R(BagKeys.TreasureActionRequest).Handler("GameWorld.RefineTalisman")
                .Sends(c => new object[] { BagKeys.TreasureId, c.TalismanAt(0) })
                .Refused(GameWorld.NotEnoughResult, "a talisman's refine takes refine stones, which the sample game has none of"),
            R(BagKeys.TreasureBatchRequest).Handler("GameWorld.SellTalismans")
                .Sends(c => new object[] { BagKeys.SelectionList, new List<object> { 99999 } })
                .Refused(GameWorld.UnknownThingResult, "a talisman the player does not hold is not sold: the every-feature " +
                                                       "player keeps both of its talismans for the other rows"),
            R(TreasureWindowKeys.PropsCapacityRequest).Handler("GameWorld.GrowBag")
                .InWindow(PackWindowBase.WindowType, "PackWindowBase.OnPropsCapacityExpanded")
                .Sends(c => new object[0]),
            R(TreasureWindowKeys.TreasureCapacityRequest).Handler("GameWorld.GrowBag")
                .InWindow(PackWindowBase.WindowType, "PackWindowBase.OnTreasureCapacityExpanded")
                .Sends(c => new object[0]),

            // The shop, the name, the effects, the texts and the codes.
            R(QuantityPurchaseWindow.PurchaseRequest).Handler("GameWorld.BuyItem")
                .InWindow(HeroRecruitWindow.WindowType, "HeroRecruitWindow.OnExchange")
                .Sends(c => new object[] { PurchaseWindowBase.ItemKey, SampleGameContent.Herb, PurchaseWindowBase.CountKey, 2 }),
            R(QuickPurchaseWindow.PurchaseRequest).Handler("GameWorld.BuyItem")
                .InWindow(ArenaWindow.WindowType, "ArenaWindow.OnQuantityChosen")
                .Sends(c => new object[] { PurchaseWindowBase.ItemKey, SampleGameContent.Potion, PurchaseWindowBase.CountKey, 1 }),
            R(RenameWindow.RenameRequest).Handler("GameWorld.Rename")
                .InWindow(RenameWindow.WindowType, "RenameWindow.OnRenamed")
                .Sends(c => new object[] { RenameWindow.NameKey, "Rowena" }),
            R(PlayerEffectManager.EffectRequest).Handler("GameWorld.StartEffect")
                .InWindow(PlayerEffectWindow.WindowType, "PlayerEffectWindow.OnEffectResponse")
                .SentBy(c => c.Manager<PlayerEffectManager>().SendEffectRequest(1)),
            R(TextEntryWindow.Request).Handler("GameWorld.TextEntry")
                .Sends(c => new object[] { TextEntryWindow.TextParam, "A fine game.", TextEntryWindow.ChoiceParam, 1 })
                .Why("the player's text (a note to the game's makers): the server takes it, and the window closes " +
                     "without reading the answer"),
            R(RedeemCodeWindow.RedeemRequest).Handler("GameWorld.Redeem")
                .Sends(c => new object[] { RedeemCodeWindow.RedeemRequest, "SAMPLE-CODE" })
                .Refused(GameWorld.RedeemRefusedResult, "the sample world knows no redeem code, so the server refuses every " +
                                                        "code rather than pay out on trust"),
        };
    }
}
