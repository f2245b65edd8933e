// A hero record id with the record it names, looked up once when the holder
// is made (null when the store has no such hero), and a flag and a value the
// holder's user attaches.
public class PrototypeHolder
{
    public PrototypeHolder(int id, bool flag, object extra)
    {
        Id = id;
        Flag = flag;
        Extra = extra;
        Record = PrototypeManager.Instance.GetPrototype<HeroPrototype>(id);
    }

    public HeroPrototype Record { get; set; }
    public int Id { get; set; }
    public bool Flag { get; set; }
    public object Extra { get; set; }
}
