# Empty dependencies file for gravolin_core.
# This may be replaced when dependencies are built.
