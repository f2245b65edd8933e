// The great soldiers' list tabs: each value is the soldier group its tab shows.
public enum EnumGreatSoldierTab
{
    Group1 = 1,
    Group2 = 2,
    Group3 = 3,
    Group4 = 4,
}
