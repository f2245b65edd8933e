// The two items the refill window sells: stamina and energy.
public enum RefillItem
{
    Stamina = 101712,
    Energy = 10172,
}
