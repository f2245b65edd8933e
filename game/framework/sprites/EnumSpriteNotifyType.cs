// What a sprite tells its listeners. The base sends ActionFinished (data: the
// action) and ClipFinished (data: the clip's AnimationEventArgs); the battle
// units use 1, 3, 4, 5, 6, 8 and 9 for their own events.
public enum EnumSpriteNotifyType
{
    ActionFinished = 1,
    // A battle unit's turn is over.
    TurnOver = 1,
    ClipFinished = 2,
    StepActionEnded = 3,
    Died = 4,
    ClipPlayedOnce = 5,
    GroupActionEnded = 6,
    PassiveEnded = 8,
    ModelFlag = 9
}
