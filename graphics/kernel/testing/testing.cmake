# testing/fake_driver.h: header-only fixture of the kernel's tests.
# testing/fresh_kernel.h: the kernel's reset between tests.
# testing/fresh_kernel_test.cpp: a listener that resets the kernel before
# each test, compiled into every kernel test binary so that its tests run
# in one process as they do alone.
