using NexilEngine;

namespace ApiScenarios
{
    // The message overloads and the value and options they pass on.
    public static class MessageScenarios
    {
        public static string Send(GameObject target, string form)
        {
            Component receiver = target.GetComponent(typeof(Receiver));
            switch (form)
            {
            case "SendMessage":
                target.SendMessage("Ping");
                break;
            case "SendMessage value":
                target.SendMessage("Take", 7);
                break;
            case "SendMessage options":
                target.SendMessage("Ping", SendMessageOptions.DontRequireReceiver);
                break;
            case "SendMessageUpwards":
                target.SendMessageUpwards("Ping");
                break;
            case "SendMessageUpwards value":
                target.SendMessageUpwards("Take", "up");
                break;
            case "SendMessageUpwards options":
                target.SendMessageUpwards("Ping", SendMessageOptions.DontRequireReceiver);
                break;
            case "BroadcastMessage":
                target.BroadcastMessage("Ping");
                break;
            case "BroadcastMessage value":
                target.BroadcastMessage("Take", "down");
                break;
            case "BroadcastMessage options":
                target.BroadcastMessage("Ping", SendMessageOptions.DontRequireReceiver);
                break;
            case "Component SendMessage":
                receiver.SendMessage("Ping");
                break;
            case "Component SendMessage options":
                receiver.SendMessage("Ping", SendMessageOptions.DontRequireReceiver);
                break;
            case "Component BroadcastMessage options":
                receiver.BroadcastMessage("Ping", SendMessageOptions.RequireReceiver);
                break;
            default:
                return "unknown form";
            }
            return "sent";
        }

        // The three forms with a name chosen by the caller, each with a value.
        public static string SendNamed(GameObject target, string name)
        {
            target.SendMessage(name, "sent", SendMessageOptions.DontRequireReceiver);
            target.SendMessageUpwards(name, "up", SendMessageOptions.DontRequireReceiver);
            target.BroadcastMessage(name, "down", SendMessageOptions.DontRequireReceiver);
            return "sent";
        }

        // Nobody has the method: nothing happens, whatever the options say.
        public static string SendToNobody(GameObject target)
        {
            return Probe.Join(Probe.Catch(() => target.SendMessage("Nobody")),
                              Probe.Catch(() => target.SendMessage("Nobody", SendMessageOptions.RequireReceiver)),
                              Probe.Catch(() => target.SendMessageUpwards("Nobody", SendMessageOptions.RequireReceiver)),
                              Probe.Catch(() => target.BroadcastMessage("Nobody", SendMessageOptions.RequireReceiver)));
        }

        public static string FindWithTag(string tag)
        {
            string found = null;
            string outcome = Probe.Catch(() => {
                GameObject target = GameObject.FindWithTag(tag);
                found = target == null ? "none" : target.name;
            });
            return outcome == "ok" ? found : outcome;
        }
    }
}
