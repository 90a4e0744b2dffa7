// Photo search in the window: the snapshot the "search" thread sends, the
// window's handle of that thread, and the window's model over the snapshot.
#pragma once

#include "parvel_ui/search/snapshot.hpp"
#include "parvel_ui/search/worker.hpp"

// The window's model over the snapshot.
#include "parvel_ui/search/view.hpp"  // IWYU pragma: export
