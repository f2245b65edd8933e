using System.Collections;
using NexilEngine;

namespace ServiceScenarios
{
    public static class AuthorizationScenarios
    {
        private static AsyncOperation s_Pending;

        public static string Has(int mode)
        {
            return Application.HasUserAuthorization((UserAuthorization)mode).ToString();
        }

        public static string Request(int mode)
        {
            s_Pending = Application.RequestUserAuthorization((UserAuthorization)mode);
            return Probe.Join(s_Pending.isDone, (int)Application.GetUserAuthorizationRequestMode());
        }

        public static string PendingDone()
        {
            return s_Pending.isDone.ToString();
        }

        public static string Reply(bool reply)
        {
            Application.ReplyToUserAuthorizationRequest(reply);
            return Probe.Join(s_Pending.isDone, (int)Application.GetUserAuthorizationRequestMode());
        }
    }

    // Waits for an authorization request from a coroutine.
    public class AuthorizationWaiter : MonoBehaviour
    {
        public static string Begin(AuthorizationWaiter waiter, int mode)
        {
            waiter.StartCoroutine(waiter.Wait(mode));
            return "waiting";
        }

        private IEnumerator Wait(int mode)
        {
            AsyncOperation operation = Application.RequestUserAuthorization((UserAuthorization)mode);
            Journal.Write("requested " + operation.isDone);
            yield return operation;
            Journal.Write("resumed " + operation.isDone);
        }
    }
}
