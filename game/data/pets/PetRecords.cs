using System.Collections;
using System.Collections.Generic;

// The fragments that summon a pet: the pet they name, its star value and
// how many fragments the summons takes.
public class PetFragmentPrototype : BasePrototype
{
    public const string PetIdAttribute = "PetId";
    public const string StarAttribute = "Star";
    public const string TargetAttribute = "Target";

    public int PetId { get; set; }
    public int Star { get; set; }
    public int Target { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        PetId = ReadInt(attributes, PetIdAttribute, PetId);
        Star = ReadInt(attributes, StarAttribute, Star);
        Target = ReadInt(attributes, TargetAttribute, Target);
    }
}

// A pet: its star value, which is also the factor of its experience; the
// record that describes its trait, those of its talents, and the value
// that the bonuses it reaches are measured against.
public class PetPrototype : BasePrototype
{
    public const string StarAttribute = "Star";
    public const string TraitAttribute = "Trait";
    public const string TalentsAttribute = "Talents";
    public const string BonusLevelAttribute = "BonusLevel";

    public int Star { get; set; }
    public int Trait { get; set; }
    public List<int> Talents = new List<int>();
    public int BonusLevel { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Star = ReadInt(attributes, StarAttribute, Star);
        Trait = ReadInt(attributes, TraitAttribute, Trait);
        ReadIntList(attributes, TalentsAttribute, Talents);
        BonusLevel = ReadInt(attributes, BonusLevelAttribute, BonusLevel);
    }
}

// A bonus pets reach: the attributes it gives (text id to value) and the
// pet's bonus level it needs.
public class PetBonusPrototype : BasePrototype
{
    public const string AttributesAttribute = "Attributes";
    public const string RequiredAttribute = "Required";

    public Dictionary<int, int> Attributes = new Dictionary<int, int>();
    public int Required { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ReadIntDictionary(attributes, AttributesAttribute, Attributes);
        Required = ReadInt(attributes, RequiredAttribute, Required);
    }
}

// The list of every pet bonus, in the order the overlay lays them out.
public class PetBonusListPrototype : BasePrototype
{
    public const int RecordId = 1029;

    public List<int> Bonuses = new List<int>();

    public override void Parse(RecordAttributes attributes)
    {
        ReadIntList(attributes, ConfigAttributes.Ids, Bonuses);
    }
}

// A pet's trait (its one described entry) and a talent of its list: a name
// and a description, shown by the pet's detail.
public class PetTraitPrototype : BasePrototype
{
}

public class PetTalentPrototype : BasePrototype
{
}

internal static class PetKeys
{
    public const string Uid = "petId";
    public const string Skills = "skills";
    public const string Grade = "grade";
    public const string ValueD = "star";
    public const string Value64 = "power";
    public const string ConfigRef = ConfigAttributes.Id;
    public const string ValueE = "slot";
    public const string FlagA = "locked";
    public const string Active = "active";
    public const string SkillId = "skillId";
    public const string SkillValue = "value";
    // A skill the pet has not opened yet: the pet panels show it closed.
    public const string SkillFlagA = "closed";
    public const string SkillFlagB = "fixed";
    public const string FragmentId = "fragmentId";
    public const string Count = "count";

    public static bool Flag(Dictionary<string, object> entry, string key)
    {
        if (!entry.ContainsKey(key))
            return false;
        object value = entry[key];
        if (value is bool)
            return (bool)value;
        string text = PlayerDataKeys.Text(entry, key);
        return text == "1" || string.Equals(text, "true", System.StringComparison.OrdinalIgnoreCase);
    }

    public static BasePrototype Record(int id)
    {
        return PrototypeManager.Instance.GetPrototype<BasePrototype>(id);
    }
}

public class PetBaseData
{
    public BasePrototype petConfig { get; set; }
    public int petConfigId { get; set; }

    public void Init(int id)
    {
        petConfigId = id;
        petConfig = PetKeys.Record(id);
    }
}

