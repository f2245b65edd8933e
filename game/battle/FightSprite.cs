using System.Collections.Generic;
using NexilEngine;

// A turn's targets from the battle record: for every step the places of its
// targets and their sides. A step whose places are the single -1 has none.
public class BattleTurnCommand
{
    public readonly List<List<int>> Slots = new List<List<int>>();
    public readonly List<List<int>> Sides = new List<List<int>>();

    public void AddStep(List<int> slots, List<int> sides)
    {
        Slots.Add(slots);
        Sides.Add(sides);
    }

    public static bool IsNoTarget(List<int> slots)
    {
        return slots == null || (slots.Count == 1 && slots[0] == -1);
    }

    // A recorded action's steps: the record keeps one side a step, the
    // command one a target.
    public static BattleTurnCommand Of(BattleActionRecord action)
    {
        BattleTurnCommand command = new BattleTurnCommand();
        for (int i = 0; i < action.targetSlots.Count; i++)
        {
            List<int> slots = action.targetSlots[i];
            int side = i < action.targetSides.Count ? action.targetSides[i] : 0;
            List<int> sides = new List<int>(slots.Count);
            for (int n = 0; n < slots.Count; n++)
                sides.Add(side);
            command.AddStep(slots, sides);
        }
        return command;
    }
}

// One unit on the battle ground. It decides nothing by chance: it chooses its
// skills by the simulation's rules, takes each step's targets from the battle
// record and lets the skill actions play them. Main thread only.
public partial class FightSprite : BaseSprite, IAttributeHolder
{
    public const string IdleClip = DefaultClip;
    public const string DyingClip = "die";
    // The clip a unit plays while it moves over the field.
    public const string RunClip = "run";
    public const string DeathEffect = "effect_death";
    // The sound record of a unit's fall, played as it starts to die.
    public const int FallSound = 1031303;
    public const string EnergyEffect = "effect_energy_full";
    public const float DeathDelay = 0.5f;

    public BaseUnitInfo unitInfo;
    public GameObject mountObject1;
    public GameObject mountObject0;
    public SpriteHeadBar headBar;
    public HudFollower markerWidget;
    public BattleScene battleScene;
    public List<FightSprite> targets;
    public Dictionary<int, List<FightSprite>> targetGroups;
    public Dictionary<int, List<FightSprite>> targetsBySkill;
    public object channelledAction;
    public BattleTurnCommand turnCommand;
    public SkillItem currentSkill;
    public Dictionary<int, object> spareTable;
    public GameObject fallenMarker;
    public ISideBonus sideBonus;
    // The knockback now playing on the unit; a newer one stops it first.
    public HitReaction hitReaction;
    public GameObject energyEffect;
    public GameObject shadow;
    public List<SkillItem> skills;
    public float deathTimer;
    public bool interrupted;
    public bool hasSideBonus;
    public int lifeState;

    // The identity the unit copies from its info.
    public int configId;
    public int standSlot;
    public int unitIndex;

    public FightSprite()
    {
        deathTimer = DeathDelay;
        targets = new List<FightSprite>();
        targetGroups = new Dictionary<int, List<FightSprite>>();
        targetsBySkill = new Dictionary<int, List<FightSprite>>();
        spareTable = new Dictionary<int, object>();
        skills = new List<SkillItem>();
    }

    public int GetLifeState()
    {
        return lifeState;
    }

    // 0 and 1 the model's two mount objects, 2 the model itself, null otherwise.
    public GameObject GetMountObject(int index)
    {
        switch (index)
        {
            case 0: return mountObject0;
            case 1: return mountObject1;
            case 2: return GameObject;
            default: return null;
        }
    }

    public bool IsDefeated()
    {
        return lifeState == 1 || lifeState == 2;
    }

    // Where effects leave and meet the unit: its first mount point (mount
    // point 1), else the model itself.
    public GameObject BodyObject
    {
        get { return mountObject1 != null ? mountObject1 : GameObject; }
    }

    public float Health
    {
        get { return (float)GetProperty(BattleUnitKeys.Health).Value; }
    }

    // The damage formula reads the unit's properties.
    public object GetAttribute(int id)
    {
        PropertyItem item = GetProperty(id);
        return item != null ? item.Value : null;
    }

    public int Energy
    {
        get { return (int)GetProperty(BattleUnitKeys.Energy).Value; }
    }

    protected override void OnStart()
    {
        OnInit();
    }

    protected virtual void OnInit()
    {
        BaseUnitInfo info = unitInfo;
        HeroPrototype hero = info.prototype;
        GameObject model = LoadModel(info, hero);
        if (model != null)
        {
            SetGameObject(model);
            WearSide(model, info.side);
        }
        configId = info.prototypeId;
        standSlot = info.slot;
        unitIndex = info.index;
        if (model != null && hero != null)
            model.transform.localScale = hero.BattleScale;
        PlayAnimation(IdleClip, 1f, SpriteAnimator.WrapLoop, false);
        lifeState = 0;

        int kind = info.GetKind();
        hasSideBonus = kind == 1 || kind == 2;
        GetProperty(NameKey).SetValue(hero != null ? hero.Name : string.Empty);
        AddProperty(BattleUnitKeys.Side, info.side);
        if (hero != null)
        {
            for (int i = 0; i < hero.SkillIds.Count; i++)
            {
                SkillItem item = SkillItem.Create(hero.SkillIds[i]);
                if (item != null)
                    item.slot = i;
                skills.Add(item);
            }
        }
        skills.Add(null);
        skills.Add(null);
        if (hasSideBonus)
        {
            skills.Add(null);
            skills.Add(null);
        }
        AddProperty(BattleUnitKeys.HomePosition, info.position);
        AddProperty(BattleUnitKeys.HomeFacing, info.rotation);
        // The record names no rank mark yet.
        AddProperty(100117, 0);
        AddProperty(10001, 1);
        AddProperty(100107, hero != null ? hero.Grade : 0);
        AddProperty(100106, hero != null ? hero.Growth : 0);
        AddProperty(10003, hero != null ? hero.StatE : 0);
        BattleUnitKeys.AddFightingValues(AddProperty, info, hero, true);
        AddProperty(100098, hero != null ? hero.Id : info.prototypeId);

        battleScene = Scene as BattleScene;
        OnModelReady();
        info.ApplySkills(this);
    }

