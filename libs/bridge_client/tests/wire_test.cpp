/*
 * Checks the JSON line protocol in both directions, the UTF-8 check and the reader that splits a
 * byte stream into lines. encode_line ends each message with a newline, while decode is given the
 * text without it, which is also how LineReader hands lines out. Expected lines are compared as
 * whole texts, so key order, number format and left-out fields are all part of what is fixed here.
 * The reader fills the caller's string anew on each call, and its status says whether that string
 * holds a line.
 */
#include "bridge_client/wire.hpp"

#include <gtest/gtest.h>

namespace bridge_client::wire {
namespace {

std::string decode_error(std::string_view line) {
  auto m = decode(line);
  // The marker matches none of the expected error texts, so a line that is wrongly accepted fails
  // the comparison and shows why.
  return m ? std::string("(read)") : m.error().text();
}

TEST(Wire, WritesEachKind) {
  Request empty{"r-1", "photo.current", Value::object()};
  EXPECT_EQ(encode_line(empty), R"({"type":"request","id":"r-1","method":"photo.current","params":{}})" "\n");
  Value params = Value::object();
  // Inserted as b, then a, but written in key order. The line break inside the value must come out
  // escaped, or it would end the line early.
  params["b"] = 1;
  params["a"] = "x\ny";
  EXPECT_EQ(encode_line(Request{"r-2", "develop.apply", params}),
            R"({"type":"request","id":"r-2","method":"develop.apply","params":{"a":"x\ny","b":1}})" "\n");
  // A missing id is written as null, whereas an error's missing data is left out altogether.
  EXPECT_EQ(encode_line(Response{std::nullopt, Value::object()}), R"({"type":"response","id":null,"ok":true,"result":{}})" "\n");
  EXPECT_EQ(encode_line(Response::failure("r-3", ErrorBody{"BAD", "no", std::nullopt})),
            R"({"type":"response","id":"r-3","ok":false,"error":{"code":"BAD","message":"no"}})" "\n");
  EXPECT_EQ(encode_line(Event{"photo.changed", Value{{"id", 1}}, 5}),
            R"({"type":"event","event":"photo.changed","data":{"id":1},"ts":5.0})" "\n");
}

TEST(Wire, ReadsBackWhatItWrites) {
  // The response without an id is a failure on purpose: decode refuses an ok response that has
  // none, although encode_line will write one.
  const Message messages[] = {
      Request{"r-9", "develop.get", Value{{"aiStatus", true}}},
      Response::success("r-9", Value{{"settings", Value{{"Exposure2012", 0.5}}}}),
      Response::failure(std::nullopt, ErrorBody{"INTERNAL", "boom", Value{{"trace", "t"}}}),
      Event{"e", Value::object(), 1.25},
  };
  for (const auto& m : messages) {
    const std::string line = encode_line(m);
    // The first newline found must be the last character, which rules out a second one inside the
    // message.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    auto back = decode(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(back.has_value()) << back.error();
    // Compares encodings, so a field that decode dropped shows up as a different line.
    EXPECT_EQ(encode_line(*back), line);
  }
}

TEST(Wire, ReadsLenientlyWhereTheFormatAllows) {
  auto request = decode(R"( {"method":"m","id":"r-1","type":"request"} )");
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(std::get<Request>(*request).params, Value::object());

  // `ok` alone decides which half counts; the error beside a successful result is ignored, as is
  // the result beside the failure below.
  auto both = decode(R"({"type":"response","id":"r-1","ok":true,"result":{"a":1},"error":{"code":"X","message":"y"}})");
  ASSERT_TRUE(both.has_value());
  EXPECT_TRUE(std::get<Response>(*both).ok());

  auto no_id = decode(R"({"type":"response","ok":false,"error":{"code":"BAD_REQUEST","message":"?"},"result":{}})");
  ASSERT_TRUE(no_id.has_value());
  const auto& failed = std::get<Response>(*no_id);
  EXPECT_FALSE(failed.id.has_value());
  EXPECT_EQ(failed.error().code, "BAD_REQUEST");

  auto event = decode(R"({"type":"event","event":"e","data":{},"ts":7,"plugin":"extra"})");
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(std::get<Event>(*event).ts, 7.0);

  auto error_data_null = decode(R"({"type":"response","id":"r-1","ok":false,"error":{"code":"A","message":"b","data":null}})");
  ASSERT_TRUE(error_data_null.has_value());
  EXPECT_FALSE(std::get<Response>(*error_data_null).error().data.has_value());
}

TEST(Wire, RefusesWithTheReadersWords) {
  struct Case {
    std::string_view line;
    // Only the start is compared, as parser messages may go on to give a position.
    std::string error;  // prefix
  };
  // Several cases border on accepted input: absent params are fine but a list is not, and a
  // failure may lack an id but an ok response may not. A repeated key is refused instead of the
  // last one winning.
  const Case cases[] = {
      {R"({"type":"response","id":null,"ok":true,"result":{}})", "ok response without an id"},
      {R"({"type":"response","id":"r-1","ok":true,"result":null,"error":{"code":"X","message":"y"}})",
       "ok response without a result object"},
      {R"({"type":"response","id":"r-1","ok":false})", "error response without an error object"},
      {R"({"type":"response","id":"r-1","result":{}})", "missing field `ok`"},
      {R"({"type":"event","event":"e","ts":1})", "missing field `data`"},
      {R"({"type":"notice"})", "unknown variant `notice`, expected one of `request`, `response`, `event`"},
      {R"({})", "missing field `type`"},
      {"", "EOF while parsing a value"},
      {R"({"type":"request","id":5,"method":"m"})", "invalid type: integer `5`, expected a string"},
      {R"({"type":"request","id":"r-1","method":"m","params":[]})", "invalid type: sequence, expected a map"},
      {R"({"type":"request","id":"r-1","id":"r-2","method":"m"})", "duplicate field `id`"},
      {R"({"type":"request","id":"r-1","method":"m"} x)", "trailing characters"},
  };
  for (const auto& c : cases) {
    const std::string got = decode_error(c.line);
    EXPECT_TRUE(got.starts_with(c.error)) << c.line << " -> " << got;
  }
  // The conversion texts carry no position.
  EXPECT_EQ(decode_error(R"({"type":"response","ok":true,"result":{}})"), "ok response without an id");
}

TEST(Wire, FindsInvalidUtf8) {
  // The first sequence is U+FFFD itself, which is valid text and must not be taken for damage.
  EXPECT_FALSE(utf8_problem("plain \xEF\xBF\xBD and \xC3\xA9").has_value());
  EXPECT_EQ(utf8_problem("ab\xFFz").value(), "invalid UTF-8 sequence at byte 2");
  // E2 opens a three-byte sequence of which two are present; the offset is that of the opening
  // byte, counted from zero, not of the end.
  EXPECT_EQ(utf8_problem("ab\xE2\x82").value(), "incomplete UTF-8 sequence at byte 2");
}

// A source that hands out its bytes in pieces of a fixed size.
LineReader::Source pieces(std::string bytes, std::size_t piece) {
  auto data = std::make_shared<std::string>(std::move(bytes));
  // Shared, so that copies of the returned callable advance one common position.
  auto at = std::make_shared<std::size_t>(0);
  return [data, at, piece](std::span<char> buf) -> std::expected<std::size_t, tandel_base::IoError> {
    // With pieces of 3 and 4 bytes left, a large enough buffer gets 3, then 1, then 0, and that 0
    // marks the end of the input.
    const std::size_t n = std::min({piece, buf.size(), data->size() - *at});
    std::copy_n(data->data() + *at, n, buf.data());
    *at += n;
    return n;
  };
}

TEST(LineReader, SplitsLinesAcrossReads) {
  // Pieces of 1 part each CR from its LF; 8192 exceeds the 22 bytes of input, so there the
  // reader's buffer sets the size of a read.
  for (std::size_t piece : {1u, 3u, 8192u}) {
    LineReader reader(pieces("one\r\ntwo\n\nthree\r\r\nfour", piece), 16);
    std::string line;
    std::vector<std::string> got;
    LineReader::Result r;
    while ((r = reader.read_line(line)).status == LineReader::Status::Line) got.push_back(line);
    // Just one CR is stripped before the LF, so "three" keeps its other one.
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "", "three\r"})) << piece;
    // "four" has no newline: it is reported as truncated and its text withheld, and only the next
    // call reports the end.
    EXPECT_EQ(r.status, LineReader::Status::Truncated);
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(reader.read_line(line).status, LineReader::Status::End);
  }
}

TEST(LineReader, HoldsTheLimitExactly) {
  // Ten characters fit a limit of 10 because the LF is not counted. Pieces of 4 spread the line
  // over three reads, so the length has to add up across them.
  LineReader fits(pieces(std::string(10, 'x') + "\n", 4), 4, 10);
  std::string line;
  EXPECT_EQ(fits.read_line(line).status, LineReader::Status::Line);
  EXPECT_EQ(line.size(), 10u);
  LineReader over(pieces(std::string(11, 'x') + "\n", 4), 4, 10);
  EXPECT_EQ(over.read_line(line).status, LineReader::Status::TooLong);
  LineReader crlf(pieces(std::string(10, 'x') + "\r\n", 4), 4, 10);  // the CR counts toward the limit
  EXPECT_EQ(crlf.read_line(line).status, LineReader::Status::TooLong);
}

}  // namespace
}  // namespace bridge_client::wire
