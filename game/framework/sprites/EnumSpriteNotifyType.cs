// What a sprite tells its listeners. The base sends ActionFinished (data: the
// action) and ClipFinished (data: the clip's AnimationEventArgs); the battle
// units use 1, 3, 4, 5, 6, 8 and 9 for their own events.
public enum EnumSpriteNotifyType
{
    ActionFinished = 1,
    ClipFinished = 2
}
