// An observer of a logic object's lifecycle: the object, the state it moved
// to and the state it left.
public delegate void ObjectStateChangedHandler(object sender, EnumObjectState newState, EnumObjectState oldState);
