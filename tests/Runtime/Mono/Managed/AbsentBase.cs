// An assembly the liveness tests compile against but never lay out beside
// them: at run time it cannot be loaded.
namespace AbsentLibrary
{
    public class AbsentBase
    {
    }

    public class AbsentThing
    {
    }
}
