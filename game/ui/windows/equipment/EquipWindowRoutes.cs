// Where the equipment windows go back to, each window opened as it expects
// to be: the squad on its carousel's position, the equipment bag on a list,
// the sale window on a list, the lineup view. Every one replaces the open
// windows.
public static class EquipWindowRoutes
{
    public const int Squad = 9;
    public const int EquipmentBag = 30;
    public const int Sale = 36;
    public const int Arena = 73;
    public const int LineupView = 178;

    public static void OpenSquad()
    {
        UIManager.Instance.OpenWindow(true, SquadWindow.WindowType, new object[] { false });
    }

    public static void OpenBag(object data)
    {
        UIManager.Instance.OpenWindow(true, EquipBagWindow.WindowType, data);
    }

    public static void OpenSale(EnumBatchSelectType mode)
    {
        UIManager.Instance.OpenWindow(true, (EnumUIType)Sale, new object[] { mode });
    }

    public static void OpenLineupView()
    {
        UIManager.Instance.OpenWindow(true, (EnumUIType)LineupView, new object[] { false });
    }

    // The sale window's list of a bag list: pieces or shard stacks.
    public static bool SaleModeOf(EnumEquipListMode listMode, out EnumBatchSelectType mode)
    {
        mode = listMode == EnumEquipListMode.ShardStacks ? EnumBatchSelectType.EquipmentShards : EnumBatchSelectType.EquipmentPieces;
        return listMode == EnumEquipListMode.Pieces || listMode == EnumEquipListMode.ShardStacks;
    }
}
