#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's answer to its command line, given before any window opens.
// It has no options of its own beyond -h/--help and --version; Qt's own options
// (-platform, -style, -session…) are left for Qt to read.
struct CommandLineReply
{
    int exitCode = 0; // 0 after the help or the version, 2 for a command line it refuses
    QString standardOutput;
    QString standardError;
};

// Empty when the program is to start; arguments[0] is the program.
std::optional<CommandLineReply> ReplyToCommandLine(const QStringList& arguments);
