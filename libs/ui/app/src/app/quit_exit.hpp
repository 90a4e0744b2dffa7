// How the "quit" thread ends the process: `_exit`, so that no static
// destructor runs under the threads that are never joined. Tests put a
// recorder in its place.
#pragma once

namespace parvel_ui::app {

using QuitExit = void (*)(int status);
// The process-wide way out; never null.
QuitExit quit_exit();
// Returns the previous one.
QuitExit set_quit_exit(QuitExit exit);

}  // namespace parvel_ui::app
