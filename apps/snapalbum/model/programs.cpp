/*
 * Starts other programs and passes them files on the command line.
 */
#include "apps/snapalbum/model/programs.h"

#include "platform/kernel/process.h"

namespace album {
namespace {

// The quotes keep a path with spaces together as one argument.
std::u16string Quoted(os::Path file) { return u'"' + std::u16string(file) + u'"'; }

}  // namespace

void Launch(os::Path program) { os::Process::Start(program, u"-l").Ignore(); }

void OpenWith(os::Path program, os::Path file) { os::Process::Start(program, Quoted(file)).Ignore(); }

void Mail(os::Path file) { os::Process::Start(u"pmail.exe", u"-Attach " + Quoted(file)).Ignore(); }

}  // namespace album
