# testing/drawing_test_support.h: header-only fixture of the library's tests.
