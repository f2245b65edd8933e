// The event an events window is asked to show, numbered as the event
// sections; the game asks for these four.
public enum EnumOfficialEventsType
{
    None = 0,
    EntryList = 10954,
    EntryList2 = 10955,
    EventFlag = 10958
}
