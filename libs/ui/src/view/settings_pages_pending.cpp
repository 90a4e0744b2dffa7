// The Photo search and Account pages draw nothing until their own files
// define them.
#include "parvel_ui/view/settings.hpp"

namespace parvel_ui::view::search {
void page(gui::Ui&, const state::ChatState&, Actions&) {}
}  // namespace parvel_ui::view::search

namespace parvel_ui::view::account {
void page(gui::Ui&, const state::ChatState&, Actions&) {}
}  // namespace parvel_ui::view::account
