// The sounds windows play by record id, through the game's sound hook.
public static class WindowSound
{
    public static void Play(int id)
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(id);
    }
}
