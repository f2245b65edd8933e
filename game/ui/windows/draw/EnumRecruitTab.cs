// The recruit hall's tabs: the draw options, the exchange offers, the VIP packages.
public enum EnumRecruitTab
{
    Draws = 1,
    Exchange = 2,
    Packages = 3,
}
