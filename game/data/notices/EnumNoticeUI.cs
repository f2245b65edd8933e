// The kinds of red-dot notices. The member names are written into the saved
// notice file, so a name, once shipped, never changes. Kinds 12 and 13 name
// the two badge groups and 39 the lack of a kind; none of them is stored.
public enum EnumNoticeUI
{
    // Its entries are appended, never merged by id.
    Appended = 0,
    // Appended too; the count badge sums the counts of its entries.
    NewItems = 1,
    NewEquipment = 2,
    EquipShardsReady = 3,
    NewHero = 4,
    HeroShardsReady = 5,
    Kind6 = 6,
    Kind7 = 7,
    LeadHeroTraining = 8,
    Kind9 = 9,
    Kind10 = 10,
    Kind11 = 11,
    // The badge of kinds 37 and 38.
    RechargeGroup = 12,
    // The badge of the event notices, kinds 27 to 36.
    EventGroup = 13,
    EliteStages = 14,
    Dungeons = 15,
    WelfareTimed = 16,
    WelfareA = 17,
    WelfareB = 18,
    Kind19 = 19,
    WelfareC = 20,
    Kind21 = 21,
    Kind22 = 22,
    Kind23 = 23,
    TimedStages = 24,
    ChallengeEvent = 25,
    HeroSkins = 26,
    EventTimeWindow = 27,
    EventFlag = 28,
    EventGoods = 29,
    EventCount = 30,
    EventCounter = 31,
    EventBalance = 32,
    EventClaimB = 33,
    EventClaimA = 34,
    EventClaimC = 35,
    EventTask = 36,
    FreeDraw = 37,
    DrawPack = 38,
    None = 39,
}
