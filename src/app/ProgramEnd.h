#pragma once

// The end of the program once its event loop has returned.
namespace ProgramEnd {

// By now every file of the session is written, and what is left is
// teardown: Qt's waits for the global thread pool, which may still be
// loading the movie module or reading a movie's sound (loading cannot be
// stopped), and the loaded player libraries and the program's own tables
// take a good part of a second more to take apart. None of it is seen, so
// the program ends at once with status, unless it holds the clipboard:
// then the status is returned for the usual teardown, in which Qt hands
// what was copied to the desktop's clipboard keeper, so that it can still
// be pasted after the program has gone.
int finish(int status);

} // namespace ProgramEnd
