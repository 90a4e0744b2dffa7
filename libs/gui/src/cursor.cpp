// The cursors drawn here.
#include "parvel_ui/gui/cursor.hpp"

namespace parvel_ui::gui {

CursorImage cursor_image(Cursor) { return {}; }

}  // namespace parvel_ui::gui
