// A pause the script always waits for, whatever the record says.
public class BlockingWaitAction : BaseSkillAction
{
    public override void Init(ActionEntry record)
    {
        base.Init(record);
        Blocking = true;
    }
}
