using System;
using System.Collections.Generic;

// The condition kinds a guide step's condition elements name; each member
// is named like its class.
public enum EnumGuideConditionKind
{
    GuideTriggerStageTriple,
    GuideTriggerNoticeA,
    GuideTriggerStageCount,
    GuideTriggerStagePair,
    GuideTriggerManagerValue,
    GuideTriggerAttributeLevel,
    GuideTriggerValueA,
    GuideTriggerValueB,
    GuideTriggerIndex,
    GuideTriggerNoticeB,
    GuideTriggerSpriteEvent,
    GuideTriggerTextA,
    GuideTriggerTextB,
    GuideTriggerPair,
}

// The action kinds a guide step's action elements name; each member is
// named like its class.
public enum EnumGuideActionKind
{
    AddBuffAction,
    StartSceneRoundAction,
    ShowBattleResultAction,
    DelayAction,
    StartTutorialStepsAction,
    CloseWindowAction,
    ArrangeUnitsAction,
    CreateBattleUnitsAction,
    SpiritGatherAction,
    CameraScriptAction,
    SummonUnitAction,
    PlayEffectAction,
    TimeScaleAction,
    GuideOperationAction,
    GuideTapAction,
    GuideDialogueAction,
    OpenWindowAction,
    OpenWindowWithTextsAction,
    HideWindowAction,
    StartSceneTutorialAction,
    ChangeSceneAction,
    RemoveSpriteAction,
    SpriteVisibleAction,
    SpriteAttachmentsAction,
    HideNamedObjectAction,
    DestroyGroundPieceAction,
    ScaleGroundAction,
    SpawnPrefabAction,
    SceneRoundStepAction,
    BattleSwitchOnAction,
    BattleWaitAction,
    MoveSpriteAction,
    HighlightSpritesAction,
    StageUnitsSetupAction,
    PlayRandomClipAction,
    PlaySoundAction,
    DialogueAction,
    CameraShotAction,
    ClearHighlightAction,
    WaitNotificationAction,
    WaitGameEventAction,
    OpenWindowExclusiveAction,
}

// The classes of the kind names of guide steps: one table for conditions,
// one for actions, filled from the two enumerations.
public class GuideKindRegistry
{
    public const string UnknownKindText = " is no known guide kind";

    private static GuideKindRegistry s_Instance;

    public readonly Dictionary<string, Type> conditionTable = new Dictionary<string, Type>();
    public readonly Dictionary<string, Type> actionTable = new Dictionary<string, Type>();

    public GuideKindRegistry()
    {
        Fill();
    }

    public static GuideKindRegistry GetInstance()
    {
        if (s_Instance == null)
            s_Instance = new GuideKindRegistry();
        return s_Instance;
    }

    // A kind whose class the game lacks is kept without one: it is logged
    // when a step names it, not at every start of the game.
    public virtual void Fill()
    {
        foreach (string name in Enum.GetNames(typeof(EnumGuideConditionKind)))
            conditionTable[name] = GameClass(name);
        foreach (string name in Enum.GetNames(typeof(EnumGuideActionKind)))
            actionTable[name] = GameClass(name);
    }

    private static Type GameClass(string name)
    {
        return typeof(GuideKindRegistry).Assembly.GetType(name, false);
    }

    public virtual void Clear()
    {
        conditionTable.Clear();
        actionTable.Clear();
    }

    public virtual int Version()
    {
        return 3;
    }

    public Type GetConditionType(string name)
    {
        return Find(conditionTable, name);
    }

    public Type GetActionType(string name)
    {
        return Find(actionTable, name);
    }

    // A name the table lacks, or one whose class the game does not have, is
    // logged and gives no class.
    private static Type Find(Dictionary<string, Type> table, string name)
    {
        Type type;
        if (name != null && table.TryGetValue(name, out type) && type != null)
            return type;
        LogUtil.LogError(name + UnknownKindText);
        return null;
    }
}
