#include <gtest/gtest.h>
TEST(Cgm, Placeholder) {}
