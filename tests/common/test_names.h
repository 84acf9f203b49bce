#pragma once

#include <QString>

#include <string>

// A parameterised test's name made of a text, read at a glance in the list of
// tests and made only of what GoogleTest accepts in a name: the text's letters
// without their accents, its digits, and one '_' where anything else stood.
std::string testNameOf(const QString& text);

// A number in a test's name: "Minus3" for -3, since '-' is no part of a name.
std::string testNameOf(int number);
