// Reading one tool request of the model. Names match byte for byte; each input
// is read against its record and converted to the records the tools run on.
// Every refusal is one English text for the model.
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "schema.hpp"
#include "tandel_base/quoted.hpp"
#include "tandel_core/agent/tools.hpp"
#include "tandel_core/util/text.hpp"

namespace tandel_core::agent::tools {
namespace {

using schema::Error;
using schema::Field;
using Value = tandel_base::json::Value;
using Result = std::expected<ToolCall, std::string>;

// Turns a tool's name and JSON input into a typed ToolCall, or into a text that tells the model
// why not. parse finds the Tool with tool_of and hands the input to that tool's reader. Most
// readers list their fields for schema::record, which fills local variables or the call itself,
// and then do the checks a schema can't express, such as known words or usable areas. Nothing is
// run here and no state is kept between calls, so a refusal leaves nothing behind.
enum class Tool : std::uint8_t {
  Apply,
  Crop,
  Local,
  Measure,
  FindProfiles,
  SearchPhotos,
  ReturnFromSearch,
  PhotoDescription,
  CompareWithOriginal,
  LightroomManual,
  LookCloser,
  MeasureLevel,
  ProposeCrop,  // the older name of crop, always a proposal
};

// The length picks the case and only names of that length are compared. A new name must stand
// under its exact length, as "crop" does under 4, or it will never be found.
std::optional<Tool> tool_of(std::string_view name) {
  auto is = [&](std::string_view n) { return name == n; };
  switch (name.size()) {
    case 4:
      if (is("crop")) return Tool::Crop;
      break;
    case 7:
      if (is("measure")) return Tool::Measure;
      break;
    case 11:
      if (is("look_closer")) return Tool::LookCloser;
      break;
    case 12:
      if (is("propose_crop")) return Tool::ProposeCrop;
      break;
    case 13:
      if (is("find_profiles")) return Tool::FindProfiles;
      if (is("search_photos")) return Tool::SearchPhotos;
      if (is("measure_level")) return Tool::MeasureLevel;
      break;
    case 16:
      if (is("local_adjustment")) return Tool::Local;
      if (is("lightroom_manual")) return Tool::LightroomManual;
      break;
    case 17:
      if (is("photo_description")) return Tool::PhotoDescription;
      break;
    case 18:
      if (is("return_from_search")) return Tool::ReturnFromSearch;
      break;
    case 21:
      if (is("compare_with_original")) return Tool::CompareWithOriginal;
      break;
    case 22:
      if (is("apply_develop_settings")) return Tool::Apply;
      break;
    default: break;
  }
  return std::nullopt;
}

// The twelve names are passed one by one, so a change in the number of tools needs both the
// placeholders and the arguments changed. The wrong name is quoted back to the model.
std::string unknown_name(std::string_view name) {
  return fmt::format("there is no tool named {}; the tools are {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} and {}",
                     tandel_base::quoted_form(name), tool_names[0], tool_names[1], tool_names[2], tool_names[3],
                     tool_names[4], tool_names[5], tool_names[6], tool_names[7], tool_names[8], tool_names[9],
                     tool_names[10], tool_names[11]);
}

std::string schema_text(const Error& error) {
  return "the input does not match the tool's schema: " + error.message;
}

// ---- nested records --------------------------------------------------------

std::expected<edit::Adjustment, Error> read_adjustment(const Value& v) {
  // Each into call binds a place in the record to a reader, so the record must exist before
  // schema::record runs. The flag after the field's name says whether the field is required.
  edit::Adjustment a;
  TANDEL_TRY_VOID(schema::record(v, "AdjustmentInput",
                                 {{"name", true, schema::into(a.name, schema::text)},
                                  {"value", true, schema::into(a.value, schema::number)}}));
  return a;
}

std::expected<std::pair<double, double>, Error> read_point(const Value& v) {
  // A point becomes a plain pair, x first and y second; the curve edit holds its points in this
  // form.
  std::pair<double, double> p;
  TANDEL_TRY_VOID(schema::record(
      v, "PointInput", {{"x", true, schema::into(p.first, schema::number)}, {"y", true, schema::into(p.second, schema::number)}}));
  return p;
}

std::expected<edit::CurveEdit, Error> read_curve(const Value& v) {
  edit::CurveEdit c;
  // The list reader applies read_point to each element, so nested records go through the same
  // schema checks as the outer one.
  auto points = [](const Value& x) { return schema::list<std::pair<double, double>>(x, read_point); };
  TANDEL_TRY_VOID(schema::record(
      v, "CurveInput", {{"channel", true, schema::into(c.channel, schema::text)}, {"points", true, schema::into(c.points, points)}}));
  return c;
}

std::expected<masks::Component, Error> read_component(const Value& v) {
  // Only kind is required, because the fields that matter depend on it. A field left out keeps the
  // value that Component starts with, and the text of kind is not checked at this point.
  masks::Component c;
  TANDEL_TRY_VOID(schema::record(v, "ComponentInput",
                                 {{"kind", true, schema::into(c.kind, schema::text)},
                                  {"part", false, schema::into(c.part, schema::text)},
                                  {"x1", false, schema::into(c.x1, schema::number)},
                                  {"y1", false, schema::into(c.y1, schema::number)},
                                  {"x2", false, schema::into(c.x2, schema::number)},
                                  {"y2", false, schema::into(c.y2, schema::number)},
                                  {"feather", false, schema::into(c.feather, schema::number)},
                                  {"invert", false, schema::into(c.invert, schema::boolean)},
                                  {"subtract", false, schema::into(c.subtract, schema::boolean)}}));
  return c;
}

// Gives the list the one-argument form that schema::into takes; apply and local share it.
std::expected<std::vector<edit::Adjustment>, Error> adjustments(const Value& v) {
  return schema::list<edit::Adjustment>(v, read_adjustment);
}

// Lets a field be null as well as missing: null succeeds with an empty optional, and any other
// value goes to read, whose error is passed on. The reader is a plain function pointer, from which
// T is deduced.
template <class T>
std::expected<std::optional<T>, Error> null_or(const Value& v, std::expected<T, Error> (*read)(const Value&)) {
  if (v.is_null()) return std::optional<T>{};
  auto r = read(v);
  if (!r) return std::unexpected(std::move(r).error());
  return std::optional<T>(std::move(*r));
}

std::expected<level::Area, Error> read_area(const Value& v) {
  // All four edges are required, so a partial area is refused. Whether the edges make sense is
  // left to validate in measure_level.
  level::Area a;
  TANDEL_TRY_VOID(schema::record(v, "AreaInput",
                                 {{"left", true, schema::into(a.left, schema::number)},
                                  {"top", true, schema::into(a.top, schema::number)},
                                  {"right", true, schema::into(a.right, schema::number)},
                                  {"bottom", true, schema::into(a.bottom, schema::number)}},
                                 true));
  return a;
}


// ---- the tools -------------------------------------------------------------

Result apply(const Value& input) {
  ToolCall::ApplyDevelopSettings call;
  // Read into a local first, because profile_name is set only when there is something in it.
  std::string profile;
  auto curves = [](const Value& x) { return schema::list<edit::CurveEdit>(x, read_curve); };
  auto read = schema::record(input, "ApplyInput",
                             {{"description", false, schema::into(call.description, schema::text)},
                              {"profile", false, schema::into(profile, schema::text)},
                              {"adjustments", false, schema::into(call.edit.adjustments, adjustments)},
                              {"curves", false, schema::into(call.edit.curves, curves)}});
  if (!read) return std::unexpected(schema_text(read.error()));
  // Copied rather than moved, as the call and its edit both keep the description.
  call.edit.description = call.description;
  // Trimming serves only the test: "  " leaves the profile unset, while " Vivid " is passed on
  // with its spaces.
  if (!util::trim(profile).empty()) call.edit.profile_name = std::move(profile);
  return ToolCall{std::move(call)};
}

Result local(const Value& input) {
  ToolCall::LocalAdjustment call;
  std::string action;
  // The request holds its adjustments as name and value pairs, so they are read as Adjustment
  // records here and converted at the end.
  std::vector<edit::Adjustment> adjusted;
  auto components = [](const Value& x) { return schema::list<masks::Component>(x, read_component); };
  auto read = schema::record(input, "LocalInput",
                             {{"description", false, schema::into(call.description, schema::text)},
                              {"action", true, schema::into(action, schema::text)},
                              {"mask", false, schema::into(call.request.mask, schema::text)},
                              {"components", false, schema::into(call.request.components, components)},
                              {"adjustments", false, schema::into(adjusted, adjustments)}});
  if (!read) return std::unexpected(schema_text(read.error()));
  // The schema only proves that action is text; this step refuses words that are not an action,
  // with the parser's own message.
  auto parsed = masks::Action::parse(action);
  if (!parsed) return std::unexpected(parsed.error().text());
  call.request.action = *parsed;
  for (auto& a : adjusted) call.request.adjustments.emplace_back(std::move(a.name), a.value);
  return ToolCall{std::move(call)};
}

// Serves both crop and propose_crop. With proposal_only the result is a proposal whatever action
// and apply say, though both must still have the right type.
Result crop_call(const Value& input, bool proposal_only) {
  // Optional, so that a missing action can be told from an empty one: a missing one falls back to
  // the apply flag, while "" is looked up and refused.
  std::optional<std::string> action;
  std::string frame, aspect, reason;
  bool apply_flag = false;
  ToolCall::Crop call;
  auto action_text = [](const Value& x) -> std::expected<std::optional<std::string>, Error> {
    // A null action counts as missing.
    if (x.is_null()) return std::optional<std::string>{};
    auto t = schema::text(x);
    if (!t) return std::unexpected(std::move(t).error());
    return std::optional<std::string>(std::move(*t));
  };
  auto read = schema::record(input, "CropInput",
                             {{"action", false, schema::into(action, action_text)},
                              {"frame", false, schema::into(frame, schema::text)},
                              {"left", false, schema::into(call.left, schema::number)},
                              {"top", false, schema::into(call.top, schema::number)},
                              {"right", false, schema::into(call.right, schema::number)},
                              {"bottom", false, schema::into(call.bottom, schema::number)},
                              {"angle", false, schema::into(call.angle, schema::number)},
                              {"aspect", false, schema::into(aspect, schema::text)},
                              {"apply", false, schema::into(apply_flag, schema::boolean)},
                              {"reason", false, schema::into(reason, schema::text)}});
  if (!read) return std::unexpected(schema_text(read.error()));

  if (proposal_only) {
    call.action = CropAction::Propose;
  } else if (!action) {
    // The apply flag matters only without an action. {"apply": true} applies and {} proposes, but
    // {"action": "propose", "apply": true} still proposes.
    call.action = apply_flag ? CropAction::Apply : CropAction::Propose;
  } else {
    constexpr std::array<std::pair<std::string_view, CropAction>, 4> actions{{{"apply", CropAction::Apply},
                                                                              {"propose", CropAction::Propose},
                                                                              {"full_image", CropAction::FullImage},
                                                                              {"reset", CropAction::Reset}}};
    // The match is exact, so "Apply" or " apply" is refused with the list of valid words.
    const auto* found = std::find_if(actions.begin(), actions.end(), [&](const auto& a) { return a.first == *action; });
    if (found == actions.end())
      return std::unexpected(fmt::format("action {} is not apply, propose, full_image or reset",
                                         tandel_base::quoted_form(*action)));
    call.action = found->second;
  }
  // Only these two actions use an aspect. For full_image and reset the field is ignored, so a bad
  // aspect there does not refuse the call.
  if (call.action == CropAction::Apply || call.action == CropAction::Propose) {
    auto a = crop::Aspect::parse(aspect);
    if (!a) return std::unexpected(a.error().text());
    call.aspect = *a;
  } else {
    call.aspect = crop::Aspect{};
  }
  // Unlike the aspect, the frame is parsed for every action, so a bad frame refuses even a reset.
  // A missing one reaches the parser as an empty string.
  auto f = crop::Relative::parse(frame);
  if (!f) return std::unexpected(f.error().text());
  call.frame = *f;
  call.reason = std::move(reason);
  return ToolCall{std::move(call)};
}

Result measure_call(const Value& input) {
  ToolCall::Measure call;
  // Each spot is read by its own type, and its error comes back through the list as a schema
  // error. The number of spots is not checked here.
  auto spots = [](const Value& x) { return schema::list<measure::Spot>(x, measure::Spot::from_json); };
  auto read = schema::record(input, "MeasureInput", {{"spots", true, schema::into(call.spots, spots)}});
  if (!read) return std::unexpected(schema_text(read.error()));
  return ToolCall{std::move(call)};
}

// FindProfilesInput and ManualInput: one required query text.
std::expected<std::string, std::string> query_of(const Value& input, std::string_view record) {
  // The text is returned as given, even when empty; each caller decides whether a blank query is
  // acceptable.
  std::string query;
  auto read = schema::record(input, record, {{"query", true, schema::into(query, schema::text)}});
  if (!read) return std::unexpected(schema_text(read.error()));
  return query;
}

Result photo_description(const Value& input) {
  std::int64_t id = 0;
  auto read = schema::record(input, "PhotoDescriptionInput",
                             {{"photo_id", false, schema::into(id, [](const Value& x) {
                                 return tandel_base::json::as<std::int64_t>(x);
                               })}});
  if (!read) return std::unexpected(schema_text(read.error()));
  ToolCall::PhotoDescription call;
  // Zero stands for no photo named, so a missing id, 0 and -3 all leave photo_id unset, while 12
  // is kept.
  if (id > 0) call.photo_id = id;
  return ToolCall{call};
}

Result look_closer(const Value& input) {
  ToolCall::LookCloser call;
  auto regions = [](const Value& x) { return schema::list<detail::Region>(x, detail::Region::from_json); };
  auto read = schema::record(input, "LookCloserInput", {{"regions", true, schema::into(call.regions, regions)}});
  if (!read) return std::unexpected(schema_text(read.error()));
  // Runs once all regions are read, so it can judge them as a whole. The opening words tell the
  // model that the call had no effect.
  if (auto ok = detail::validate(call.regions); !ok) return std::unexpected(fmt::format("Nothing was shown: {}.", ok.error()));
  return ToolCall{std::move(call)};
}

Result measure_level(const Value& input) {
  // Starts as "both", so leaving the field out means the same as naming it.
  std::string lines = "both";
  std::optional<level::Area> area;
  auto read = schema::record(input, "MeasureLevelInput",
                             {{"lines", false, schema::into(lines, schema::text)},
                              {"area", false, schema::into(area, [](const Value& x) { return null_or(x, read_area); })}},
                             true);
  if (!read) return std::unexpected(schema_text(read.error()));
  ToolCall::MeasureLevel call;
  // For "both" nothing is assigned and call.lines keeps its initial value; any other word is
  // refused.
  if (lines == "horizontal") call.lines = level::Direction::Horizontal;
  else if (lines == "vertical") call.lines = level::Direction::Vertical;
  else if (lines != "both")
    return std::unexpected(fmt::format("Nothing was measured: lines must be horizontal, vertical or both, not {}.",
                                       tandel_base::quoted_form(lines)));
  // A missing or null area becomes {0, 0, 1, 1}. The default goes through the same validate as an
  // area from the model.
  call.area = area.value_or(level::Area{0, 0, 1, 1});
  if (auto ok = call.area.validate(); !ok)
    return std::unexpected(fmt::format("Nothing was measured: the area is wrong: {}.", ok.error()));
  return ToolCall{call};
}

}  // namespace

std::expected<ToolCall, std::string> parse(std::string_view name, const Value& input) {
  auto tool = tool_of(name);
  if (!tool) return std::unexpected(unknown_name(name));
  // Without a default case, the compiler can warn when a new Tool has no branch here.
  switch (*tool) {
    case Tool::Apply: return apply(input);
    case Tool::Crop: return crop_call(input, false);
    case Tool::ProposeCrop: return crop_call(input, true);
    case Tool::Local: return local(input);
    case Tool::Measure: return measure_call(input);
    case Tool::FindProfiles: {
      auto q = query_of(input, "FindProfilesInput");
      // query_of has already worded the error for the model, so it is passed on unchanged.
      if (!q) return std::unexpected(std::move(q).error());
      return ToolCall{ToolCall::FindProfiles{std::move(*q)}};
    }
    case Tool::SearchPhotos: {
      // The search query reads the input itself instead of going through a field list here; its
      // error only gets the opening words.
      auto q = search::Query::from_value(input);
      if (!q) return std::unexpected(fmt::format("Nothing was searched: {}.", q.error()));
      return ToolCall{ToolCall::SearchPhotos{std::make_unique<search::Query>(std::move(*q))}};
    }
    // The input is not looked at, so extra fields can't make this call fail. The same holds for
    // compare_with_original.
    case Tool::ReturnFromSearch: return ToolCall{ToolCall::ReturnFromSearch{}};
    case Tool::PhotoDescription: return photo_description(input);
    case Tool::CompareWithOriginal: return ToolCall{ToolCall::CompareWithOriginal{}};
    case Tool::LightroomManual: {
      auto q = query_of(input, "ManualInput");
      if (!q) return std::unexpected(std::move(q).error());
      auto trimmed = util::trim(*q);
      // A query of nothing but spaces passes the schema, so it is refused here after trimming.
      // Otherwise the trimmed text goes into the call.
      if (trimmed.empty()) return std::unexpected(std::string("Nothing was looked up: the query is empty."));
      return ToolCall{ToolCall::LightroomManual{std::string(trimmed)}};
    }
    case Tool::LookCloser: return look_closer(input);
    case Tool::MeasureLevel: return measure_level(input);
  }
  // Every Tool returns inside the switch; this line is reached only by a value outside the enum
  // and keeps the function from ending without a result.
  return std::unexpected(unknown_name(name));
}

}  // namespace tandel_core::agent::tools
