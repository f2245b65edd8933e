// The event an events window is asked to show, numbered as the event
// sections; the game asks for these four.
public enum EnumOfficialEventsType
{
    None = 0,
    Event10954 = 10954,
    Event10955 = 10955,
    Event10958 = 10958,
    // The hero recruit event: the hero window opened from it returns to it.
    Event109515 = 109515
}
