// The lists of the sale window (type 36), boxed as its open data by the
// windows that lead there.
public enum EnumSaleMode
{
    Heroes = 1,
    EquipmentPieces = 2,
    EquipmentShards = 3,
    Props = 4,
    Treasures = 5,
}
