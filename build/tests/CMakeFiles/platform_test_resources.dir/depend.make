# Empty dependencies file for platform_test_resources.
# This may be replaced when dependencies are built.
