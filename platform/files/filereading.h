#pragma once

#include <QByteArray>
#include <QString>

// Opening the user's own files where other accounts may write too (a shared
// folder, the temporary folder). A symbolic link at the name is followed only
// when the user made it: one that another account planted never leads a read
// or a write into the file it points at. A FIFO, a device or a folder at the
// name is refused, and never opened in a way that waits (a FIFO with no
// writer would hold the program for ever).

// Why a file at a name could not be opened.
enum class OpenRefusal
{
    None,
    Missing,     // nothing at the name
    ForeignLink, // a link that another account made
    NotRegular,  // a FIFO, a device, a socket or a folder
    Failed       // the system refused (rights, say)
};

// Opens a regular file with these flags of open(2) (O_RDONLY, O_RDWR |
// O_APPEND, ...; O_CLOEXEC is added). With O_CREAT, a file that is not there
// is made readable and writable by the user alone, whatever the umask, and
// created is set; a file that is there keeps its mode. Returns the descriptor
// (the caller closes it), or -1 with the reason in refusal.
int OpenRegularFile(const QString& fileName, int flags, OpenRefusal& refusal,
                    bool* created = nullptr);

// The whole of a regular file no larger than maxBytes, read without ever
// holding more than maxBytes (a file that grows while it is read, or an
// endless one, is refused as too large).
struct FileContents
{
    enum class Status
    {
        Read,
        Missing,
        Refused,   // there, but not a file to read: reason says why, in French
        Unreadable // there, and the system refused to read it (rights, say)
    };
    Status status = Status::Missing;
    QByteArray bytes;
    QString reason;
};
FileContents ReadRegularFile(const QString& fileName, qint64 maxBytes);
