/*
 * Checks that the fake, once reset, reports text mode 3.
 */
#include "platform/fake.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { fake_reset(); EXPECT_EQ(pc_bios_getmode(), 3); }
