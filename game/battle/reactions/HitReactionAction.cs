using System;
using System.Collections.Generic;
using System.Globalization;
using System.Xml;

// Plays one hit reaction on every living unit of the runner's target list and
// finishes on the first frame in which every living one is done, whatever
// its delay says. Stopping it stops every reaction (a knockback snaps its
// unit home at once).
public class HitReactionAction : BaseSkillAction
{
    public const string ReactionTypeParam = "reaction";
    public const string MissingClassText = "No hit reaction class is filed under the reaction type ";

    public readonly List<HitReaction> reactions;
    public EnumUnderAttackType reactionType;

    public HitReactionAction()
    {
        reactions = new List<HitReaction>();
    }

    // Read as it stands: the reaction type is never deferred to the level.
    public override void Init(ActionEntry record)
    {
        base.Init(record);
        XmlElement element = record.Node as XmlElement;
        if (element != null && element.HasAttribute(ReactionTypeParam))
            reactionType = (EnumUnderAttackType)int.Parse(element.GetAttribute(ReactionTypeParam),
                                                          NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    protected override void OnStart()
    {
        BattleSkillManager manager = BattleSkillManager.Find();
        Type type = manager != null ? manager.GetReactionClass(reactionType) : null;
        // A type without a class is a configuration fault: logged, and the
        // script goes on as if the reactions were over.
        if (type == null)
        {
            LogUtil.LogError(MissingClassText + ((int)reactionType).ToString(CultureInfo.InvariantCulture));
            Finish();
            return;
        }
        if (targetList != null)
        {
            for (int i = 0; i < targetList.Count; i++)
            {
                FightSprite unit = targetList[i];
                if (unit == null || unit.IsDefeated())
                    continue;
                HitReaction reaction = (HitReaction)Activator.CreateInstance(type);
                reaction.attacker = caster;
                reaction.target = unit;
                reaction.Start();
                reactions.Add(reaction);
            }
        }
        base.OnStart();
    }

    public override void OnUpdate(float deltaTime)
    {
        for (int i = 0; i < reactions.Count; i++)
        {
            HitReaction reaction = reactions[i];
            if (reaction == null || reaction.target == null || reaction.target.GetLifeState() == 1)
                continue;
            reaction.Update(deltaTime);
            if (!reaction.done)
                return;
        }
        FinishNow();
        base.OnUpdate(deltaTime);
    }

    protected override void OnStop()
    {
        for (int i = 0; i < reactions.Count; i++)
            reactions[i].Stop();
        base.OnStop();
    }
}
