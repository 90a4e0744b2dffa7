// The channel file on any bytes, read as the window reads it, and the word the
// window would write for that reading, which must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "tandel_update/channel.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tandel_update::channel::ChannelRead;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = ChannelRead::from_text(text);
  if (read.kind == ChannelRead::Missing) std::abort();  // a text is never a missing file
  const std::string written = read.kind == ChannelRead::Off ? std::string("off\n") : fmt::format("{}\n", read.channel);
  if (!(ChannelRead::from_text(std::string_view(written)) == read)) std::abort();
  return 0;
}
