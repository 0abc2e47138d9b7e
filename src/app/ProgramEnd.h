#pragma once

// The end of the program once its event loop has returned.
namespace ProgramEnd {

// Qt's teardown waits for the global thread pool, which may still be
// loading the movie module or reading a movie's sound; loading cannot be
// stopped. By now every file of the session is written: while the pool
// works, the program ends at once with status; otherwise status comes back
// for main to return, and the program ends as usual.
int finish(int status);

} // namespace ProgramEnd
