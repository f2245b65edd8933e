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

        public void Receive(object value)
        {
            Journal.Write("Receive " + (value == null ? "<null>" : value.ToString()) + " on " + name);
        }
    }
}
