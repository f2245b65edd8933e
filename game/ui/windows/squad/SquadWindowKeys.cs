// The texts the squad windows speak with the game server and among
// themselves. The formation move names its hero under the same key as every
// other request that names one hero.
public static class SquadWindowKeys
{
    public const string FormationMoveRequest = "FormationMove";
    public const string HeroIdKey = HeroWindowKeys.HeroIdKey;
    public const string PositionKey = "position";

    // The squad's two equipment requests for the selected hero. The
    // auto-equip names its hero once more as the request's context, which
    // its answer hands back.
    public const string AutoEquipRequest = "EquipAutoEquip";
    public const string EquipTargetKey = Notification.ContextKey;
    public const string UpgradeAllRequest = "EquipUpgradeAll";

    // Posted by the squad's detail panel after an auto-equip changed the
    // hero's pieces: the bond lists of both carousels fill again.
    public const string BondListChanged = "BondListChanged";

    // Posted by the formation arrangement window when it closes; the squad
    // window brings its second part back into view.
    public const string PanelRestoreNotification = "SquadPanelRestore";
}
