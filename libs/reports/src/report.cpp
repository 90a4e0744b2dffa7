// The report record's JSON reader and writer.
#include "tandel_reports/report.hpp"

#include "tandel_base/json.hpp"
#include "tandel_base/try.hpp"

namespace tandel_reports {

namespace json = tandel_base::json;

Report::Report() = default;
Report::Report(const Report&) = default;
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(const Report&) = default;
Report& Report::operator=(Report&&) noexcept = default;
Report::~Report() = default;

// Appends one object to out without clearing it, which lets write_reports() place several in the
// same string. The keys must stay in step with the list in from_value().
void Report::write_json(std::string& out) const {
  json::Writer w(out);
  w.begin_object()
      .member("id", id.to_string())
      .member("source", source)
      .member("source_version", source_version)
      .member("kind", kind)
      .member("message", message)
      .member("occurred_at", occurred_at)
      .member("count", count)
      .member("os", os)
      .member("arch", arch)
      .member("env", env);
  // An empty context is left out altogether; from_value() reads a missing one as empty, so the
  // round trip gives an equal report.
  if (!context.empty()) {
    w.key("context").begin_object();
    for (const auto& [k, v] : context) w.member(k, v);
    w.end_object();
  }
  w.end_object();
}

std::string Report::to_json() const {
  std::string out;
  write_json(out);
  return out;
}

std::expected<Report, json::Error> Report::from_json(std::string_view text) {
  auto value = TANDEL_TRY(json::parse(text));
  return from_value(value);
}

// Checks the JSON types and the UUID and returns the first failure. Ranges, lengths and permitted
// values are not checked here; the queue does that with sendable().
std::expected<Report, json::Error> Report::from_value(const json::Value& value) {
  const auto obj = TANDEL_TRY(json::Object::of(value, "struct Report"));
  // A new field has to be added to this list as well as to write_json() and operator==, or reports
  // written with it will not read back.
  TANDEL_TRY_VOID(obj.only({"id", "source", "source_version", "kind", "message", "occurred_at", "count", "os", "arch",
                            "env", "context"}));
  Report r;
  const auto id_text = TANDEL_TRY(obj.required<std::string>("id"));
  const auto id = tandel_base::Uuid::parse(id_text);
  if (!id) return std::unexpected(json::invalid_value(json::Value(id_text), "UUID"));
  r.id = *id;
  r.source = TANDEL_TRY(obj.required<std::string>("source"));
  r.source_version = TANDEL_TRY(obj.required<std::string>("source_version"));
  r.kind = TANDEL_TRY(obj.required<std::string>("kind"));
  r.message = TANDEL_TRY(obj.required<std::string>("message"));
  r.occurred_at = TANDEL_TRY(obj.required<std::string>("occurred_at"));
  r.count = TANDEL_TRY(obj.required<std::uint32_t>("count"));
  r.os = TANDEL_TRY(obj.required<std::string>("os"));
  r.arch = TANDEL_TRY(obj.required<std::string>("arch"));
  r.env = TANDEL_TRY(obj.required<std::string>("env"));
  // The context may be absent, but if present it must be an object.
  if (const auto* ctx = obj.find("context")) {
    if (!ctx->is_object()) return std::unexpected(json::invalid_type(*ctx, "a map"));
    // Values of every JSON type are taken over here; the queue later refuses those that are
    // neither strings nor integers.
    for (const auto& [k, v] : ctx->get_ref<const json::Value::object_t&>()) r.context.emplace(k, v);
  }
  return r;
}

// The context sizes are compared along with the plain fields, because the loop below tests only
// its own end and would otherwise run past a shorter map.
bool Report::operator==(const Report& o) const {
  if (id != o.id || source != o.source || source_version != o.source_version || kind != o.kind ||
      message != o.message || occurred_at != o.occurred_at || count != o.count || os != o.os || arch != o.arch ||
      env != o.env || context.size() != o.context.size())
    return false;
  // Both maps iterate in key order, so equal contexts line up pair by pair.
  for (auto a = context.begin(), b = o.context.begin(); a != context.end(); ++a, ++b)
    if (a->first != b->first || !json::equal(a->second, b->second)) return false;
  return true;
}

// Appends a JSON array to out. A comma goes before each report but the first, and an empty span
// gives "[]".
void write_reports(std::string& out, std::span<const Report> reports) {
  out.push_back('[');
  for (std::size_t i = 0; i < reports.size(); ++i) {
    if (i) out.push_back(',');
    reports[i].write_json(out);
  }
  out.push_back(']');
}

}  // namespace tandel_reports