public class PetSkillItemData
{
    public BasePrototype skillConfig { get; set; }
    public int skillId { get; set; }
    public int skillLevel { get; set; }
    public int skillValue { get; set; }
    public bool skillFlagA { get; set; }
    public bool skillFlagB { get; set; }
    public long ownerUid { get; set; }

    public void Init(int id, int level, int value, bool flagA, bool flagB, long owner)
    {
        skillId = id;
        skillLevel = level;
        skillValue = value;
        skillFlagA = flagA;
        skillFlagB = flagB;
        ownerUid = owner;
        if (id != 0)
            skillConfig = PetKeys.Record(id);
    }

    public static PetSkillItemData Parse(Dictionary<string, object> entry, long owner)
    {
        PetSkillItemData skill = new PetSkillItemData();
        skill.Init(PlayerDataKeys.ReadInt(entry, PetKeys.SkillId), PlayerDataKeys.ReadInt(entry, PlayerDataKeys.UnitLevel),
                   PlayerDataKeys.ReadInt(entry, PetKeys.SkillValue), PetKeys.Flag(entry, PetKeys.SkillFlagA),
                   PetKeys.Flag(entry, PetKeys.SkillFlagB), owner);
        return skill;
    }
}

public class PetItemData : PetBaseData
{
    public List<PetSkillItemData> skills { get; set; }
    public long uid { get; set; }
    public int level { get; set; }
    public int exp { get; set; }
    public int grade { get; set; }
    public int valueD { get; set; }
    public long value64 { get; set; }
    public int configRef { get; set; }
    public int valueE { get; set; }
    public bool flagA { get; set; }
    public bool active { get; set; }

    public PetItemData()
    {
        skills = new List<PetSkillItemData>();
    }

    public static PetItemData Parse(Dictionary<string, object> entry)
    {
        PetItemData pet = new PetItemData();
        pet.uid = PlayerDataKeys.ReadLong(entry, PetKeys.Uid);
        pet.level = PlayerDataKeys.ReadInt(entry, PlayerDataKeys.UnitLevel);
        pet.exp = PlayerDataKeys.ReadInt(entry, PlayerDataKeys.UnitExp);
        pet.grade = PlayerDataKeys.ReadInt(entry, PetKeys.Grade);
        pet.valueD = PlayerDataKeys.ReadInt(entry, PetKeys.ValueD);
        pet.value64 = PlayerDataKeys.ReadInt(entry, PetKeys.Value64);
        pet.configRef = PlayerDataKeys.ReadInt(entry, PetKeys.ConfigRef);
        pet.valueE = PlayerDataKeys.ReadInt(entry, PetKeys.ValueE);
        pet.flagA = PetKeys.Flag(entry, PetKeys.FlagA);
        pet.active = PetKeys.Flag(entry, PetKeys.Active);
        object list;
        if (entry.TryGetValue(PetKeys.Skills, out list) && list is IList)
            foreach (object element in (IList)list)
                pet.skills.Add(PetSkillItemData.Parse((Dictionary<string, object>)element, pet.uid));
        pet.Init(pet.configRef);
        return pet;
    }
}

public class PetFragmentData : PetBaseData
{
    public BasePrototype fragmentConfig { get; set; }
    public int fragmentId { get; set; }
    public int count { get; set; }

    public void Init(int id, int amount)
    {
        fragmentId = id;
        count = amount;
        fragmentConfig = PetKeys.Record(id);
        PetFragmentPrototype record = fragmentConfig as PetFragmentPrototype;
        Init(record != null ? record.PetId : 0);
    }

    public static PetFragmentData Parse(Dictionary<string, object> entry)
    {
        PetFragmentData fragment = new PetFragmentData();
        fragment.Init(PlayerDataKeys.ReadInt(entry, PetKeys.FragmentId), PlayerDataKeys.ReadInt(entry, PetKeys.Count));
        return fragment;
    }
}
