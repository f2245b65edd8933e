// What a scene tells its listeners. The base scene sends LevelLoaded itself;
// the scene classes of the battle use 0 to 15 for their own events.
public enum EnumSceneNotifyType
{
    LevelLoaded = 2
}
