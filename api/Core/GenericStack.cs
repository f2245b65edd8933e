using System.Collections;

namespace NexilEngineInternal
{
    // The engine layer's stack of objects (the GUI keeps its open groups and
    // scroll views in one).
    public class GenericStack : Stack
    {
        public GenericStack()
        {
        }
    }
}
