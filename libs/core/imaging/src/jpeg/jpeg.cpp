// JPEG decoding and encoding on libjpeg (libjpeg-turbo).
//
// libjpeg reports fatal errors through a callback that must not return; it
// longjmps back to the call that set the jump point. Everything the decoder
// touches lives in a heap session reached through one pointer set before the
// jump point, so nothing local is left indeterminate by the jump, and no C++
// object with a destructor is created between the jump point and a jump.
#include "tandel_core/jpeg.hpp"

#include <fmt/format.h>
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace tandel_core::jpeg {
namespace {

// The callbacks receive only cinfo and cast its err pointer back to this struct, so pub has to
// stay the first member. The two texts are separate because a failure must not be mixed with a
// warning after which decoding went on.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
  bool warned = false;
  char warning[JMSG_LENGTH_MAX] = {};
};

// Formats the text first, while cinfo still holds the error code and its parameters, then jumps.
// The value 1 makes setjmp return non-zero in the entry function, which reads message from there.
[[noreturn]] void on_error(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// libjpeg passes -1 for a warning about damaged data and 0 or more for trace text. A warning lets
// decoding continue, and each new one overwrites the last, so warning holds the latest text.
void on_message(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace output
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  // Data that ends early would decode as grey padding: a cut-off file is a failure.
  if (cinfo->err->msg_code == JWRN_JPEG_EOF) on_error(cinfo);
  (*cinfo->err->format_message)(cinfo, err->warning);
  err->warned = true;
}

// Owns everything one decoding call needs. The created flag stays false until libjpeg has set the
// struct up, so the destructor skips the destroy call when creation itself jumps out.
struct Decompressor {
  jpeg_decompress_struct cinfo{};
  ErrorManager err;
  bool created = false;
  RgbImage image;
  std::vector<std::uint8_t> row;  // CMYK scanline
  bool raw = false;               // keep the decoder's own samples (decode_samples)
  Samples samples;

  // The error handler is in place before jpeg_create_decompress runs, since that call can already
  // fail. jpeg_std_error fills in every callback, so the two replacements must come after it.
  Decompressor() {
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = on_error;
    err.pub.emit_message = on_message;
  }
  ~Decompressor() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
};

// Shared start of both readers. jpeg_mem_src keeps a pointer into bytes rather than a copy, so the
// span must stay valid until decoding ends.
void open(Decompressor& d, std::span<const std::uint8_t> bytes, std::size_t memory_limit) {
  jpeg_create_decompress(&d.cinfo);
  d.created = true;
  // Limits the working memory of libjpeg itself, apart from the check on the output size in
  // read_pixels. It has to follow the create call, which makes the memory manager.
  d.cinfo.mem->max_memory_to_use = static_cast<long>(memory_limit);
  jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
}

// Reads the pixels; every failure longjmps to the caller's jump point.
void read_pixels(Decompressor& d, std::span<const std::uint8_t> bytes, std::size_t memory_limit) {
  open(d, bytes, memory_limit);
  jpeg_read_header(&d.cinfo, TRUE);
  // libjpeg turns YCCK into CMYK but neither of them into RGB, so both are read as CMYK and the
  // last step to RGB is done below.
  const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
  // Grey stays at one channel only for decode_samples; decode asks for RGB, and libjpeg then
  // repeats the grey value three times.
  const bool grey = d.raw && d.cinfo.jpeg_color_space == JCS_GRAYSCALE;
  d.cinfo.out_color_space = cmyk ? JCS_CMYK : grey ? JCS_GRAYSCALE : JCS_RGB;
  // Channels of the result, not of the decoder's rows: a CMYK file counts 4 when raw is set but 3
  // for decode, which stores RGB.
  const unsigned channels = d.raw && cmyk ? 4 : grey ? 1 : 3;
  // Fills in output_width and output_height without starting the decoder, so the size can be
  // refused before the pixel buffer is allocated.
  jpeg_calc_output_dimensions(&d.cinfo);
  const auto width = static_cast<std::uint64_t>(d.cinfo.output_width);
  const auto height = static_cast<std::uint64_t>(d.cinfo.output_height);
  // The product needs 64 bits: 65535 x 65535 x 4 is 17179344900, which would wrap in 32 bits and
  // pass the check.
  if (width * height * channels > memory_limit) {
    // Writes into the fixed buffer because a std::string built here would be skipped by the jump
    // and never destroyed.
    std::snprintf(d.err.message, sizeof d.err.message,
                  "the picture of %llux%llu pixels needs more than the memory limit of %zu bytes",
                  static_cast<unsigned long long>(width), static_cast<unsigned long long>(height), memory_limit);
    std::longjmp(d.err.jump, 1);
  }
  jpeg_start_decompress(&d.cinfo);
  // Adobe writes CMYK inverted (0 = full ink); others write it plain.
  const bool inverted = d.cinfo.saw_Adobe_marker;
  // Raw mode fills samples and returns early, leaving image empty; the rest of the function does
  // the reverse.
  if (d.raw) {
    d.samples.width = static_cast<std::uint32_t>(width);
    d.samples.height = static_cast<std::uint32_t>(height);
    d.samples.channels = static_cast<std::uint8_t>(channels);
    d.samples.bytes.resize(static_cast<std::size_t>(width * height * channels));
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and gives the place
    // of the next row.
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
      JSAMPROW row = d.samples.bytes.data() + static_cast<std::size_t>(d.cinfo.output_scanline) * stride;
      jpeg_read_scanlines(&d.cinfo, &row, 1);
    }
    // After this 0 means no ink and 255 full ink, whichever way the file stored it.
    if (cmyk && inverted)
      for (auto& b : d.samples.bytes) b = static_cast<std::uint8_t>(255 - b);
    // Reads on to the end marker, so data that stops after the last row can still end in on_error.
    // The samples count as complete only once this returns.
    jpeg_finish_decompress(&d.cinfo);
    return;
  }
  d.image.width = static_cast<std::uint32_t>(width);
  d.image.height = static_cast<std::uint32_t>(height);
  d.image.pixels.resize(static_cast<std::size_t>(width * height * 3));
  // A CMYK row takes 4 bytes a pixel and the image has room for 3, so it is decoded here first and
  // converted afterwards.
  if (cmyk) d.row.resize(static_cast<std::size_t>(width) * 4);
  while (d.cinfo.output_scanline < d.cinfo.output_height) {
    std::uint8_t* out = d.image.pixels.data() + static_cast<std::size_t>(d.cinfo.output_scanline) * width * 3;
    if (!cmyk) {
      // Whole groups of rows, so the decoder writes straight into the image.
      JSAMPROW rows[32];
      const auto left = d.cinfo.output_height - d.cinfo.output_scanline;
      // Keeps the row pointers inside the image: with 6 rows left, n is 6 and the other entries of
      // rows stay unused.
      const auto n = left < 32 ? left : 32u;
      for (unsigned i = 0; i < n; ++i) rows[i] = out + static_cast<std::size_t>(i) * width * 3;
      // The decoder may deliver fewer rows than asked for. The count returned is not needed,
      // because the next pass works out its place from output_scanline.
      jpeg_read_scanlines(&d.cinfo, rows, n);
      continue;
    }
    JSAMPROW row = d.row.data();
    jpeg_read_scanlines(&d.cinfo, &row, 1);
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t* p = d.row.data() + x * 4;
      unsigned c = p[0], m = p[1], y = p[2], k = p[3];
      // The formula below wants 255 to mean no ink, the opposite of what the raw branch produces,
      // so here the plain files are the ones turned over.
      if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
      // Multiplies the two shares of light let through, and 127 rounds the division to nearest: c
      // = 200 and k = 128 give (25600 + 127) / 255 = 100. With 255 for both the result is 255, so
      // it cannot overflow a byte.
      out[x * 3 + 0] = static_cast<std::uint8_t>((c * k + 127) / 255);
      out[x * 3 + 1] = static_cast<std::uint8_t>((m * k + 127) / 255);
      out[x * 3 + 2] = static_cast<std::uint8_t>((y * k + 127) / 255);
    }
  }
  jpeg_finish_decompress(&d.cinfo);
}

