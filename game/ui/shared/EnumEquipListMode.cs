// The lists of the equipment bag window (type 30), boxed as its open data by
// the windows that lead there and hand a mode back to it.
public enum EnumEquipListMode
{
    Pieces = 1,
    ShardStacks = 2,
}