    // The model's side parts in its side's colour, so that the sides tell apart.
    private static void WearSide(GameObject model, int side)
    {
        UnitSideMarks marks = model.GetComponent<UnitSideMarks>();
        if (marks != null)
            marks.Tint(UnitSideMarks.ColourOf(side));
    }

    private static GameObject LoadModel(BaseUnitInfo info, HeroPrototype hero)
    {
        if (BattleHooks.LoadModel != null)
            return BattleHooks.LoadModel(info);
        if (hero == null || string.IsNullOrEmpty(hero.ModelName))
            return null;
        return GameUtil.LoadGameObjectAt(hero.ModelName, info.position, info.rotation);
    }

    protected override void OnPropertyChanged(int key, object oldValue, object newValue)
    {
        if (key == BattleUnitKeys.Health)
        {
            // The health is cast once, and again only after a fall: the
            // effects released then may change it.
            PropertyItem health = GetProperty(BattleUnitKeys.Health);
            float value = (float)health.Value;
            bool fell = value <= 0f;
            if (fell)
            {
                if ((int)GetProperty(BattleUnitKeys.KeepsOneHealth).Value == 1)
                    health.SetValueSilently(1.0f);
                RemoveAllEffects();
            }
            float max = (float)GetProperty(BattleUnitKeys.MaxHealth).Value;
            if (max < (fell ? (float)health.Value : value))
                health.SetValueSilently(max);
            if (hasSideBonus && sideBonus != null && !sideBonus.Active)
                sideBonus.Recheck();
            if (headBar != null)
                headBar.RefreshHealth();
        }
        else if (key == BattleUnitKeys.Energy)
        {
            PropertyItem energy = GetProperty(BattleUnitKeys.Energy);
            int value = (int)energy.Value;
            if (value < 0)
            {
                energy.SetValueSilently(0);
                value = 0;
            }
            if (value < BattleUnitKeys.SkillEnergy)
            {
                if (energyEffect != null)
                    Object.Destroy(energyEffect);
                energyEffect = null;
            }
            else if (energyEffect == null)
            {
                StartEnergyEffect();
            }
            if (headBar != null)
                headBar.RefreshEnergy();
        }
    }

    private void StartEnergyEffect()
    {
        Vector3 at = GameObject != null ? GameObject.transform.position : Vector3.zero;
        energyEffect = PlayEffectAt(EnergyEffect, at);
        if (energyEffect != null && GameObject != null)
            energyEffect.transform.parent = GameObject.transform;
    }

    // A pooled world effect that lives until it is stopped or destroyed.
    private static GameObject PlayEffectAt(string effectName, Vector3 at)
    {
        return EffectSpawner.Instance.PlayEffectAt(effectName, at, Vector3.zero, new EffectParams(),
                                                   EffectSpawner.KeepLifetime);
    }

    public void RemoveAllEffects()
    {
        List<ISpriteStatusEffect> effects = Effects;
        if (effects == null)
            return;
        ISpriteStatusEffect[] all = effects.ToArray();
        for (int i = 0; i < all.Length; i++)
            RemoveEffect(all[i]);
    }

    // A dying unit counts its timer down; when it runs out the death effect
    // plays where the model stands, the unit is dead, its model starts to
    // fade out, its bar goes and the scene hears of the death.
    public override void OnUpdate(float deltaTime)
    {
        if (headBar != null)
            headBar.Tick(deltaTime);
        if (lifeState != 1)
        {
            base.OnUpdate(deltaTime);
            return;
        }
        deathTimer -= deltaTime;
        if (deathTimer > 0f)
            return;
        PlayEffectAt(DeathEffect, GameObject != null ? GameObject.transform.position : Vector3.zero);
        lifeState = 2;
        if (GameObject != null && GameObject.GetComponent<SpriteFader>() == null)
            GameObject.AddComponent<SpriteFader>();
        if (headBar != null)
        {
            headBar.Hide();
            headBar.HideLabel();
        }
        RaiseNotify(EnumSpriteNotifyType.Died, null);
    }

    protected override void OnRelease()
    {
        unitInfo = null;
        if (headBar != null)
        {
            headBar.Clear();
            Object.Destroy(headBar.gameObject);
        }
        headBar = null;
        if (markerWidget != null)
            Object.Destroy(markerWidget.gameObject);
        markerWidget = null;
        targets = null;
        targetGroups.Clear();
        channelledAction = null;
        turnCommand = null;
        currentSkill = null;
    }

    public void RegisterWithUnitInfo()
    {
        unitInfo.ApplySkillEffects(this);
    }

    public virtual void AcceptVisitorA(IBattleVisitor visitor)
    {
        visitor.VisitUnitA(this);
    }

    public virtual void AcceptVisitorB(IBattleVisitor visitor)
    {
        visitor.VisitUnitB(this);
    }

    public List<SkillItem> GetSkills()
    {
        return skills;
    }

    public void SetSkills(List<SkillItem> list)
    {
        skills = list;
    }

    public SkillItem SkillAt(int slot)
    {
        return skills != null && slot >= 0 && slot < skills.Count ? skills[slot] : null;
    }
}
