// An object that receives a sprite's messages (BaseSprite.DispatchMessage).
public interface ISpriteMessageHandler
{
    BaseSprite Owner { get; set; }
    void HandleMessage(object message, object data);
}
