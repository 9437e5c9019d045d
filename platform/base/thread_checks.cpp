// The settings of ThreadSanitizer in every program of the threads build, the unit's own and the tests alike.
//
// Reads and writes on descriptors order nothing here: otherwise the traffic on the platform's sockets, which all share
// one token of the sanitizer's, would order every thread that makes a call after every other, and hide every race. The
// platform tells the sanitizer instead where its waits really order threads. A report ends the process at once, since
// a program of the unit ends through _Exit, which would lose the exit status that tells of it.
extern "C" const char* __tsan_default_options() { return "io_sync=0 halt_on_error=1"; }

// Qt is not built for the sanitizer: the threads of its pool hand memory to each other through locks that it cannot
// see, so what the pool's code does through the calls that the sanitizer watches (allocating, freeing, copying) would
// look like races. What our own code does with Qt's objects is still checked.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libQt6Core.so.6\n"
         "called_from_lib:libQt6Gui.so.6\n";
}
