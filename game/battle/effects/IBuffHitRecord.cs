// The battle record's buff-hit stream: one flag per chance roll of a buff,
// written by the computation and read by the playback in the same order.
public interface IBuffHitRecord
{
    void RecordBuffHit(bool hit);
    bool NextBuffHit();
}
