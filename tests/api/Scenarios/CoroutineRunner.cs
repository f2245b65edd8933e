using System.Collections;
using NexilEngine;

namespace ApiScenarios
{
    // Coroutines that journal each step, one per kind of yield instruction.
    public class CoroutineRunner : MonoBehaviour
    {
        IEnumerator YieldNull()
        {
            Journal.Write("null:start");
            yield return null;
            Journal.Write("null:resumed");
        }

        public IEnumerator YieldSeconds(float seconds)
        {
            Journal.Write("seconds:start");
            yield return new WaitForSeconds(seconds);
            Journal.Write("seconds:resumed");
        }

        IEnumerator YieldEndOfFrame()
        {
            Journal.Write("endOfFrame:start");
            yield return new WaitForEndOfFrame();
            Journal.Write("endOfFrame:resumed");
        }

        IEnumerator YieldFixedUpdate()
        {
            Journal.Write("fixed:start");
            yield return new WaitForFixedUpdate();
            Journal.Write("fixed:resumed");
        }

        IEnumerator Inner()
        {
            Journal.Write("inner:start");
            yield return null;
            Journal.Write("inner:step");
            yield return null;
            Journal.Write("inner:end");
        }

        IEnumerator Outer()
        {
            Journal.Write("outer:start");
            yield return StartCoroutine(Inner());
            Journal.Write("outer:resumed");
        }

        public IEnumerator YieldOperation(AsyncOperation operation)
        {
            Journal.Write("operation:start");
            yield return operation;
            Journal.Write("operation:resumed");
        }

        public IEnumerator Looping(string tag)
        {
            while (true)
            {
                Journal.Write("loop " + tag);
                yield return null;
            }
        }

        IEnumerator NoArguments()
        {
            Journal.Write("no arguments");
            yield return null;
        }

        void Tick()
        {
            Journal.Write("Tick");
        }

        void Tock()
        {
            Journal.Write("Tock");
        }
    }
}
