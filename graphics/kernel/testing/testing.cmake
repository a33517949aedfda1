# testing/fake_driver.h: header-only fixture of the kernel's tests.
