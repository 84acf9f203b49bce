#pragma once

#include <QString>
#include <gtest/gtest.h>

#include <string>

// A parameterised test's name made of a text, read at a glance in the list of
// tests and made only of what GoogleTest accepts in a name: the text's letters
// without their accents, its digits, and one '_' where anything else stood.
std::string testNameOf(const QString& text);

// A number in a test's name: "Minus3" for -3, since '-' is no part of a name.
std::string testNameOf(int number);

// Names each case of a table after its own name member, for
// INSTANTIATE_TEST_SUITE_P.
struct ByCaseName
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};
