using System.Collections.Generic;

// The feature manager that takes channel 5's answers.
public interface IPollReceiver
{
    void OnPollAnswer(PollChannel channel, Dictionary<string, object> answer);
}
