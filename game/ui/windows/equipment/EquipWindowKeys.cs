// The texts the equipment windows speak with the game server: each request's
// name (its answer comes back under the same name) and the keys of its
// parameters and of its answer's entries.
public static class EquipWindowKeys
{
    public const string HeroIdKey = HeroWindowKeys.HeroIdKey;
    public const string EquipIdKey = EquipKeys.EquipId;

    public const string EquipRequest = "EquipPutOn";
    public const string TakeOffRequest = "EquipTakeOff";

    public const string StrengthenRequest = "EquipStrengthen";
    public const string OperationKey = "operation";

    public const string RefineRequest = "EquipRefine";
    public const string RefineCountKey = "count";
    public const string RefineKindKey = "kind";
    // The refine answer's pending changes: attribute id -> change.
    public const string RefineChangesKey = "changes";
    public const string RefineConfirmRequest = "EquipRefineConfirm";

    public const string CapacityExpandRequest = "EquipCapacityExpand";
    public const string ShardCapacityExpandRequest = "EquipShardCapacityExpand";
    public const string CapacityKey = EquipLoginKeys.EquipCapacity;
    public const string ShardCapacityKey = EquipLoginKeys.ShardCapacity;

    public const string ComposeRequest = "EquipShardCompose";
    public const string ShardIdKey = EquipKeys.ShardId;
}
