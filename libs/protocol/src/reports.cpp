// Writers of the report, rating and web-link bodies and readers of their
// answers. Reports and ratings go through the reports library's own writers so
// the server sees exactly the form they are queued in.
#include "tandel_protocol/reports.hpp"

#include <fmt/format.h>

#include "extra.hpp"
#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"

namespace tandel_protocol {

namespace json = tandel_base::json;

namespace {

using detail::others;

}  // namespace

// Appends to out without clearing it, so the caller can build on earlier text. The doubled braces
// are fmt's escape for a single one: protocol 1 opens the body with {"protocol":1,"client":.
void ReportRequest::write(std::string& out) const {
  out += fmt::format("{{\"protocol\":{},\"client\":", protocol);
  client.write(out);
  out += ",\"reports\":";
  tandel_reports::write_reports(out, reports);
  out += '}';
}

// Uses the same envelope as ReportRequest, with the rating writing its own JSON object in place of
// the report list.
void FeedbackRequest::write(std::string& out) const {
  out += fmt::format("{{\"protocol\":{},\"client\":", protocol);
  client.write(out);
  out += ",\"feedback\":";
  feedback.write_json(out);
  out += '}';
}

void WebLinkRequest::write(std::string& out) const {
  out += '{';
  // Protocol and client each bring their own trailing comma. That works because path is written in
  // every case, so no comma is left hanging when one or both are absent.
  if (protocol) out += fmt::format("\"protocol\":{},", *protocol);
  if (client) {
    out += "\"client\":";
    client->write(out);
    out += ',';
  }
  out += "\"path\":";
  json::write_string(out, path);
  // Here the comma comes first, since path already stands before these members. With no extra
  // members the object closes right after path.
  for (const auto& [key, value] : extra) {
    out += ',';
    json::write_string(out, key);
    out += ':';
    json::dump_to(out, value);
  }
  out += '}';
}

// The number stored is required and must fit 32 bits unsigned.
std::expected<ReportResponse, json::Error> ReportResponse::from_text(std::string_view text) {
  const json::Value value = TANDEL_TRY(json::parse(text));
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct ReportResponse"));
  ReportResponse r;
  r.stored = TANDEL_TRY(obj.required<std::uint32_t>("stored"));
  r.extra = others(value, {"stored"});
  return r;
}

// Here stored is a yes or no, not a count as in ReportResponse, so the two answers cannot share a
// reader.
std::expected<FeedbackResponse, json::Error> FeedbackResponse::from_text(std::string_view text) {
  const json::Value value = TANDEL_TRY(json::parse(text));
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct FeedbackResponse"));
  FeedbackResponse r;
  r.stored = TANDEL_TRY(obj.required<bool>("stored"));
  r.extra = others(value, {"stored"});
  return r;
}

// Both members are required, so an answer with a url but no expires_in is an error.
std::expected<WebLinkResponse, json::Error> WebLinkResponse::from_text(std::string_view text) {
  const json::Value value = TANDEL_TRY(json::parse(text));
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct WebLinkResponse"));
  WebLinkResponse r;
  r.url = TANDEL_TRY(obj.required<std::string>("url"));
  r.expires_in = TANDEL_TRY(obj.required<std::uint64_t>("expires_in"));
  r.extra = others(value, {"url", "expires_in"});
  return r;
}

}  // namespace tandel_protocol
