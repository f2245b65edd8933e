using System.Collections.Generic;

// What the request and response paths read and change of the game's state:
// the login data, the goods manager, the recharge manager, the native
// callback receiver and the main behaviour's restart. The feature managers
// fill it when they land; until then NetworkHooks.Game answers as a game
// without a login.
public interface INetworkGame
{
    // The login answer's value, echoed in every request (null before a login).
    object LoginReply { get; }

    // The login data's connection-mode text.
    string ConnectionMode { get; }

    // The address text of the selected server, null when none is selected.
    string SelectedServerAddress { get; }

    // Set when the restart prompt of this login was shown.
    bool RestartPrompted { get; set; }

    // The goods manager's update with an answer's common-goods member (null
    // when it is no dictionary).
    void UpdateGoods(Dictionary<string, object> goods);

    void Restart();

    void SetPlayerAttribute(int id, string value);

    // The recharge manager's orders waiting for confirmation, by order key,
    // with the number of checks made; null without a recharge manager.
    IDictionary<string, int> PendingOrders { get; }

    void ShowRechargeConfirmation();

    void SendOrderFollowUp(string orderKey);

    void ScheduleOrderCheck(string orderKey, float delaySeconds);

    // Drops the pending state of the feature whose request is about to be
    // sent again (NetProtocol.PendingResetName).
    void ResetPendingRequest();
}
