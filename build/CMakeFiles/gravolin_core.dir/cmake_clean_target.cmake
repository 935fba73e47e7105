file(REMOVE_RECURSE
  "libgravolin_core.a"
)
