#pragma once

#include <QByteArray>
#include <QString>

// Replaces what a file holds with these bytes, and says whether every byte
// was stored.
//
// The bytes go to a new file beside the old one, which is synced and renamed
// over it: a crash or a full disk leaves the old file or the new one, whole.
// That new file always has the same name (the file's name with ".tmp"), so a
// save cut short by a crash leaves one file behind, which the next save
// replaces, never a new one each time.
//
// When the folder cannot take a new file (a writable file in a folder that is
// not), the file is rewritten in place, as the old program did; the room for
// the new bytes is reserved first, so a full disk still leaves the old bytes.
//
// A link is followed: the file it names is replaced, the link stays.
bool ReplaceFileContents(const QString& fileName, const QByteArray& bytes);

// As ReplaceFileContents, but only ever through the new file: when the folder
// cannot take one, nothing changes and the answer is false. For a document
// that is read elsewhere, which a crash in the middle of rewriting it in place
// would leave broken.
bool ReplaceFileThroughNewFile(const QString& fileName, const QByteArray& bytes);

// The name of the new file that ReplaceFileContents writes beside fileName.
QString ReplacementFileName(const QString& fileName);

// Makes a new name in the folder of fileName (a file renamed or created there)
// last through a power cut; a folder that cannot be synced is let be.
void SyncFolderOf(const QString& fileName);
