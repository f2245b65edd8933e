using NexilEngine;

// Asked before an action that would give the player items: when a storage
// the action fills is full, the player is told which one and may go to the
// window that clears it, and the caller stops its action. It keeps no state;
// the caller passes itself as the owner of the question.
public class GoodsHelper : MonoBehaviour
{
    public const int BagItemsFullText = 100071;
    public const int BagTreasuresFullText = 100074;
    public const int EquipmentFullText = 100072;
    public const int HeroesFullText = 100073;
    public const EnumUIType BagWindow = EnumUIType.Window38;
    public const EnumUIType EquipmentWindow = EnumUIType.Window30;
    public const EnumUIType HeroWindow = EnumUIType.Window11;

    // True when one of the kinds, tested in their order, is full (its box is
    // shown then). Nothing is tested while the game is in a blocking state
    // (a busy scene or tutorial, or a scene of the kind that keeps windows
    // away).
    public static bool CheckStorageFull(object owner, int[] kinds)
    {
        if (kinds == null || kinds.Length == 0 || OfferHooks.Blocked())
            return false;
        int kind;
        if (!PlayerGoods.FindFirstAvailable(out kind, kinds))
            return false;
        int text = FullText(kind);
        if (text == 0)
            return false;
        UIManager.Instance.ShowConfirmBox(WindowText.Text(text), OnStorageConfirm, null, (EnumGoodsStorage)kind);
        return true;
    }

    // The storage that receives the record's class; false for another class
    // or no record.
    public static bool CheckStorageFullFor(object owner, BasePrototype record)
    {
        EnumGoodsStorage storage;
        if (!TryStorageOf(record, out storage))
            return false;
        return CheckStorageFull(owner, new int[] { (int)storage });
    }

    public static bool TryStorageOf(BasePrototype record, out EnumGoodsStorage storage)
    {
        storage = EnumGoodsStorage.BagItems;
        if (record is PropsPrototype)
            storage = EnumGoodsStorage.BagItems;
        else if (record is TalismanPrototype)
            storage = EnumGoodsStorage.BagTreasures;
        else if (record is EquipPrototype)
            storage = EnumGoodsStorage.Equipment;
        else if (record is EquipGoodsPrototype)
            storage = EnumGoodsStorage.EquipmentShards;
        else if (record is HeroPrototype || record is HeroGoodsPrototype)
            storage = EnumGoodsStorage.Heroes;
        else
            return false;
        return true;
    }

    // The OK of the storage box: the window that clears the storage, in place
    // of every open one. The box hands back the storage it was shown for.
    public static void OnStorageConfirm(ButtonScript sender, object value, object argument, object unused)
    {
        int kind;
        if (argument is EnumGoodsStorage)
            kind = (int)(EnumGoodsStorage)argument;
        else if (!WindowText.TryInt(argument, out kind))
            return;
        switch (kind)
        {
            case 1: UIManager.Instance.OpenWindow(true, BagWindow, new object[0]); break;
            case 2: UIManager.Instance.OpenWindow(true, BagWindow, new object[] { EnumPackTab.Treasures }); break;
            case 3: UIManager.Instance.OpenWindow(true, EquipmentWindow, new object[0]); break;
            case 4: UIManager.Instance.OpenWindow(true, EquipmentWindow, new object[] { EnumEquipListMode.ShardStacks }); break;
            case 5: UIManager.Instance.OpenWindow(true, HeroWindow, new object[0]); break;
        }
    }

    private static int FullText(int kind)
    {
        switch (kind)
        {
            case 1: return BagItemsFullText;
            case 2: return BagTreasuresFullText;
            case 3:
            case 4: return EquipmentFullText;
            case 5: return HeroesFullText;
            default: return 0;
        }
    }
}
