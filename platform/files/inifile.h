#pragma once

#include <QString>
#include <memory>

// A settings file in the Windows INI form, read and written as the Windows
// profile functions do: section and key names are case-insensitive and asked
// without the blanks around them, a missing file, section or key reads as the
// default (without its trailing blanks), values are read without the blanks
// and the pair of quotes around them, up to 2047 characters. CR LF, LF and CR
// alone all end a line; every line in a section is a key, there are no
// comments. An erased section written again goes to the end of the file.
//
// The file is read once when the object is made; changes stay in memory until
// updateFile() writes the whole file at once (ReplaceFileContents), so a crash
// or a full disk never leaves half a file. Without changes it writes nothing.
//
// Files are Windows-1252 with CRLF line ends, as the Windows program wrote them.
// A text that Windows-1252 cannot hold makes the file UTF-8 with a byte-order
// mark; a byte-order mark on reading means UTF-8, or UTF-16 (either byte
// order), which Windows also reads, and so does UTF-16 without a mark, known
// by its zero bytes; the file is written back in that form. Lines the program
// does not touch (notes, blank lines, other sections) are written back
// unchanged.
//
// A file whose bytes would not come back as they were is not read, and never
// written: UTF-32, zero bytes in no UTF-16 order, Unicode that does not
// decode. Nor is one that is not a regular file (a FIFO, a device), one
// larger than 1 MiB (no settings file is), or a link that another account
// made (filereading.h). refusal() says why, in French.
class TIniFile
{
public:
    explicit TIniFile(const QString& fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    QString fileName() const;

    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // A line break in the value is stored as a space: the value stays on its
    // line; so is a zero character. Blanks around the value are not written.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void EraseSection(const QString& section);
    // Whether the section holds the key with a value (a bare key has none).
    bool valueExists(const QString& section, const QString& key) const;

    // Why the file at the name was not read, naming it, in French; empty when
    // it was read, is missing, or the system refused to read it (its rights).
    QString refusal() const;

    // Throws EIniFileError "Impossible d'écrire dans <full path>" when the file
    // cannot be written, or when it exists but could not be read (writing would
    // lose what it holds); the file on disk is then left as it was.
    void updateFile();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
