// The storages an action can fill, in the numbering the storage checks and
// their callers share.
public enum EnumGoodsStorage
{
    BagItems = 1,
    BagTreasures = 2,
    Equipment = 3,
    EquipmentShards = 4,
    Heroes = 5,
}
