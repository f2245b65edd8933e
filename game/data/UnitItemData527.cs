// A unit that is only shown, without stats: its seven values are 0. Its
// skin follows the player's selection.
public class UnitItemData527 : BaseItemData
{
    public UnitItemData527(long id, int prototypeId)
    {
        this.id = id;
        kind = StageKind;
        BindPrototype(prototypeId);
        RefreshDisplayId();
    }

    public override void RefreshDisplayId()
    {
        ApplySkinSelection(Selection(PlayerModelHooks.OwnSkinSelection));
    }
}
