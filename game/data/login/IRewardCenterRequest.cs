// The reward-center manager's request, which the login data asks it to send.
public interface IRewardCenterRequest
{
    void SendRewardCenterRequest();
}
