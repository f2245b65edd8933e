// The texts the squad windows speak with the game server and among
// themselves. The formation move names its hero under the same key as every
// other request that names one hero.
public static class SquadWindowKeys
{
    public const string FormationMoveRequest = "FormationMove";
    public const string HeroIdKey = HeroWindowKeys.HeroIdKey;
    public const string PositionKey = "position";

    // Posted by the formation arrangement window when it closes; the squad
    // window brings its second part back into view.
    public const string PanelRestoreNotification = "SquadPanelRestore";
}
