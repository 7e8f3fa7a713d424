#pragma once
// The help call. Help is a program of its own, pierglow-help, that lies
// beside the game's executable: it is started detached so the game stays
// usable beside it and its window outlives the game.
//
// Paths stay bytes from end to end: a folder name that is not valid in the
// locale's encoding still names the same folder.

#include <QByteArray>
#include <QtGlobal>

namespace pg {

// Open the help file at the topic whose context number is `data`.
constexpr unsigned HELP_CONTEXT = 1;

// Starts the viewer with the file and the context. Nonzero when the viewer
// was started, 0 when it could not be (missing viewer, unknown command).
// `window` is accepted for the caller's sake: the viewer belongs to no window.
int WinHelpA(quintptr window, const QByteArray& helpFile, unsigned command, quintptr data);

// The folder that holds the running executable, as the system names it.
QByteArray ProgramFolder();

// That folder followed directly by ".hlp": "/x/build/pierglow" gives
// "/x/build/pierglow.hlp".
QByteArray HelpFileFor(const QByteArray& programDir);

// Where WinHelpA looks for the viewer: beside the running executable.
QByteArray HelpViewerPath();

// What WinHelpA does once the viewer is found; `viewer` is the program to run.
int StartHelpViewer(const QByteArray& viewer, const QByteArray& helpFile, unsigned command,
                    quintptr data);

} // namespace pg
