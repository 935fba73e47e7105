# Empty dependencies file for gravolin_resources.
# This may be replaced when dependencies are built.
