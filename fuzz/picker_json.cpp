// The "picker.json" reader on any bytes: a usable frame or none, never a crash;
// a frame read is one a window can take, and it reads back from its own file.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "parvel_ui/picker_window.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace pw = parvel_ui::picker_window;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto kept = pw::parse(text);
  if (!kept) return 0;
  if (!std::isfinite(kept->x) || !std::isfinite(kept->y) || !(kept->w > 0) || !(kept->h > 0) ||
      !std::isfinite(kept->w) || !std::isfinite(kept->h))
    std::abort();
  if (pw::parse(pw::to_text(*kept)) != kept) std::abort();
  // Wherever it was, the window opens at least at its least size.
  const auto frame = pw::place(pw::Placement{pw::Frame{kept->x, kept->y, kept->w, kept->h + pw::title_bar}, {}, {},
                                             {pw::Frame{0, 0, 1440, 900}}});
  if (!(frame.w >= pw::min_width && frame.h >= pw::min_height)) std::abort();
  return 0;
}
