// The reward window's side of the reward sequence: it is handed each reward
// as the sequence reaches it.
public interface IRewardItemView
{
    void ShowRewardItem(int item);
}
