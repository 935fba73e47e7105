file(REMOVE_RECURSE
  "libplatform_test_resources.a"
)
