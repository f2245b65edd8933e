using System.Collections.Generic;

// The turn protocol of a unit on the ground: skill choice, the step loop over
// the recorded targets, the passive and side-bonus skills, and the
// notifications that tell the scene the unit is done.
public partial class FightSprite
{
    public void TakeTurn(BattleTurnCommand command)
    {
        if ((int)GetProperty(BattleUnitKeys.LosesTurn).Value == 1)
        {
            EndTurn();
            return;
        }
        turnCommand = command;
        BattleRecordManager record = BattleRecordManager.Find();
        if (hasSideBonus && sideBonus != null && sideBonus.Active && sideBonus.RemainingUses > 0 && record != null)
        {
            // The side-bonus turn's skill index is the action's number.
            int k = record.NextNumber();
            currentSkill = SkillAt(5 + k);
            sideBonus.RemainingUses = sideBonus.RemainingUses - 1;
            PlayFirstStep();
            return;
        }
        int slot = SpriteBattleData.ChooseSlot(this);
        if (slot < 0)
        {
            EndTurn();
            return;
        }
        currentSkill = SkillAt(slot);
        PlayFirstStep();
    }

    public void UseSkillAt(int slot, BattleTurnCommand command)
    {
        if ((int)GetProperty(BattleUnitKeys.LosesTurn).Value == 1)
        {
            EndTurn();
            return;
        }
        turnCommand = command;
        currentSkill = SkillAt(slot);
        PlayFirstStep();
    }

    private void PlayFirstStep()
    {
        if (currentSkill == null)
        {
            EndTurn();
            return;
        }
        currentSkill.levelIndex = 0;
        PlayStep(0);
    }

    public void UseThirdSkill()
    {
        SkillItem skill = SkillAt(2);
        if (skill != null)
            StartGroupSkill(skill);
    }

    // The effect tick, then the turn-over notice unless interrupted.
    private void EndTurn()
    {
        TickEffects();
        if (!interrupted)
            RaiseNotify(EnumSpriteNotifyType.TurnOver, null);
    }

    public void PlayStep(int step)
    {
        if (interrupted)
        {
            interrupted = false;
            return;
        }
        List<int> slots = turnCommand != null && step < turnCommand.Slots.Count ? turnCommand.Slots[step] : null;
        List<int> sides = turnCommand != null && step < turnCommand.Sides.Count ? turnCommand.Sides[step] : null;
        BattleSettings.Instance.ActionCount++;
        if (BattleTurnCommand.IsNoTarget(slots))
        {
            OnStepFinished();
            return;
        }
        for (int i = 0; i < slots.Count; i++)
        {
            FightSprite unit = FindUnit(sides != null && i < sides.Count ? sides[i] : 0, slots[i]);
            if (unit != null)
                AddTarget(unit);
        }
        StartSkill(currentSkill);
    }

    public void OnStepFinished()
    {
        PlayAnimation(IdleClip, 0f, SpriteAnimator.WrapLoop, false);
        targets.Clear();
        if (currentSkill == null || currentSkill.levelIndex + 1 >= currentSkill.levelCount)
        {
            EndTurn();
            return;
        }
        if (lifeState == 1)
        {
            if (!interrupted)
                RaiseNotify(EnumSpriteNotifyType.TurnOver, null);
            return;
        }
        currentSkill.levelIndex++;
        PlayStep(currentSkill.levelIndex);
    }

    public void FinishAndNotify3()
    {
        FinishAndNotify(EnumSpriteNotifyType.StepActionEnded);
    }

    public void FinishAndNotify6()
    {
        FinishAndNotify(EnumSpriteNotifyType.GroupActionEnded);
    }

    public void FinishAndNotify8()
    {
        FinishAndNotify(EnumSpriteNotifyType.PassiveEnded);
    }

    private void FinishAndNotify(EnumSpriteNotifyType type)
    {
        PlayAnimation(IdleClip, 0f, SpriteAnimator.WrapLoop, false);
        RaiseNotify(type, null);
    }

    public virtual int StartSkill(SkillItem skill)
    {
        return Start(skill, targets);
    }

    public virtual int StartGroupSkill(SkillItem skill)
    {
        return Start(skill, GroupList(false));
    }

    private int Start(SkillItem skill, List<FightSprite> list)
    {
        IBattleSkillManager manager = BattleHooks.SkillManager;
        object action = manager != null && skill != null ? manager.StartSkillAction(skill, this, list) : null;
        if (action == null)
            return 0;
        int kind = SkillSteps.SkillKind(skill.prototype);
        if (kind == SkillSteps.Channelled)
            channelledAction = action;
        return kind;
    }

    public void AddTarget(FightSprite unit)
    {
        targets.Add(unit);
    }

    public void AddToTargetGroup(FightSprite unit)
    {
        GroupList(true).Add(unit);
    }

    public void ClearTargetGroup()
    {
        List<FightSprite> list = GroupList(false);
        if (list != null)
            list.Clear();
    }

