using System.Collections.Generic;

// The battle's test variant: a battle that the battle test window drives by
// hand. Units are found by one number (side times the positions of a side,
// plus the position), an enemy of a chosen prototype takes place 2 of the
// opposing side, and a unit plays one of its skills by number, taking the
// acting unit's turn, instead of the recorded fight.
public class TestBattleScene : BattleScene, IBattleTestScene
{
    public const int EnemySide = 0;
    public const int EnemyPosition = 2;
    public const int EnemySlot = 1;
    public const string BattleReadyNotification = "BattleTestIsReady";

    private string m_ControllerText;

    // The places stand from the start: the window seats its units by hand.
    public TestBattleScene()
    {
        units[0] = new FightSprite[Positions];
        units[1] = new FightSprite[Positions];
    }

    // Once its units stand, the battle tells the battle test window it is ready.
    protected override void OnStartFinished()
    {
        base.OnStartFinished();
        NotificationCenter.Instance.PostNotification(BattleReadyNotification, this, null);
    }

    // The last text handed to the battle's controller.
    public string controllerText
    {
        get { return m_ControllerText; }
    }

    public FightSprite UnitAt(int position)
    {
        if (position < 0)
            return null;
        return GetUnit(position / Positions, position % Positions);
    }

    public void StopUnit(FightSprite unit)
    {
        if (unit != null)
            unit.StopActions(true);
    }

    public void RemoveUnit(FightSprite unit)
    {
        if (unit == null)
            return;
        RemoveSprite(unit);
        for (int side = 0; side < 2; side++)
        {
            if (units[side] == null)
                continue;
            for (int i = 0; i < Positions; i++)
                if (units[side][i] == unit)
                    units[side][i] = null;
        }
        if (currentActor == unit)
            currentActor = null;
    }

    public FightSprite AddEnemy(int prototypeId)
    {
        EnemyUnitInfo info = new EnemyUnitInfo();
        info.Init(prototypeId);
        info.record = new StageEnemyItemData(EnemyPosition, prototypeId);
        info.side = EnemySide;
        info.index = EnemyPosition;
        info.slot = EnemySlot;
        return BuildUnit(info);
    }

    public void HandText(string text)
    {
        m_ControllerText = text;
    }

    public void PlayAction(int action, FightSprite unit)
    {
        if (unit == null)
            return;
        currentActor = unit;
        unit.UseSkillAt(action, FirstStandingFoe(unit));
    }

    // No fight was computed for a hand-played action: it strikes the first
    // standing unit of the other side, and with none there it ends at once.
    private BattleTurnCommand FirstStandingFoe(FightSprite unit)
    {
        BattleTurnCommand command = new BattleTurnCommand();
        int side = unit.unitInfo != null && unit.unitInfo.side == 0 ? 1 : 0;
        for (int i = 0; i < Positions; i++)
        {
            FightSprite foe = GetUnit(side, i);
            if (foe == null || foe.IsDefeated())
                continue;
            command.AddStep(new List<int> { i }, new List<int> { side });
            break;
        }
        return command;
    }
}
