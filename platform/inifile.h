#pragma once

#include <QString>
#include <memory>

// A settings file in the Windows INI form, with the profile rules the program
// relies on: section and key names are case-insensitive, a missing file,
// section or key reads as the default, values are read up to 2047 characters.
//
// The file is read once when the object is made; changes stay in memory until
// UpdateFile() writes the whole file at once (ReplaceFileContents), so a crash
// or a full disk never leaves half a file.
//
// Files are Windows-1252 with CRLF line ends, as the Windows program wrote them.
// A text that Windows-1252 cannot hold makes the file UTF-8 with a byte-order
// mark; a byte-order mark on reading means UTF-8, or UTF-16 (either byte
// order), which Windows also reads and writes back in UTF-16. Lines the program
// does not touch (comments, blank lines, other sections) are written back
// unchanged.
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
    // A line break in the value is stored as a space: the value stays on its line.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void EraseSection(const QString& section);

    // Throws EIniFileError "Impossible d'écrire dans <full path>" when the file
    // cannot be written, or when it exists but could not be read (writing would
    // lose what it holds); the file on disk is then left as it was.
    void UpdateFile();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
