using System.Collections.Generic;
using System.Xml;

// Puts the status effect of an effect record on a unit of the battle, as
// soon as the unit exists.
public class AddBuffAction : UnitAwaitingAction
{
    public const string EffectAttribute = "Effect";

    public int effectId;
    public BattleScene battleScene;

    protected override BaseScene LookupScene
    {
        get { return battleScene; }
    }

    public override void Init(XmlElement element)
    {
        base.Init(element);
        unitKey = ScriptXml.Int(element, ScriptUnits.UnitKeyAttribute, unitKey);
        effectId = ScriptXml.Int(element, EffectAttribute, effectId);
        battleScene = ScriptUnits.Battle(scene);
        FindUnit();
    }

    // The unit's own add refuses a type it is immune to and replaces one it has.
    protected override void Apply(FightSprite target)
    {
        System.Func<int, object> create = UnitEffectHooks.CreateStatus;
        ISpriteStatusEffect effect = (create != null ? create(effectId) : null) as ISpriteStatusEffect;
        Buff buff = effect as Buff;
        if (buff != null)
            buff.source = target;
        if (effect != null)
            target.AddEffect(effect);
    }
}

// Gives the battle its go-ahead: the playback of the computed wave begins.
public class StartSceneRoundAction : ScriptAction
{
    protected override void OnStart()
    {
        BattleScene battle = ScriptUnits.Battle(scene);
        if (battle != null)
            battle.OnGoAhead();
        base.OnStart();
    }
}

// The same step under the name the later scripts use.
public class SceneRoundStepAction : StartSceneRoundAction
{
}

// Shows the battle's result: the script's outcome, or the scene's own.
public class ShowBattleResultAction : ScriptAction
{
    public const string WonAttribute = "Won";
    public const string UseWonAttribute = "UseWon";

    public bool wonValue;
    public bool useWonValue;

    public override void Init(XmlElement element)
    {
        wonValue = ScriptXml.Switch(element, WonAttribute, wonValue);
        useWonValue = ScriptXml.Switch(element, UseWonAttribute, useWonValue);
        base.Init(element);
    }

    protected override void OnStart()
    {
        BattleScene battle = ScriptUnits.Battle(scene);
        if (battle != null)
            battle.ShowResult(useWonValue ? wonValue : battle.IsVictory());
        base.OnStart();
    }
}

// Waits its delay; it reads the result switches and keeps them unused.
public class BattleWaitAction : ShowBattleResultAction
{
    protected override void OnStart()
    {
        JoinUpdateList();
    }
}

// Waits its delay.
public class DelayAction : ScriptAction
{
}

// Starts the running guide steps of an id again; never finishes by itself.
public class StartTutorialStepsAction : ScriptAction
{
    public const string StepAttribute = "Step";

    public int stepId;
    public List<GuideStep> steps;

    public override void Init(XmlElement element)
    {
        base.Init(element);
        stepId = ScriptXml.Int(element, StepAttribute, stepId);
    }

    protected override void OnStart()
    {
        steps = GuideSteps.Active.FindAll(step => step.GetStepId() == stepId);
        foreach (GuideStep step in steps)
            step.Start();
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
    }
}

// Closes a window; it neither waits nor finishes.
public class CloseWindowAction : ScriptAction
{
    public int windowType;

    public override void Init(XmlElement element)
    {
        windowType = ScriptXml.Int(element, OpenWindowAction.WindowTypeAttribute, windowType);
    }

    protected override void OnStart()
    {
        if (windowType != 0)
            UIManager.Instance.CloseWindows(new EnumUIType[] { (EnumUIType)windowType });
    }

    public override void Update(float deltaTime)
    {
    }
}

// Sets the battle's first switch: outcomes that would be random are not.
public class BattleSwitchOnAction : ScriptAction
{
    protected override void OnStart()
    {
        BattleSettings.Instance.SuppressRandomOutcomes = true;
        base.OnStart();
    }
}
