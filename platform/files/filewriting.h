#pragma once

#include <QByteArray>
#include <QString>

// Replaces what a file holds with these bytes, and says whether every byte
// was stored.
//
// The bytes go to a new file beside the old one, which is synced and renamed
// over it: a crash or a full disk leaves the old file or the new one, whole.
// The new file has a name of its own with a random part ("tromblo.ini.
// <random>.tmp"), made exclusively, so that no other account can have put a
// file there first; one left by a save cut short is removed by the next save
// (RemoveLeftoverReplacements).
//
// A new file is readable and writable by the user alone, whatever the umask:
// it holds health data. A file that is there keeps its mode.
//
// When the folder cannot take a new file (a writable file in a folder that is
// not), the file is rewritten in place, as the old program did; the room for
// the new bytes is reserved first, so a full disk still leaves the old bytes.
//
// A link that the user made is followed: the file it names is replaced, the
// link stays. A link that another account made (planted in a shared folder)
// is not: nothing is written and the answer is false.
bool ReplaceFileContents(const QString& fileName, const QByteArray& bytes);

// As ReplaceFileContents, but only ever through the new file: when the folder
// cannot take one, nothing changes and the answer is false. For a document
// that is read elsewhere, which a crash in the middle of rewriting it in place
// would leave broken.
bool ReplaceFileThroughNewFile(const QString& fileName, const QByteArray& bytes);

// Whether name (a file name without its folder) is one that the new file of a
// save of fileName can have.
bool IsReplacementFileName(const QString& fileName, const QString& name);

// Removes the new files that saves of fileName cut short by a crash or a kill
// left beside it: the user's own only, and none that a save still running is
// writing (each save holds a lock on its new file until it is renamed).
void RemoveLeftoverReplacements(const QString& fileName);

// Makes a new name in the folder of fileName (a file renamed or created there)
// last through a power cut; a folder that cannot be synced is let be.
void SyncFolderOf(const QString& fileName);
