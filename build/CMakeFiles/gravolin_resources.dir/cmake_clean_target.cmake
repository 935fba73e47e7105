file(REMOVE_RECURSE
  "libgravolin_resources.a"
)
