// Profiles and black and white in an edit batch: the profile step, the
// treatment rule and the two built-in looks they fall back on. Only whole Look
// objects are ever sent.
#include <cmath>

#include <fmt/format.h>

#include "batch.hpp"
#include "tandel_core/number_text.hpp"

namespace tandel_core::edit {

namespace json = tandel_base::json;

namespace {

// A black-and-white raw photo's settings as Lightroom reports them, reduced to
// what the built-in monochrome look is taken from. The copyright text of these
// looks is not known here and stays empty.
constexpr std::string_view MONOCHROME_DUMP = R"tandel_dump({"ConvertToGrayscale":true,"Look":{"Amount":1,"Copyright":"","Group":{"x-default":"Profiles"},"Name":"Adobe Monochrome","Parameters":{"AILook":[],"CameraProfile":"Adobe Standard","Clarity2012":8,"ConvertToGrayscale":true,"FilterList":[],"LookTable":"73ED6C18DDE909DD7EA2D771F5AC282D","PointColors":[],"ProcessVersion":"15.4","ToneCurveName2012":"","ToneCurvePV2012":[0,0,64,56,128,128,192,197,255,255],"ToneCurvePV2012Blue":[0,0,255,255],"ToneCurvePV2012Green":[0,0,255,255],"ToneCurvePV2012Red":[0,0,255,255],"Version":"18.7"},"SupportsAmount":false,"SupportsMonochrome":false,"SupportsOutputReferred":false,"UUID":"0CFE8F8AB5F63B2A73CE0B0077D20817"},"ProcessVersion":"15.4","Temperature":5500,"Tint":10,"WhiteBalance":"As Shot"})tandel_dump";

// Fills in the profile and black-and-white part of an edit batch. profile_step takes a looked-up
// profile or the photo's current look, sets its amount and puts the whole object into the batch
// settings. treatment_rule handles a Black and White adjustment afterwards: it leaves the matter
// to a named profile, or picks a look itself and reconciles it with one already in the batch. That
// is why profile_step has to run first. Both report through the shared Batch, as problems, notes,
// changes and settings.
std::string percent(double amount) { return fmt::format("{:.0f}", amount * 100); }

// Falls back to "?" for a missing look or a look without a text name, so messages can be built
// without a null check at the caller.
std::string look_name(const json::Value* look) {
  const std::string* name = look != nullptr ? detail::text_of(detail::member(*look, "Name")) : nullptr;
  return name != nullptr ? *name : "?";
}

// "Name at 50 %", or the name alone for a look at 100 % without an amount slider.
std::string look_text(const std::string& name, bool supports_amount, double amount) {
  if (supports_amount || std::abs(amount - 1) > 1e-9) return fmt::format("{} at {} %", name, percent(amount));
  return name;
}

// Two looks that both lack a UUID count as the same profile; if only one lacks it, they differ.
bool same_uuid(const json::Value& a, const json::Value& b) {
  const json::Value* ua = detail::member(a, "UUID");
  const json::Value* ub = detail::member(b, "UUID");
  if (ua == nullptr || ub == nullptr) return ua == ub;
  return json::equal(*ua, *ub);
}

// The last Black and White adjustment of the request, if any.
const Adjustment* last_treatment(const EditRequest& request) {
  // Searching from the back makes the last one win, the same choice target_black_and_white makes
  // in validating the batch.
  for (auto it = request.adjustments.rbegin(); it != request.adjustments.rend(); ++it) {
    const params::ParamSpec* param_spec = params::find(it->name);
    if (param_spec != nullptr && param_spec->kind == params::ParamKind::Treatment) return &*it;
  }
  return nullptr;
}

std::string grey_word(bool monochrome) { return monochrome ? "black and white" : "in colour"; }

}  // namespace

// Text that does not parse, or has no Look, gives a null value instead of an error, so callers
// receive something that is not an object.
json::Value fixture_look(std::string_view dump_text) {
  auto dump = json::parse(dump_text);
  if (!dump) return json::Value();
  const json::Value* look = detail::member(*dump, "Look");
  return look != nullptr ? *look : json::Value();
}

// Parsed on the first call and kept for the life of the program, so the returned reference stays
// valid.
const json::Value& monochrome_look() {
  static const json::Value look = fixture_look(MONOCHROME_DUMP);
  return look;
}

const json::Value& adobe_color_look() {
  // The colour look is copied once from the Look in the raw defaults, and is null if they hold
  // none.
  static const json::Value look = [] {
    const json::Value* l = detail::member(photo::defaults::raw(), "Look");
    return l != nullptr ? *l : json::Value();
  }();
  return look;
}

namespace detail {

json::Value number_value(double value, std::uint8_t decimals) {
  // Parameters without decimals are stored as JSON integers, so 5500.0 is sent as 5500 and not as
  // a floating-point number.
  if (decimals == 0) return json::Value(static_cast<std::int64_t>(round_saturating(value)));
  return json::Value(value);
}

void profile_step(const photo::PhotoModel& model, const EditRequest& request, const Context& context,
                  bool target_grey, Batch& batch) {
  const auto named = request.profile();
  const std::string amount_name = params::normalize("Profile Amount");
  const Adjustment* amount_adjustment = nullptr;
  for (const auto& a : request.adjustments)
    if (params::normalize(a.name) == amount_name) {
      amount_adjustment = &a;
      break;
    }
  if (!named && amount_adjustment == nullptr) return;
  const std::string subject = named ? "profile" : "Profile Amount";
  // The lambda returns nothing, which lets a void function record the problem and leave in one
  // statement, as in return refuse(...).
  auto refuse = [&](std::string message) { batch.problems.push_back(Problem{subject, std::move(message)}); };

  const json::Value* current = model.get("Look");
  if (current == nullptr || !current->is_object() || model.kind != params::FileKind::Raw)
    return refuse(
        "profiles can be changed only on raw files here (a JPEG or other rendered file has no profile table that "
        "undo could restore)");
  const std::string current_name = look_name(current);
  // Amounts are factors here, not percentages: 1.0 is 100 %, and a look without an Amount counts
  // as that.
  const double current_amount = number_of(member(*current, "Amount")).value_or(1.0);
  const bool current_supports = is_true(member(*current, "SupportsAmount"));
  const bool dump_grey = is_true(model.get("ConvertToGrayscale"));

  json::Value look;
  std::string name;
  bool monochrome = false;
  bool supports_amount = false;
  const ProfileChoice* choice = nullptr;
  if (named) {
    // The lookup has three outcomes: absent, an error text that is passed on as the problem, or a
    // ProfileChoice.
    if (!context.profile_lookup) {
      std::string quoted;
      json::write_string(quoted, *named);
      return refuse(fmt::format("the profile {} could not be looked up", quoted));
    }
    if (const auto* text = std::get_if<std::string>(&*context.profile_lookup)) return refuse(*text);
    choice = &std::get<ProfileChoice>(*context.profile_lookup);
    look = choice->look;
    name = choice->name;
    monochrome = choice->monochrome;
    supports_amount = choice->supports_amount;
    // A named profile decides between colour and black and white by itself. A Black and White
    // value that agrees with it is let through, and treatment_rule then adds nothing for it.
    if (const Adjustment* t = last_treatment(request); t != nullptr && (t->value >= 0.5) != monochrome)
      return refuse(fmt::format(
          "the profile \"{}\" is {}, so Black and White cannot be {} in the same batch; leave Black and White out, "
          "the profile sets it",
          name, grey_word(monochrome), t->value >= 0.5 ? 1 : 0));
  } else {
    // With only Profile Amount given, the current look is copied whole and just its amount
    // changes.
    look = *current;
    name = current_name;
    supports_amount = current_supports;
    monochrome = dump_grey;
  }

  const auto& raw = params::Ranges::embedded().raw;
  const auto range_it = raw.find("ProfileAmount");
  const params::Range range = range_it != raw.end() ? range_it->second : params::Range{0, 200};

  double amount = choice != nullptr ? choice->amount : current_amount;
  if (amount_adjustment != nullptr) {
    const double asked = amount_adjustment->value;
    // NaN and infinity are left unrounded and refused by the next test; other values are rounded
    // to a whole percent before the range is checked.
    const double rounded = std::isfinite(asked) ? std::round(asked) : asked;
    if (!std::isfinite(asked) || rounded < range.min - 1e-9 || rounded > range.max + 1e-9)
      return refuse(fmt::format("Profile Amount {} is outside the allowed range {} to {}", plain_number(asked),
                                plain_number(range.min), plain_number(range.max)));
    // A look without an amount slider accepts only what rounds to 100, so 99.6 passes and 90 is
    // refused.
    if (!supports_amount && std::abs(rounded - 100) > 1e-9)
      return refuse(fmt::format(
          "the profile \"{}\" has no amount slider; only Lightroom's creative and some third-party profiles do",
          name));
    amount = rounded / 100;
  }
  if (look.is_object()) {
    // Whole amounts are stored as integers: 1.0 becomes 1, while 0.5 stays a floating-point
    // number. The limit of 1e15 keeps the cast within the range of the integer type.
    if (std::isfinite(amount) && amount == std::floor(amount) && std::abs(amount) < 1e15) look["Amount"] = static_cast<std::int64_t>(amount);
    else look["Amount"] = amount;
  }
  // The same profile at the same amount gives a note only. Nothing enters the settings, so this
  // step alone cannot make the batch count as a change.
  if (same_uuid(look, *current) && std::abs(amount - current_amount) < 1e-9) {
    batch.notes.push_back(fmt::format("the profile was already {} at {} %", current_name, percent(current_amount)));
    return;
  }
  batch.changes.push_back(Change{"Profile", look_text(current_name, current_supports, current_amount),
                                 look_text(name, supports_amount, amount)});
  batch.settings["Look"] = std::move(look);
  // Without a named profile, monochrome equals dump_grey, so the key is written only when a Black
  // and White adjustment is about to flip the treatment; treatment_rule then overwrites it with
  // the new state.
  if (monochrome != target_grey || monochrome != dump_grey) batch.settings["ConvertToGrayscale"] = monochrome;
  if (monochrome != dump_grey)
    batch.notes.push_back(monochrome ? fmt::format("{} is a black and white profile, so the photo is now black and white", name)
                                     : fmt::format("{} is a colour profile, so the photo is in colour again", name));
}

bool treatment_rule(const photo::PhotoModel& model, const EditRequest& request, const Context& context,
                    const params::ParamSpec& param_spec, double value, std::optional<double> current, Batch& batch) {
  const bool grey = value >= 0.5;
  if (request.profile() && context.profile_lookup) {
    if (const auto* choice = std::get_if<ProfileChoice>(&*context.profile_lookup)) {
      if (grey != choice->monochrome)
        batch.problems.push_back(Problem{
            param_spec.label, fmt::format("the profile \"{}\" is {}, so Black and White cannot be {} in the same batch",
                                    choice->name, grey_word(choice->monochrome), plain_number(value))});
      // False tells that nothing was added to the settings here: the named profile already sets
      // the treatment, and a contradiction has just been recorded as a problem.
      return false;
    }
  }
  const json::Value* current_look = model.get("Look");
  if (current_look != nullptr && current_look->is_object()) {
    // A "Look" already in the batch is the current look at a new Profile
    // Amount, with its change reported; the treatment must not send another.
    const json::Value* amount_look = member(batch.settings, "Look");
    json::Value look;
    // Turning grey takes the built-in monochrome look. Turning to colour replaces the look only if
    // its own Parameters convert to greyscale; otherwise the current look stays and just
    // ConvertToGrayscale changes.
    if (grey) look = monochrome_look();
    else if (const json::Value* parameters = member(*current_look, "Parameters");
             parameters != nullptr && is_true(member(*parameters, "ConvertToGrayscale")))
      look = context.colour_look ? *context.colour_look : adobe_color_look();
    else look = *current_look;
    if (amount_look != nullptr) {
      // A Look already in the batch is the current profile at a new amount. If the treatment needs
      // a different profile, that amount would be lost, so the two requests are refused together.
      if (!same_uuid(look, *amount_look)) {
        batch.problems.push_back(Problem{
            "Profile Amount",
            fmt::format("Black and White {} replaces the profile with {} in this batch, so Profile Amount cannot be set "
                        "in the same batch; leave Profile Amount out, or set it in a later batch",
                        plain_number(value), look_name(&look))});
        return false;
      }
      // Same profile, so the batch's copy is kept because it carries the new amount.
      look = *amount_look;
    }
    batch.notes.push_back(fmt::format("the profile is now {}", look_name(&look)));
    batch.settings["Look"] = std::move(look);
  } else if (model.kind == params::FileKind::Raw) {
    // Raw files need a Look to switch treatment. Rendered files without one skip both branches and
    // get only ConvertToGrayscale.
    batch.problems.push_back(Problem{
        param_spec.label, "not available: this raw photo has no profile table, and black and white has only been verified with one"});
    return false;
  }
  batch.settings["ConvertToGrayscale"] = grey;
  batch.changes.push_back(Change{param_spec.label, current ? format_value(param_spec, model.kind, *current) : "?",
                                 format_value(param_spec, model.kind, value)});
  return true;
}

}  // namespace detail
}  // namespace tandel_core::edit
