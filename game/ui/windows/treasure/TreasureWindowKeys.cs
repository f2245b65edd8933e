// The texts the treasure and pack windows speak with the game server: the
// requests' names (each answer comes back under its request's name) and the
// keys of their parameters and answers. The bag's own requests (feeding,
// refining, using items) are the bag manager's.
public static class TreasureWindowKeys
{
    public const string HeroIdKey = HeroWindowKeys.HeroIdKey;
    // The id every treasure request and answer names a treasure by.
    public const string TreasureIdKey = BagKeys.TreasureId;

    public const string EquipRequest = "BagTreasureEquip";
    public const string RemoveRequest = "BagTreasureRemove";
    // The bag manager's feed and refine requests, observed for their answers.
    public const string LevelUpRequest = BagKeys.FeedRequest;
    public const string RefineRequest = BagKeys.TreasureActionRequest;

    public const string PropsCapacityRequest = "BagPropsCapacityExpand";
    public const string TreasureCapacityRequest = "BagTreasureCapacityExpand";
    public const string CapacityKey = BagKeys.Capacity;
    public const string UseRequest = BagKeys.UsePropsRequest;

    // What the quantity window (type 124) posts when the player confirms a
    // batch use: the item's config id and the count.
    public const string BatchUseConfirmed = QuantitySelectWindow.ChosenNotification;
    public const string BatchItemKey = QuantitySelectWindow.ItemKey;
    public const string BatchCountKey = QuantitySelectWindow.AmountKey;
}
