using System.Collections.Generic;

// What refining a treasure of one grade from one number of refine stars
// costs: materials (item id -> count, in the table's order) and money. The
// grade is the record's common grade.
public class TreasureRefineCostPrototype : BasePrototype
{
    public const string StarsName = "RefineStars";
    public const string MaterialsName = "Materials";
    public const string MoneyName = "Money";
    // The material key that stands for copies of the refined treasure's own
    // record; every other key is a props record's id.
    public const int OwnRecordKey = 9999;

    public int Stars { get; set; }
    public int Money { get; set; }
    public readonly Dictionary<int, int> Materials = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        Stars = ReadInt(attributes, StarsName, Stars);
        Money = ReadInt(attributes, MoneyName, Money);
        Materials.Clear();
        ReadIntDictionary(attributes, MaterialsName, Materials);
    }

    // The loaded record of the grade and stars; null when the tables have
    // none. The table is small and read once a refresh, so it is searched.
    public static TreasureRefineCostPrototype Find(int grade, int stars)
    {
        foreach (BasePrototype record in PrototypeManager.Instance.RecordsById.Values)
        {
            TreasureRefineCostPrototype cost = record as TreasureRefineCostPrototype;
            if (cost != null && cost.Grade == grade && cost.Stars == stars)
                return cost;
        }
        return null;
    }
}
