// A record of the common attributes alone.
public class CommonEntryPrototype : BasePrototype
{
    public override void Parse(RecordAttributes attributes)
    {
    }
}
