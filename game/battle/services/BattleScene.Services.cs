using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// What the battle actions, tutorial steps and windows ask of the scene:
// finding units, showing and hiding groups of them, the battle triggers and
// scripted changes of the formation.
public partial class BattleScene
{
    public const int LeadUnitId = -2;
    public const string TintMaterialPath = "Materials/Battle/ReplacedUnit";
    public const string TriggerIdSeparator = ",";

    // ---- lookups ----

    // A visible unit by id; -2 is the lead of the side in question (side 1
    // while paused, else the current actor's side, else side 1).
    public virtual FightSprite FindUnit(int id)
    {
        if (Sprites == null || Sprites.Count == 0)
            return null;
        if (id == LeadUnitId)
        {
            int side = 1;
            if (!paused && currentActor != null)
                side = (int)currentActor.GetProperty(BattleUnitKeys.Side).Value;
            FightSprite[] row = units != null && side >= 0 && side < 2 ? units[side] : null;
            return FindLead(row);
        }
        foreach (BaseSprite sprite in Sprites)
        {
            FightSprite unit = sprite as FightSprite;
            if (unit != null && unit.configId == id)
                return unit;
        }
        return null;
    }

    // A simulated unit by id; -2 is side 1's lead. Side 0 is searched first.
    public SpriteBattleData FindSimUnit(int id)
    {
        if (simGrid == null)
            return null;
        if (id == LeadUnitId)
        {
            if (simGrid[1] != null)
                foreach (SpriteBattleData unit in simGrid[1])
                    if (unit != null && unit.hasSideBonus)
                        return unit;
            return null;
        }
        for (int side = 0; side < 2; side++)
            if (simGrid[side] != null)
                foreach (SpriteBattleData unit in simGrid[side])
                    if (unit != null && unit.configId == id)
                        return unit;
        return null;
    }

    // Where the formation of a side puts a place: the stage's anchor, else
    // the home of the unit standing there, else the world's origin.
    public Vector3 GetFormationPoint(int side, int position)
    {
        if (StageView != null)
            return StageView.GetAnchor(side, position);
        FightSprite unit = GetUnit(side, position);
        PropertyItem home = unit != null ? unit.GetPropertyItem(BattleUnitKeys.HomePosition) : null;
        return home != null && home.Value is Vector3 ? (Vector3)home.Value : Vector3.zero;
    }

    // ---- groups ----

    // The occupied places, side 1 first, then side 0, positions in order.
    private IEnumerable<FightSprite> Group(bool side1, bool side0, bool livingOnly)
    {
        if (units == null)
            yield break;
        if (side1)
            foreach (FightSprite unit in Row(1, livingOnly))
                yield return unit;
        if (side0)
            foreach (FightSprite unit in Row(0, livingOnly))
                yield return unit;
    }

    private IEnumerable<FightSprite> Row(int side, bool livingOnly)
    {
        FightSprite[] row = units != null ? units[side] : null;
        if (row == null)
            yield break;
        foreach (FightSprite unit in row)
            if (unit != null && (!livingOnly || !unit.IsDefeated()))
                yield return unit;
    }

    public void HideGroup(bool side1, bool side0)
    {
        foreach (FightSprite unit in new List<FightSprite>(Group(side1, side0, false)))
            HideUnit(unit);
    }

    private static void HideUnit(FightSprite unit)
    {
        if (unit.GameObject != null)
            unit.GameObject.SetActive(false);
        if (unit.headBar != null)
            unit.headBar.Hide();
    }

    public void ShowGroup()
    {
        foreach (FightSprite unit in Group(true, true, true))
        {
            if (unit.GameObject != null)
                unit.GameObject.SetActive(true);
            if (unit.headBar != null)
                unit.headBar.Show();
        }
    }

    public void HideBars(bool side1, bool side0)
    {
        foreach (FightSprite unit in Group(side1, side0, true))
            if (unit.headBar != null)
                unit.headBar.Hide();
    }

    public void ShowBars(bool side1, bool side0)
    {
        foreach (FightSprite unit in Group(side1, side0, true))
            if (unit.headBar != null)
                unit.headBar.Show();
    }

    public void SetBarMode(bool first)
    {
        foreach (FightSprite unit in Group(false, true, true))
            SetMode(unit, first);
        foreach (FightSprite unit in Group(true, false, true))
            SetMode(unit, first);
    }

    private static void SetMode(FightSprite unit, bool first)
    {
        if (unit.headBar != null)
            unit.headBar.SetMode(first);
    }

