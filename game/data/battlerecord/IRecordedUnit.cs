// What the battle record reads of a computed unit for its statistics: its
// side and its place on that side. The battle's computed units are recorded
// units; the sprites that show a fight are not, so they write no statistics.
public interface IRecordedUnit
{
    int RecordSide { get; }
    int RecordSlot { get; }
}
