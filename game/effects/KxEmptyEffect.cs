// Marks an effect object; its message handlers do nothing.
public class KxEmptyEffect : KxEffectBase
{
    public void Awake()
    {
    }

    public void Start()
    {
    }

    public void Update()
    {
    }

    public void OnEnable()
    {
    }

    public void OnDisable()
    {
    }

    public void OnEffectEvent()
    {
    }
}