// The results go out through references into the caller's heap record as they arrive, so they can
// still be read after a jump.
void read_icc(Decompressor& d, std::span<const std::uint8_t> bytes, int& stage, JOCTET*& data, unsigned& length,
              boolean& found) {
  open(d, bytes, default_memory_limit);
  // ICC profiles sit in APP2 segments, which libjpeg drops unless told to keep them before the
  // header is read. 0xFFFF keeps segments of full length.
  jpeg_save_markers(&d.cinfo, JPEG_APP0 + 2, 0xFFFF);
  jpeg_read_header(&d.cinfo, TRUE);
  // From here on a failure concerns the profile and no longer the JPEG header; icc_profile passes
  // that difference on in IccFailure.
  stage = 1;
  // Forgets warnings raised by the header, so that warned afterwards speaks of the profile alone.
  d.err.warned = false;
  found = jpeg_read_icc_profile(&d.cinfo, &data, &length);
}

struct Compressor {
  jpeg_compress_struct cinfo{};
  ErrorManager err;
  bool created = false;
  unsigned char* out = nullptr;
  unsigned long out_size = 0;

  Compressor() {
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = on_error;
    err.pub.emit_message = on_message;
  }
  ~Compressor() {
    if (created) jpeg_destroy_compress(&cinfo);
    std::free(out);
  }
};

