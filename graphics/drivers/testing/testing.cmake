# testing/harness.h: header-only fixture of the drivers' tests.
# testing/fresh_drivers_test.cpp: a listener that resets the kernel and the
# drivers' module state before each test, compiled into the drivers' test
# binaries so that their tests run in one process as they do alone.
