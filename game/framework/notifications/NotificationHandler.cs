// An observer of the notifications of one name.
public delegate void NotificationHandler(Notification notification);
