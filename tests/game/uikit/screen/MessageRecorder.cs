using System.Collections.Generic;
using NexilEngine;

namespace GameTests.UIKit
{
    // Records the messages Refresh and Show (with an argument) it receives,
    // as "object:Refresh" and "object:Show(argument)", in one journal for
    // all recorders.
    public class MessageRecorder : MonoBehaviour
    {
        public static readonly List<string> Journal = new List<string>();

        // Destroyed at once by the first message, when set.
        public GameObject destroyOnMessage;

        public void Refresh()
        {
            Journal.Add(name + ":Refresh");
            if (destroyOnMessage != null)
                Object.DestroyImmediate(destroyOnMessage);
        }

        public void Show(object argument)
        {
            Journal.Add(name + ":Show(" + argument + ")");
        }
    }
}
