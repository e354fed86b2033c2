// The object the Qt test programs share their precompiled Qt headers through.
