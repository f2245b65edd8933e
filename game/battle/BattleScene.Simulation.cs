using System.Collections.Generic;
using System.Globalization;

// The wave's simulation: an invisible copy of both sides takes turns in a
// fixed order until one side is empty or the round limit is reached, and the
// battle record writes down every turn. Everything runs inside StartWave.
public partial class BattleScene
{
    public const int Positions = 6;
    public const int TurnsPerRound = 12;

    public virtual void BuildSimGrid()
    {
        simGrid[0] = new SpriteBattleData[Positions];
        simGrid[1] = new SpriteBattleData[Positions];
        if (waveIndex == 0)
            NotifyTriggers(2, null);
        nextPosition = new int[2];
        foreach (BaseUnitInfo info in WavePlacements(waveIndex))
            BuildSimUnit(info);
        foreach (BaseUnitInfo info in SideOnePlacements())
            BuildSimUnit(info);
    }

    protected void BuildSimUnit(BaseUnitInfo info)
    {
        SpriteBattleData unit = new SpriteBattleData();
        unit.scene = this;
        unit.PropertyChanged += OnSimUnitPropertyChanged;
        unit.Init(info, simGrid);
        simGrid[info.side][info.index] = unit;
    }

    public virtual void Simulate()
    {
        NotifyTriggers(4, waveIndex);
        BattleRecordManager record = battleRecord;
        LinkSimSideControllers(1);
        LinkSimSideControllers(0);
        StartSimUnits(1);
        StartSimUnits(0);

        float hpBefore;
        int countBefore;
        SumSideOne(out hpBefore, out countBefore);

        roundsSimulated = 0;
        while (roundsSimulated < maxRounds && !decided)
        {
            roundsSimulated++;
            int side = GetFirstSide();
            if (record != null)
                record.StartRecord();
            NotifyTriggers(5, waveIndex.ToString(CultureInfo.InvariantCulture) + StepSeparator +
                              (record != null ? record.RecordCount + 1 : roundsSimulated).ToString(CultureInfo.InvariantCulture));
            for (int s = 0; s < 2; s++)
                foreach (SpriteBattleData unit in simGrid[s])
                    if (unit != null)
                    {
                        unit.GetProperty(BattleUnitKeys.Slot3Uses).SetValueSilently(BattleUnitKeys.OneUse);
                        unit.GetProperty(BattleUnitKeys.Slot4Uses).SetValueSilently(BattleUnitKeys.OneUse);
                    }
            nextPosition[0] = 0;
            nextPosition[1] = 0;
            for (int turn = 0; turn < TurnsPerRound && !decided; turn++)
            {
                simActor = nextPosition[side] < Positions ? simGrid[side][nextPosition[side]] : null;
                if (simActor != null)
                {
                    if (record != null)
                    {
                        record.StartAction();
                        record.SetActor(simActor);
                    }
                    simActor.TakeTurn();
                    if (record != null)
                        record.EndAction();
                    nextPosition[side]++;
                    side = (side + 1) % 2;
                    if (nextPosition[side] >= Positions)
                        side = (side + 1) % 2;
                }
                else
                {
                    nextPosition[side]++;
                    if (nextPosition[side] >= Positions)
                        side = (side + 1) % 2;
                }
                // A unit's own fall (its slot-4 passive) ran inside the
                // striker's step; the scene only forgets the turn's fallen.
                fallenUnits.Clear();
            }
            if (record != null)
                record.EndRecord();
        }
        if (roundsSimulated == maxRounds && !decided)
            OnRoundLimitReached();

        float hpAfter;
        int countAfter;
        SumSideOne(out hpAfter, out countAfter);
        if (record != null)
            record.WriteLosses(hpBefore - hpAfter, countBefore - countAfter, hpBefore);
    }

