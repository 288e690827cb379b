// Entry of every test program: COM in a single-threaded apartment, as the programs have it.
#include <gtest/gtest.h>

#include "common/ComInitScope.h"

int main(int argc, char** argv)
{
    const ComInitScope com;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
