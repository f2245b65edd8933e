using NexilEngine;

// The battle prefab's component: the strip that names the caster and the
// skill of a close-up while it plays. The scene keeps it hidden; a close-up
// shows it with the caster's unit id and the skill's name and hides it again.
public class BattleOverlay : MonoBehaviour
{
    // Optional: the label that shows the skill's name.
    public UITextWidget skillLabel;
    public int casterId;
    public string skillName;

    // (unit id, skill name); an argument missing or of another kind is left out.
    public void Show(object[] values)
    {
        casterId = values != null && values.Length > 0 && values[0] is int ? (int)values[0] : 0;
        skillName = values != null && values.Length > 1 ? values[1] as string : null;
        WindowText.SetText(skillLabel, skillName);
        gameObject.SetActive(true);
    }

    public void Hide()
    {
        gameObject.SetActive(false);
    }
}
