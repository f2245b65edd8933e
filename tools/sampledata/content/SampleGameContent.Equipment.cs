using System.Collections.Generic;
using System.Text;

// The equipment of the sample game: four slots (the keys a hero's worn
// pieces are filed under), and the pieces, each of one slot, with the
// attributes it adds at level 1, what each level of strengthening adds to
// them and what it sells for.
public static partial class SampleGameContent
{
    public const int WeaponSlot = 1000101;
    public const int HelmSlot = 1000102;
    public const int ArmourSlot = 1000103;
    public const int BootsSlot = 1000104;
    public static readonly int[] EquipSlots = { WeaponSlot, HelmSlot, ArmourSlot, BootsSlot };
    public static readonly string[] EquipSlotNames = { "Weapon", "Helm", "Armour", "Boots" };

    public const int Helm = 10020003;
    public const int Boots = 10020004;
    public const int Warblade = 10020005;

    public sealed class Piece
    {
        public readonly int id;
        public readonly string name;
        public readonly string description;
        public readonly int grade;
        public readonly int slot;
        public readonly int attribute;
        public readonly int value;
        public readonly int gain;
        public readonly int salePrice;

        public Piece(int id, string name, string description, int grade, int slot, int attribute, int value, int gain,
                     int salePrice)
        {
            this.id = id;
            this.name = name;
            this.description = description;
            this.grade = grade;
            this.slot = slot;
            this.attribute = attribute;
            this.value = value;
            this.gain = gain;
            this.salePrice = salePrice;
        }
    }

    public static readonly Piece[] Pieces =
    {
        new Piece(Sword, "Sword", "A plain soldier's blade.", 2, WeaponSlot, HeroStatsAtLevel.Attack, 12, 3, 500),
        new Piece(Shield, "Shield", "An oak shield bound in iron.", 2, ArmourSlot, HeroStatsAtLevel.Defence0, 8, 2, 500),
        new Piece(Helm, "Helm", "A steel cap that keeps its wearer standing.", 2, HelmSlot, HeroStatsAtLevel.Hp, 60, 15,
                  400),
        new Piece(Boots, "Boots", "Warded boots that turn spells aside.", 2, BootsSlot, HeroStatsAtLevel.Defence1, 8, 2,
                  400),
        new Piece(Warblade, "Warblade", "A heavy blade of the marches' smiths.", 3, WeaponSlot, HeroStatsAtLevel.Attack, 22,
                  5, 1200),
    };

    public static Piece FindPiece(int record)
    {
        foreach (Piece piece in Pieces)
        {
            if (piece.id == record)
                return piece;
        }
        return null;
    }

    // The slot a piece of the record is worn in; 0 for no piece.
    public static int PieceSlot(int record)
    {
        Piece piece = FindPiece(record);
        return piece != null ? piece.slot : 0;
    }

    public static int PieceGrade(int record)
    {
        Piece piece = FindPiece(record);
        return piece != null ? piece.grade : 0;
    }

    // The attribute a piece of the record adds at level 1, by attribute id.
    public static Dictionary<int, int> PieceAttributes(int record)
    {
        return PieceAttributes(record, 1);
    }

    // ... and at a level of strengthening.
    public static Dictionary<int, int> PieceAttributes(int record, int level)
    {
        Dictionary<int, int> attributes = new Dictionary<int, int>();
        Piece piece = FindPiece(record);
        if (piece != null)
            attributes[piece.attribute] = piece.value + piece.gain * (level - 1);
        return attributes;
    }

    public static int PieceSalePrice(int record)
    {
        Piece piece = FindPiece(record);
        return piece != null ? piece.salePrice : 0;
    }

    // Every piece is listed by the catalogue in its three tabs; its large
    // picture (the strengthening window's) is its icon.
    public static string EquipTableText()
    {
        List<string> records = new List<string>();
        foreach (Piece piece in Pieces)
            records.Add(Record(ConfigAttributes.Id, piece.id, ConfigAttributes.Name, piece.name, ConfigAttributes.Description,
                               piece.description, ConfigAttributes.Grade, piece.grade, ConfigAttributes.FloatAttributes,
                               piece.attribute + "=" + piece.value, ConfigAttributes.ValueB, piece.attribute + "=" + piece.gain,
                               ConfigAttributes.IntAttributes, EquipRecordTraits.ValueAttribute + "=" + piece.salePrice,
                               ConfigAttributes.ParamC, piece.slot, ConfigAttributes.FlagA, 1, ConfigAttributes.FlagB, 1,
                               ConfigAttributes.FlagC, 1, ConfigAttributes.ExtraText, IconSprite(piece.id)));
        return Table("EquipPrototype", records.ToArray());
    }

    // The gold one strengthening of a piece at a level costs, whatever its
    // grade: the strengthening window shows it from the level-up table and
    // the server charges it.
    public const int StrengthenGoldPerLevel = 100;

    public static int StrengthenCost(int level)
    {
        return StrengthenGoldPerLevel * level;
    }

    // The level-up table: each level a piece can stand at (up to the
    // player's highest) with the gold its next strengthening costs, by grade.
    public static string EquipLevelUpTableText()
    {
        string[] records = new string[PlayerLevels];
        for (int level = 1; level <= PlayerLevels; level++)
        {
            StringBuilder costs = new StringBuilder();
            for (int grade = 1; grade <= GradeColours.Length; grade++)
                costs.Append(grade > 1 ? "," : string.Empty).Append(grade).Append('=').Append(StrengthenCost(level));
            records[level - 1] = Record(ConfigAttributes.Id, EquipLevelUpTable * 10000 + level, ConfigAttributes.Level, level,
                                        ConfigAttributes.ValueA, costs.ToString());
        }
        return Table("EquipLevelUpPrototype", records);
    }

    // The every-feature player's pieces in the bag besides the first ones: a
    // helm and a better weapon. No boots: their slot shows a choice with
    // nothing to choose.
    public static readonly int[] EveryFeatureBagPieces = { Helm, Warblade };

    // The names of the attributes the windows show (texts by attribute id).
    private static void AddEquipmentShareTexts(Dictionary<int, string> texts)
    {
        Add(texts, HeroStatsAtLevel.Hp, "HP");
        Add(texts, HeroStatsAtLevel.Attack, "Attack");
        Add(texts, HeroStatsAtLevel.Defence0, "Defence");
        Add(texts, HeroStatsAtLevel.Defence1, "Magic defence");
        Add(texts, HeroStatsAtLevel.HpScale, "Toughness");
        Add(texts, HeroStatsAtLevel.Ratio0, "Might");
        Add(texts, HeroStatsAtLevel.Ratio1, "Spell power");
        Add(texts, EquipChoiceWindowBase.NothingToEquipText, "No piece of your bag fits this slot.");
    }

    // The Jade Bell as the bag's treasure windows read it: what it adds,
    // what strengthening it adds a level, what it sells for and its switches
    // (listed, strengthened, fed to another, worn).
    public const int TreasureSalePrice = 500;

    private static string TreasureExtras()
    {
        return Record(ConfigAttributes.Description, "A bell of green jade whose ring steadies the wearer.",
                      ConfigAttributes.FloatAttributes, HeroStatsAtLevel.Hp + "=120", ConfigAttributes.ValueB,
                      HeroStatsAtLevel.Hp + "=30", ConfigAttributes.IntAttributes, PlayerAttributeStore.Coins + "=" + TreasureSalePrice,
                      ConfigAttributes.FlagA, 1, ConfigAttributes.FlagC, 1, ConfigAttributes.FlagG, 1, ConfigAttributes.FlagI, 1);
    }
}
