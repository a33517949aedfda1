# testing/harness.h: header-only fixture of the drivers' tests.
