// The listeners of a sprite's three events.
public delegate void SpritePropertyChangedHandler(BaseSprite sprite, int key, object oldValue, object newValue);
public delegate void SpriteNotifyHandler(BaseSprite sprite, EnumSpriteNotifyType type, object data);
public delegate void SpriteStateChangedHandler(BaseSprite sprite, EnumObjectState newState, EnumObjectState oldState);
