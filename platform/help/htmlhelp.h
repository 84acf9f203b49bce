#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// The help viewer's commands.
constexpr unsigned HH_DISPLAY_TOPIC = 0;
constexpr unsigned HH_CLOSE_ALL = 18;

// The single entry point of the help viewer.
//
// HH_DISPLAY_TOPIC opens a viewer window on the default topic of the compiled
// help file `file` (a .chm) and returns that window, with the file's table of
// contents beside the page when it has one. The window is top-level; when
// `owner` is given it is owned by it and goes away with it. A file that is
// already shown brings its window to the front, back at the default topic,
// instead of opening a second one. Help windows never keep the program running.
// The file is read without holding up the program: the page stays blank until
// it is. A help file that is missing or cannot be read is reported on the
// viewer's page in one French sentence; nothing is thrown and the caller goes
// on. Pages show only what the file holds, and links out of it open nothing.
// `data` is 0: the viewer always opens the file's own default topic.
//
// HH_CLOSE_ALL closes and deletes every viewer window; owner, file and data are
// ignored. It returns nullptr, as does any other command.
QWidget* HtmlHelp(QWidget* owner, const QString& file, unsigned command, quintptr data);
