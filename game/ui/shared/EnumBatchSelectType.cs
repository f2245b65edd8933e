// The kinds of owned items the batch selection window (type 36) lists for
// the player to tick and sell together, boxed as its open data by the
// windows that lead there.
public enum EnumBatchSelectType
{
    Heroes = 1,
    EquipmentPieces = 2,
    EquipmentShards = 3,
    Props = 4,
    Treasures = 5,
}
