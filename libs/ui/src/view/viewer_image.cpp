// The viewer's image area, drawn once a frame.
#include "parvel_ui/view/viewer_image.hpp"

#include "parvel_ui/state.hpp"
#include "parvel_ui/view.hpp"

namespace parvel_ui::view {

ImageDrawn viewer_image(gui::Ui&, const state::ChatState&, std::string_view, zoom::ImageView&, Textures&,
                        std::optional<std::size_t>, Actions&) {
  return {};
}

}  // namespace parvel_ui::view