    private List<FightSprite> GroupList(bool create)
    {
        int key = (int)GetProperty(BattleUnitKeys.TargetGroupKey).Value;
        List<FightSprite> list;
        if (!targetGroups.TryGetValue(key, out list) && create)
        {
            list = new List<FightSprite>();
            targetGroups.Add(key, list);
        }
        return list;
    }

    public void AddTargetForSkill(FightSprite unit, int slot)
    {
        List<FightSprite> list;
        if (!targetsBySkill.TryGetValue(slot, out list))
        {
            list = new List<FightSprite>();
            targetsBySkill.Add(slot, list);
        }
        list.Add(unit);
    }

    public void ClearTargetsForSkill(int slot)
    {
        List<FightSprite> list;
        if (targetsBySkill.TryGetValue(slot, out list))
            list.Clear();
    }

    public bool CanTriggerPassive(int type)
    {
        int uses3 = (int)GetProperty(BattleUnitKeys.Slot3Uses).Value;
        int uses4 = (int)GetProperty(BattleUnitKeys.Slot4Uses).Value;
        if (uses3 == 0 && uses4 == 0)
            return false;
        if (Health <= 0f)
            return SkillAt(4) != null && uses4 != 0;
        return SkillAt(3) != null && SpriteBattleData.IsSlot3Trigger(type) && uses3 != 0;
    }

    // 4 or 3 for the passive started, 8 when none could run.
    public int TriggerPassive(int type)
    {
        int uses3 = (int)GetProperty(BattleUnitKeys.Slot3Uses).Value;
        int uses4 = (int)GetProperty(BattleUnitKeys.Slot4Uses).Value;
        if (uses3 != 0 || uses4 != 0)
        {
            if (Health <= 0f)
            {
                if (SkillAt(4) != null && uses4 != 0)
                {
                    GetProperty(BattleUnitKeys.Slot4Uses).SetValue(uses4 - 1);
                    return StartPassive(4, true);
                }
            }
            else if (SkillAt(3) != null && SpriteBattleData.IsSlot3Trigger(type) && uses3 != 0)
            {
                GetProperty(BattleUnitKeys.Slot3Uses).SetValue(uses3 - 1);
                return StartPassive(3, false);
            }
        }
        RaiseNotify(EnumSpriteNotifyType.PassiveEnded, null);
        return 8;
    }

    private int StartPassive(int slot, bool noTargetEnds)
    {
        // A passive skill's target places and their sides.
        BattleRecordManager record = BattleRecordManager.Find();
        List<int> slots = record != null ? record.NextSlotListB() : null;
        List<int> sides = record != null ? record.NextSideGroup() : null;
        if (noTargetEnds && slots != null && sides != null && slots.Count == 1 && sides.Count == 1 &&
            slots[0] == SpriteBattleData.NoTargetIndex && sides[0] == SpriteBattleData.NoTargetSide)
        {
            FinishAndNotify8();
            return 8;
        }
        ClearTargetsForSkill(slot);
        if (!targetsBySkill.ContainsKey(slot))
            targetsBySkill.Add(slot, new List<FightSprite>());
        int count = slots != null && sides != null ? System.Math.Min(slots.Count, sides.Count) : 0;
        for (int i = 0; i < count; i++)
        {
            FightSprite unit = FindUnit(sides[i], slots[i]);
            if (unit != null)
                AddTargetForSkill(unit, slot);
        }
        Start(SkillAt(slot), targetsBySkill[slot]);
        return slot;
    }

    public void Interrupt(object sender)
    {
        interrupted = true;
        if (channelledAction != null && BattleHooks.SkillManager != null)
            BattleHooks.SkillManager.StopAction(channelledAction);
    }

    public void SetInterrupted()
    {
        interrupted = true;
    }

    public void CreateSideBonus()
    {
        if (!hasSideBonus)
            return;
        ISideBonus bonus = battleScene != null ? battleScene.CreateSideController(Side) : null;
        if (bonus != null)
            LinkSideBonus(bonus);
    }

    public void AttachSideBonus(ISideBonus bonus)
    {
        if (!hasSideBonus || bonus == null)
            return;
        LinkSideBonus(bonus);
        bonus.Active = false;
    }

    private void LinkSideBonus(ISideBonus bonus)
    {
        sideBonus = bonus;
        bonus.Link(this);
        BattleRecordManager record = BattleRecordManager.Find();
        List<int> ids = record != null ? record.GetSideEntries(Side) : null;
        if (ids == null || ids.Count == 0)
            ids = bonus.SkillIds;
        if (ids != null)
        {
            for (int i = 0; i < ids.Count && 5 + i < skills.Count; i++)
            {
                SkillItem item = SkillItem.Create(ids[i]);
                if (item == null)
                    continue;
                item.slot = 5 + i;
                skills[5 + i] = item;
            }
        }
        bonus.Initialise();
    }

    public int Side
    {
        get { return (int)GetProperty(BattleUnitKeys.Side).Value; }
    }

    private FightSprite FindUnit(int side, int slot)
    {
        return battleScene != null ? battleScene.GetUnit(side, slot) : null;
    }
}
