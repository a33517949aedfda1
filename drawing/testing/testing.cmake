# testing/drawing_test_support.h: header-only fixture of the library's tests.
# testing/fresh_library_test.cpp: a listener that resets the kernel and the
# library before each test, compiled into every test binary of the library
# so that its tests run in one process as they do alone.
