using System.Collections.Generic;

// The feature managers whose requests the enter-game sequence sends, standing
// in until they land: each sends its request as the real one will, with the
// waiting window and a copy for a resend.
namespace GameTests.Data.Login.Steps
{
    internal static class StepRequest
    {
        public static readonly List<string> Sent = new List<string>();

        public static void Send(object sender, string name)
        {
            Sent.Add(name);
            Notification request = new Notification(name, sender, null);
            request.SetParam(Notification.WaitingKey, true);
            request.SendWithRetry(true, true, null);
        }
    }

    public class FeatureManager536
    {
        private void SendLoginStepRequest()
        {
            StepRequest.Send(this, "FeatureData536");
        }
    }

    public class FeatureManager464
    {
        private void SendLoginStepRequest()
        {
            StepRequest.Send(this, "FeatureData464");
        }
    }

    public class FeatureManager491
    {
        private void SendLoginStepRequest()
        {
            StepRequest.Send(this, "FeatureData491");
        }
    }

    public class OfficialEventsManager
    {
        private void SendLoginStepRequest()
        {
            StepRequest.Send(this, "OfficialEvents");
        }
    }

    public class LoginManager
    {
        private void SendLoginStepRequest()
        {
            StepRequest.Send(this, "LoginRewards");
        }
    }
}