// Relies on the checks in encode: sides within range and exactly width x height x 3 bytes of
// pixels, since the rows are addressed without further tests.
void write_pixels(Compressor& c, const RgbImage& image, int quality, std::span<const std::uint8_t> icc) {
  jpeg_create_compress(&c.cinfo);
  c.created = true;
  jpeg_mem_dest(&c.cinfo, &c.out, &c.out_size);
  c.cinfo.image_width = image.width;
  c.cinfo.image_height = image.height;
  c.cinfo.input_components = 3;
  c.cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set before, and they reset the quality, so
  // that is set after. TRUE in the quality call keeps the tables within baseline limits.
  jpeg_set_defaults(&c.cinfo);
  jpeg_set_quality(&c.cinfo, quality, TRUE);
  jpeg_start_compress(&c.cinfo, TRUE);
  // The profile goes into marker segments, which can only be written between the start of
  // compression and the first row.
  if (!icc.empty()) jpeg_write_icc_profile(&c.cinfo, icc.data(), static_cast<unsigned>(icc.size()));
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  while (c.cinfo.next_scanline < c.cinfo.image_height) {
    JSAMPROW row = const_cast<std::uint8_t*>(image.pixels.data() + c.cinfo.next_scanline * stride);
    jpeg_write_scanlines(&c.cinfo, &row, 1);
  }
  // Flushes the last bytes and stores the final address and size in out and out_size, so neither
  // may be used earlier.
  jpeg_finish_compress(&c.cinfo);
}

}  // namespace

std::expected<RgbImage, AnalysisError> decode(std::span<const std::uint8_t> bytes, std::size_t memory_limit) {
  auto d = std::make_unique<Decompressor>();
  Decompressor* const session = d.get();
  // setjmp returns 0 at first and 1 after a failure. The jump point is valid only while this
  // function is running, so the call cannot move into a helper that returns before read_pixels
  // starts.
  if (setjmp(session->err.jump)) return std::unexpected(std::string(session->err.message));
  read_pixels(*session, bytes, memory_limit);
  return std::move(session->image);
}

std::expected<Samples, AnalysisError> decode_samples(std::span<const std::uint8_t> bytes, std::size_t memory_limit) {
  auto d = std::make_unique<Decompressor>();
  Decompressor* const session = d.get();
  // Set before the read, since read_pixels picks the colour space, the channel count and the
  // target buffer by it.
  session->raw = true;
  if (setjmp(session->err.jump)) return std::unexpected(std::string(session->err.message));
  read_pixels(*session, bytes, memory_limit);
  return std::move(session->samples);
}

// There are three outcomes: an error, an empty optional for a file without a profile, and the
// profile's bytes.
std::expected<std::optional<std::vector<std::uint8_t>>, IccFailure> icc_profile(std::span<const std::uint8_t> bytes) {
  auto d = std::make_unique<Decompressor>();
  Decompressor* const session = d.get();
  struct Out {
    int stage = 0;
    JOCTET* data = nullptr;
    unsigned length = 0;
    boolean found = FALSE;
  };
  // These values change after setjmp, so as plain locals they could be indeterminate after a jump;
  // on the heap they keep what was last written.
  auto out = std::make_unique<Out>();
  Out* const result = out.get();
  if (setjmp(session->err.jump)) {
    std::free(result->data);
    return std::unexpected(IccFailure{result->stage == 0, std::string(session->err.message)});
  }
  read_icc(*session, bytes, result->stage, result->data, result->length, result->found);
  // Takes over the malloc'd profile only after the last call that can jump, because a jump would
  // skip this destructor. The bytes are copied into the vector and then freed on return.
  std::unique_ptr<JOCTET, decltype(&std::free)> owned(result->data, &std::free);
  if (!result->found) {
    // A bad sequence of profile segments is reported as a warning, not as "none".
    if (session->err.warned) return std::unexpected(IccFailure{false, std::string(session->err.warning)});
    return std::optional<std::vector<std::uint8_t>>{};
  }
  return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>(owned.get(), owned.get() + result->length));
}

std::expected<std::vector<std::uint8_t>, AnalysisError> encode(const RgbImage& image, int quality,
                                                             std::span<const std::uint8_t> icc) {
  // A JPEG frame header stores each side in 16 bits, hence 65535. Zero is refused here as well, so
  // the writer has at least one row.
  if (image.width < 1 || image.width > 65535 || image.height < 1 || image.height > 65535)
    return std::unexpected(
        fmt::format("the size {}x{} is outside 1 to 65535 pixels a side", image.width, image.height));
  if (image.pixels.size() != image.pixel_count() * 3)
    return std::unexpected(fmt::format("the pixel data holds {} bytes, not {} for {}x{} pixels", image.pixels.size(),
                                       image.pixel_count() * 3, image.width, image.height));
  auto c = std::make_unique<Compressor>();
  Compressor* const session = c.get();
  if (setjmp(session->err.jump)) return std::unexpected(std::string(session->err.message));
  write_pixels(*session, image, quality, icc);
  // Copies the bytes before the session is destroyed, which frees its buffer.
  return std::vector<std::uint8_t>(session->out, session->out + session->out_size);
}

}  // namespace tandel_core::jpeg
