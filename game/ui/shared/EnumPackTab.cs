// The tabs of the bag window (type 38), boxed as its open data by the
// windows that lead there.
public enum EnumPackTab
{
    Props = 1,
    Treasures = 2,
}
