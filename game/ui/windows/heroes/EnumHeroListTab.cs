// The tabs of the hero list window (type 11). It travels boxed between the
// hero windows: as the hero list's open data, as its tab buttons' argument,
// and back from the unit detail window.
public enum EnumHeroListTab
{
    Heroes = 1,
    Shards = 2,
}
