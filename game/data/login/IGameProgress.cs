// The tutorial progress that decides the first scene after login, kept by
// the progress manager (FeatureManager420).
public interface IGameProgress
{
    int Progress { get; }
}
