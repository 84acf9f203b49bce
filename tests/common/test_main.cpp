#include "application.h"

#include <gtest/gtest.h>

// As with the test drivers of automake, 77 says that the program skipped
// what it was asked to run: a table whose every case skipped itself must not
// be counted as passed.
constexpr int everyTestSkipped = 77;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    if (result == 0 && tests.successful_test_count() == 0 && tests.skipped_test_count() > 0)
        return everyTestSkipped;
    return result;
}