    // On the first wave every lead unit creates its side's controller and the
    // scene keeps it; later waves' leads are given the kept one.
    private void LinkSimSideControllers(int side)
    {
        foreach (SpriteBattleData unit in simGrid[side])
        {
            if (unit == null || !unit.hasSideBonus)
                continue;
            if (waveIndex == 0 || simSideControllers[side] == null)
            {
                unit.CreateSideBonus();
                if (unit.sideBonus != null)
                    simSideControllers[side] = unit.sideBonus;
            }
            else
            {
                unit.AttachSideBonus(simSideControllers[side]);
            }
        }
    }

    private void StartSimUnits(int side)
    {
        foreach (SpriteBattleData unit in simGrid[side])
            if (unit != null)
                unit.RegisterWithUnitInfo();
    }

    private void SumSideOne(out float health, out int count)
    {
        health = 0f;
        count = 0;
        foreach (SpriteBattleData unit in simGrid[1])
            if (unit != null)
            {
                health += unit.Health;
                count++;
            }
    }

    protected virtual void OnSimUnitPropertyChanged(SpriteBattleData unit, int key, PropertyChange change)
    {
        if (key != BattleUnitKeys.Health || unit.Health > 0f)
            return;
        if (simGrid[unit.side] != null && simGrid[unit.side][unit.index] == unit)
            simGrid[unit.side][unit.index] = null;
        unit.PropertyChanged -= OnSimUnitPropertyChanged;
        OnSimUnitFell(unit);
        fallenUnits.Add(unit);
        foreach (SpriteBattleData other in simGrid[unit.side])
            if (other != null)
                return;
        victory = resultForced ? forcedVictory : unit.side == 0;
        // The camera finds the unit whose fall won the wave by its battle index.
        if (victory && battleRecord != null)
            battleRecord.lastFallenIndex = unit.slot;
        decided = true;
        finalBlow = simActor;
    }

    // A fallen player unit does not come back in the following waves.
    public virtual void OnSimUnitFell(SpriteBattleData unit)
    {
        if (unit.side != 1 || dataSource == null || dataSource.SideOne == null)
            return;
        List<BaseUnitInfo> sideOne = dataSource.SideOne;
        for (int i = 0; i < sideOne.Count; i++)
            if (sideOne[i].index == unit.index)
            {
                sideOne.RemoveAt(i);
                return;
            }
    }

    public virtual void ResetSimulation()
    {
        if (battleRecord != null)
            battleRecord.ClearBattle();
        simGrid = new SpriteBattleData[2][];
        fallenUnits.Clear();
        nextPosition = null;
        simActor = null;
        decided = false;
        actorDone = false;
    }

    public virtual void OnRoundLimitReached()
    {
        victory = false;
    }

    public virtual int GetFirstSide()
    {
        return 1;
    }

    // The wave's side-0 placements and the side-1 placements, each checked:
    // a position outside 0 to 5 is refused before anything is built.
    protected List<BaseUnitInfo> WavePlacements(int wave)
    {
        List<WaveInfo> waves = dataSource != null ? dataSource.Waves : null;
        if (waves == null || wave < 0 || wave >= waves.Count || waves[wave] == null)
            return new List<BaseUnitInfo>();
        return Checked(waves[wave].units, 0);
    }

    protected List<BaseUnitInfo> SideOnePlacements()
    {
        return Checked(dataSource != null ? dataSource.SideOne : null, 1);
    }

    private static List<BaseUnitInfo> Checked(List<BaseUnitInfo> placements, int side)
    {
        List<BaseUnitInfo> valid = new List<BaseUnitInfo>();
        if (placements == null)
            return valid;
        foreach (BaseUnitInfo info in placements)
        {
            if (info == null || info.index < 0 || info.index >= Positions || info.side != side)
            {
                LogUtil.LogError(InvalidPlacementText + (info == null ? "null" :
                                 info.side.ToString(CultureInfo.InvariantCulture) + "-" +
                                 info.index.ToString(CultureInfo.InvariantCulture)));
                continue;
            }
            valid.Add(info);
        }
        return valid;
    }
}
