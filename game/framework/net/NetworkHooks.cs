using System;
using System.Collections.Generic;

// The window manager and the game state behind the network layer. The player
// sees the network through the window manager (WindowNetworkUi); the game
// state defaults to one without a login whose restart and order checks go to
// the main behaviour and the native callback receiver, until the player
// data installs itself.
public static class NetworkHooks
{
    private static INetworkUi s_Ui = new WindowNetworkUi();
    private static INetworkGame s_Game = new DefaultGame();

    // Null puts the default back.
    public static INetworkUi Ui
    {
        get { return s_Ui; }
        set { s_Ui = value ?? new WindowNetworkUi(); }
    }

    public static INetworkGame Game
    {
        get { return s_Game; }
        set { s_Game = value ?? new DefaultGame(); }
    }

    // The push commands' runner: the command manager from its start to its
    // release. Null: an answer's commands are not run.
    public static IServerCommands Commands;

    // The game state without a login; the player data's own state derives
    // from it and answers the login's members itself.
    public class DefaultGame : INetworkGame
    {
        private bool m_RestartPrompted;

        public virtual object LoginReply
        {
            get { return null; }
        }

        public virtual string ConnectionMode
        {
            get { return "0"; }
        }

        public virtual string SelectedServerAddress
        {
            get { return null; }
        }

        public virtual bool RestartPrompted
        {
            get { return m_RestartPrompted; }
            set { m_RestartPrompted = value; }
        }

        public virtual IDictionary<string, int> PendingOrders
        {
            get { return null; }
        }

        public virtual void UpdateGoods(Dictionary<string, object> goods)
        {
        }

        public virtual void Restart()
        {
            IGameHost main = GameHost.Current;
            if (main != null)
                main.Restart();
        }

        // Without the player data there is no attribute to set.
        public virtual void SetPlayerAttribute(int id, string value)
        {
        }

        public virtual void ShowRechargeConfirmation()
        {
        }

        public virtual void SendOrderFollowUp(string orderKey)
        {
        }

        public virtual void ScheduleOrderCheck(string orderKey, float delaySeconds)
        {
            SdkCallbackReceiver receiver = SdkCallbackReceiver.Instance;
            if ((object)receiver != null)
                receiver.ScheduleOrderCheck(orderKey, delaySeconds);
        }

        public virtual void ResetPendingRequest()
        {
        }
    }
}
