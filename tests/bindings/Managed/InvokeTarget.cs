using System.Collections;
using NexilEngine;

namespace BindingsFixtures
{
    // A script whose methods journal their calls.
    public class InvokeTarget : MonoBehaviour
    {
        public void M()
        {
            Journal.Write("M");
        }

        public void N()
        {
            Journal.Write("N");
        }

        public IEnumerator Routine()
        {
            Journal.Write("step 1");
            yield return null;
            Journal.Write("step 2");
        }

        public IEnumerator FinishesAtOnce()
        {
            Journal.Write("only step");
            yield break;
        }

        public void Receive(object value)
        {
            Journal.Write("Receive " + (value == null ? "<null>" : value.ToString()) + " on " + name);
        }
    }
}
