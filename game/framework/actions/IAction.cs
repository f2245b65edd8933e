// A unit of work that is started, runs over several frames driven by its
// owner, and reports its state: the battle's actions and skill steps. A
// blocking action makes an ActionGroup wait for it before starting the next.
public interface IAction
{
    event ActionStateChangedHandler StateChanged;
    bool Blocking { set; get; }
    EnumActionState State { get; }
    void Stop();
    void Start();
}
