// The bridge's line reader and message reader: never crash, hold the line
// limit, and every message read writes back to a line that reads the same.
#include <algorithm>
#include <cstdlib>

#include "bridge_client/wire.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace wire = bridge_client::wire;
  if (size < 2) return 0;
  // The first two bytes pick how the stream is cut into reads and a small line
  // limit, so that long lines are reached too.
  const std::size_t piece = 1 + data[0] % 64;
  const std::size_t limit = 1 + data[1];
  const std::string stream(reinterpret_cast<const char*>(data + 2), size - 2);
  std::size_t at = 0;
  wire::LineReader reader(
      [&](std::span<char> buf) -> std::expected<std::size_t, tandel_base::IoError> {
        const std::size_t n = std::min({piece, buf.size(), stream.size() - at});
        std::copy_n(stream.data() + at, n, buf.data());
        at += n;
        return n;
      },
      1 + data[0] % 17, limit);
  std::string line;
  for (;;) {
    const auto r = reader.read_line(line);
    if (r.status != wire::LineReader::Status::Line) {
      if (r.status == wire::LineReader::Status::End || r.status == wire::LineReader::Status::Truncated) break;
      continue;  // too long: the reader goes on with what follows
    }
    if (line.size() > limit || line.find('\n') != std::string::npos) std::abort();
    if (wire::utf8_problem(line)) continue;
    auto message = wire::decode(line);
    if (!message) continue;
    const std::string written = wire::encode_line(*message);
    if (written.find('\n') != written.size() - 1) std::abort();
    auto again = wire::decode(std::string_view(written).substr(0, written.size() - 1));
    if (!again || wire::encode_line(*again) != written) std::abort();
  }
  return 0;
}
