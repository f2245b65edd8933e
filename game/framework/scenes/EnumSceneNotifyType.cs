// What a scene tells its listeners. The base scene sends LevelLoaded itself;
// the scene classes of the battle use 0 to 15 for their own events.
public enum EnumSceneNotifyType
{
    // The stage windows: an act was opened (the boxed act id), a stage was
    // chosen (the boxed stage id).
    ActOpened = 0,
    StageChosen = 1,
    LevelLoaded = 2,
    // The battle scene's events, with their argument.
    SideDefeated = 3,   // the boxed victory
    PlaybackBegins = 4, // the boxed wave index
    RoundBegins = 5,    // "wave:round"
    WaveSimulated = 6,  // the boxed wave index
    BattleResult = 7,   // the boxed outcome
    // The main city: a building was pressed, released (the boxed building id).
    BuildingPressed = 8,
    BuildingReleased = 9,
    UnitFlag = 10,      // the unit
    IntroBegins = 12,
    UnitFell = 13,      // the unit
    StepBegins = 14     // "wave:round:step"
}