    public void SetGroupLayer(string layerName, bool side1, bool side0)
    {
        int layer = LayerMask.NameToLayer(layerName);
        foreach (FightSprite unit in Group(side1, side0, true))
            if (unit.GameObject != null)
                GameUtil.SetLayerRecursively(unit.GameObject, layer);
    }

    // ---- battle triggers ----

    public List<IBattleTrigger> GetTriggers()
    {
        return triggers;
    }

    public const string TriggerFaultText = "A battle script could not be used: ";

    // A comma-separated list of record ids, each a trigger record's battle
    // script; an id without a record, or a record that makes no trigger,
    // adds nothing. A part that is not a number, or a record whose script
    // cannot be read, is refused and logged.
    public void AddTriggers(string idList)
    {
        if (string.IsNullOrEmpty(idList))
            return;
        foreach (string part in idList.Split(TriggerIdSeparator[0]))
        {
            string text = part.Trim();
            int id;
            if (!int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out id))
            {
                LogUtil.LogError("A battle trigger id is not a number: " + text);
                continue;
            }
            BasePrototype record;
            if (!PrototypeManager.Instance.RecordsById.TryGetValue(id, out record))
                continue;
            IBattleTrigger trigger = CreateTrigger(record);
            if (trigger != null)
                triggers.Add(trigger);
        }
    }

    private IBattleTrigger CreateTrigger(BasePrototype record)
    {
        System.Func<BattleScene, int, IBattleTrigger> create = BattleSceneHooks.CreateTrigger;
        if (create != null)
            return create(this, record.Id);
        TriggerPrototype trigger = record as TriggerPrototype;
        if (trigger == null || !BattleScript.IsScriptRecord(trigger))
            return null;
        try
        {
            return BattleScript.Create(trigger, this);
        }
        catch (System.FormatException e)
        {
            LogUtil.LogError(TriggerFaultText + record.Id.ToString(CultureInfo.InvariantCulture) + ": " + e.Message);
            return null;
        }
    }

    public void NotifyTriggers(int type, object argument)
    {
        for (int i = 0; i < triggers.Count;)
        {
            IBattleTrigger trigger = triggers[i];
            // A parameter a script's condition cannot read is the script's
            // fault: it is logged and the battle goes on for the others.
            try
            {
                trigger.Receive(this, type, argument);
            }
            catch (System.SystemException e)
            {
                LogUtil.LogError(TriggerFaultText + e.GetType().Name + " " + e.Message);
            }
            if (trigger.Finished)
                triggers.RemoveAt(i);
            else
                i++;
        }
        if (BattleSceneHooks.NotifyTriggers != null)
            BattleSceneHooks.NotifyTriggers(this, type, argument);
    }

    // ---- scripted formation changes ----

    // The battle's two lineups from (id, place) pairs: side A the player's
    // team, side B the enemies, on the simulated units and their placements;
    // with visible set the units on the ground change too (untinted, their
    // placements reused).
    public void SetupLineups(List<int> sideAIds, List<int> sideASlots, List<int> sideBIds, List<int> sideBSlots,
                             bool visible)
    {
        ReplaceSimUnits(sideASlots, sideAIds, sideBSlots, sideBIds);
        if (!visible)
            return;
        List<int> noneA = new List<int>(new int[sideAIds.Count]);
        List<int> noneB = new List<int>(new int[sideBIds.Count]);
        ReplaceUnits(sideASlots, sideAIds, noneA, noneA, sideBSlots, sideBIds, noneB, noneB);
    }

    private static bool Parallel(List<int> a, List<int> b, List<int> c, List<int> d)
    {
        if (a == null || b == null)
            return false;
        return a.Count == b.Count && (c == null || c.Count == a.Count) && (d == null || d.Count == a.Count);
    }

    // A new placement at a side's position: -2 on side 1 is the player's lead
    // hero, any other id a stage unit of that record.
    private static BaseUnitInfo MakePlacement(int side, int position, int id)
    {
        int slotNumber = side == 1 ? position + 1 : position + 7;
        BaseUnitInfo info;
        if (side == 1 && id == LeadUnitId)
        {
            HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
            HeroItemData lead = heroes != null ? heroes.GetLeadHero() : null;
            HeroUnitInfo heroInfo = new HeroUnitInfo();
            heroInfo.record = lead;
            if (lead != null)
            {
                heroInfo.prototype = lead.prototype;
                heroInfo.prototypeId = lead.prototype != null ? lead.prototype.Id : 0;
                heroInfo.heroId = lead.id;
            }
            info = heroInfo;
        }
        else
        {
            EnemyUnitInfo enemy = new EnemyUnitInfo();
            enemy.Init(id);
            enemy.record = new StageEnemyItemData(slotNumber, id);
            info = enemy;
        }
        info.side = side;
        info.index = position;
        info.slot = slotNumber;
        return info;
    }

    private List<BaseUnitInfo> PlacementList(int side)
    {
        if (dataSource == null)
            return null;
        if (side == 1)
            return dataSource.SideOne;
        List<WaveInfo> waves = dataSource.Waves;
        int wave = waveIndex < 0 ? 0 : waveIndex;
        return waves != null && wave < waves.Count && waves[wave] != null ? waves[wave].units : null;
    }

    // Replaces simulated units and their placements; an id of 0 empties the place.
    public void ReplaceSimUnits(List<int> positions1, List<int> ids1, List<int> positions0, List<int> ids0)
    {
        bool one = Parallel(positions1, ids1, null, null);
        bool zero = Parallel(positions0, ids0, null, null);
        if (!one && !zero)
            return;
        if (one)
            ReplaceSimSide(1, positions1, ids1);
        if (zero)
            ReplaceSimSide(0, positions0, ids0);
    }

    private void ReplaceSimSide(int side, List<int> positions, List<int> ids)
    {
        List<BaseUnitInfo> list = PlacementList(side);
        for (int i = 0; i < positions.Count; i++)
        {
            int position = positions[i];
            if (position < 0 || position >= Positions)
            {
                LogUtil.LogError(InvalidPlacementText + side.ToString(CultureInfo.InvariantCulture) + "-" +
                                 position.ToString(CultureInfo.InvariantCulture));
                continue;
            }
            if (ids[i] == 0)
            {
                if (simGrid != null && simGrid[side] != null)
                    simGrid[side][position] = null;
                if (list != null)
                {
                    int at = list.FindIndex(p => p.index == position);
                    if (at >= 0)
                        list.RemoveAt(at);
                }
                continue;
            }
            BaseUnitInfo info = MakePlacement(side, position, ids[i]);
            if (simGrid != null && simGrid[side] != null)
            {
                SpriteBattleData unit = new SpriteBattleData();
                unit.scene = this;
                unit.PropertyChanged += OnSimUnitPropertyChanged;
                unit.Init(info, simGrid);
                simGrid[side][position] = unit;
            }
            if (list == null)
                continue;
            bool replaced = false;
            for (int n = 0; n < list.Count; n++)
                if (list[n].index == position)
                {
                    list[n] = info;
                    replaced = true;
                }
            if (!replaced)
                list.Add(info);
        }
    }

    // Replaces visible units: a kept placement is reused unless fresh is 1;
    // tinted 1 gives the new unit the replacement material.
    public void ReplaceUnits(List<int> positions1, List<int> ids1, List<int> tinted1, List<int> fresh1,
                             List<int> positions0, List<int> ids0, List<int> tinted0, List<int> fresh0)
    {
        bool one = Parallel(positions1, ids1, tinted1, fresh1);
        bool zero = Parallel(positions0, ids0, tinted0, fresh0);
        if (!one && !zero)
            return;
        if (one)
            ReplaceSide(1, positions1, ids1, tinted1, fresh1);
        if (zero)
            ReplaceSide(0, positions0, ids0, tinted0, fresh0);
    }

    private void ReplaceSide(int side, List<int> positions, List<int> ids, List<int> tinted, List<int> fresh)
    {
        if (units == null || units[side] == null)
            return;
        List<BaseUnitInfo> list = PlacementList(side);
        for (int i = 0; i < positions.Count; i++)
        {
            int position = positions[i];
            if (position < 0 || position >= Positions)
                continue;
            FightSprite previous = units[side][position];
            if (ids[i] == 0)
            {
                if (previous != null)
                {
                    HideUnit(previous);
                    previous.configId = -1;
                }
                units[side][position] = null;
                continue;
            }
            BaseUnitInfo info = null;
            if (list != null && (fresh == null || fresh[i] != 1))
                info = list.FindLast(p => p.index == position);
            if (info == null)
                info = MakePlacement(side, position, ids[i]);
            info.rotation = side == 0 ? new Vector3(0f, 180f, 0f) : Vector3.zero;
            if (StageView != null)
                info.position = StageView.GetAnchor(side, position);
            FightSprite unit = new FightSprite();
            unit.unitInfo = info;
            AddSprite(unit);
            unit.Start();
            if (tinted != null && tinted[i] == 1)
                Output.TintUnit(unit, TintMaterialPath);
            if (previous != null)
            {
                HideUnit(previous);
                previous.configId = -1;
            }
            units[side][position] = unit;
        }
    }
}
