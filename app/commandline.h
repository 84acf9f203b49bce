#pragma once

#include <optional>
#include <string>

// What the command line asks before any window opens: "--help" and "--version"
// are answered with a text, after which the program ends; any other argument
// is ignored and the program starts.
std::optional<std::string> CommandLineAnswer(int argc, const char* const* argv);
