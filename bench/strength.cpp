// The strength slider is dragged interactively: each position rebuilds the
// latest edit's group from the journal (3 steps of one turn followed by 20
// strength steps, settings dumps of about 300 keys with four masks, step files
// from memory) and presses it. The floor is the part no implementation can
// skip: loading (copying) the six step files and the settings comparisons the
// group and the no-change check must make.
#include <benchmark/benchmark.h>

#include <map>

#include <fmt/format.h>

#include "tandel_base/json.hpp"
#include "tandel_core/masks/model.hpp"
#include "tandel_core/params.hpp"
#include "tandel_core/revert.hpp"
#include "tandel_core/strength.hpp"

namespace {

namespace json = tandel_base::json;
namespace strength = tandel_core::strength;
using json::Value;

// One mask: every local slider at 0 and two gradient parts. Only ZeroX and FullY depend on k,
// giving 0 and 0 for the first part and 0.1 and 0.2 for the second.
Value correction(int i) {
  Value c = Value::object();
  c["What"] = "Correction";
  c["CorrectionID"] = fmt::format("MASK-{}", i);
  c["CorrectionName"] = fmt::format("Parvel: mask {}", i);
  c["CorrectionActive"] = true;
  c["CorrectionAmount"] = 1;
  for (const auto& s : tandel_core::masks::local_sliders()) c[std::string(s.key)] = 0;
  Value parts = Value::array();
  for (int k = 0; k < 2; ++k)
    parts.push_back(Value{{"What", "Mask/Gradient"}, {"MaskID", fmt::format("P{}-{}", i, k)}, {"ZeroX", 0.1 * k},
                          {"ZeroY", 0.5}, {"FullX", 0.9}, {"FullY", 0.2 * k}, {"MaskValue", 1}});
  c["CorrectionMasks"] = std::move(parts);
  return c;
}

Value base_dump() {
  Value d = Value::object();
  // Sliders with decimals start as a floating 0.0 and the others as an integer 0, so the dump
  // holds both kinds of number.
  for (const auto& p : tandel_core::params::all())
    if (p.kind == tandel_core::params::ParamKind::Slider) d[p.key] = p.decimals > 0 ? Value(0.0) : Value(0);
  d["Temperature"] = 5000;
  d["WhiteBalance"] = "As Shot";
  d["ToneCurvePV2012"] = Value::array({0, 0, 255, 255});
  // The loop ends on the size of the object, while i only makes the key names (Other000, Other001
  // and so on). With 300 keys or more already there, it adds none. The mask array set afterwards
  // is one key more.
  for (int i = 0; d.size() < 300; ++i) d[fmt::format("Other{:03}", i)] = fmt::format("value {}", i);
  Value masks = Value::array();
  for (int i = 0; i < 4; ++i) masks.push_back(correction(i));
  d["MaskGroupBasedCorrections"] = std::move(masks);
  return d;
}

// A journal held in memory: the steps name their files, and the map holds the contents under those
// names.
struct Fixture {
  std::vector<tandel_core::journal::Step> steps;
  std::map<std::string, Value, std::less<>> files;
  Value current;
  std::vector<std::string> loaded;  // the files the group reads

  Fixture() {
    Value d = base_dump();
    // Appends one step and files its two dumps. Numbers start at 1 because n is the count of steps
    // so far plus one, and the file names derive from n, so no step overwrites another's dumps.
    const auto add = [&](const Value& before, const Value& after, Value sent, std::optional<strength::Strength> s) {
      tandel_core::journal::Step step;
      step.n = static_cast<std::uint32_t>(steps.size() + 1);
      step.name = "Parvel: brighter, warmer and a darker sky";
      step.before = tandel_core::journal::step_file(step.n, "before.json");
      step.after = tandel_core::journal::step_file(step.n, "after.json");
      step.sent = std::move(sent);
      step.turn = "turn-1";
      if (s) step.strength = s->to_value();
      files[step.before] = before;
      files[*step.after] = after;
      steps.push_back(std::move(step));
    };
    // The dumps form a chain, d to a to b to c. Each step starts from exactly what the one before
    // it ended with, so nothing changed between steps.
    Value a = d;
    a["Exposure2012"] = 0.8;
    a["Contrast2012"] = 15;
    a["Shadows2012"] = 30;
    add(d, a, Value{{"Exposure2012", 0.8}, {"Contrast2012", 15}, {"Shadows2012", 30}}, std::nullopt);
    Value b = a;
    // Two sliders of the third mask change, but the step sends the whole array of four masks.
    b["MaskGroupBasedCorrections"][2]["LocalExposure2012"] = -0.25;
    b["MaskGroupBasedCorrections"][2]["LocalDehaze"] = 0.2;
    b["ToneCurvePV2012"] = Value::array({0, 0, 64, 56, 192, 210, 255, 255});
    add(a, b, Value{{"MaskGroupBasedCorrections", b["MaskGroupBasedCorrections"]}, {"ToneCurvePV2012", b["ToneCurvePV2012"]}},
        std::nullopt);
    Value c = b;
    c["Temperature"] = 5600;
    c["Vibrance"] = 12;
    add(b, c, Value{{"Temperature", 5600}, {"Vibrance", 12}}, std::nullopt);
    // Must run before the strength steps are added, so that only the first three steps are listed.
    // The order is before, after for each step, and BM_StrengthFloor picks its dumps by these
    // positions, 0 to 5.
    for (const auto& step : steps) {
      loaded.push_back(step.before);
      loaded.push_back(*step.after);
    }
    // The amounts run from 0.5 to 0.95 in steps of 0.05, twice over. Before and after are both c,
    // so these steps record a strength without a change in the settings.
    for (int i = 0; i < 20; ++i) add(c, c, Value{{"Exposure2012", 0.8}}, strength::Strength{0.5 + 0.05 * (i % 10), 1});
    current = c;
  }

  // The function keeps a pointer to this fixture, which must outlive it. It returns a copy of the
  // dump, so copying is part of each load, and a name that is not in the map gives a not_found
  // error.
  strength::Loader loader() const {
    return [this](std::string_view name) -> std::expected<Value, tandel_base::IoError> {
      auto it = files.find(name);
      if (it == files.end()) return std::unexpected(tandel_base::IoError::make(tandel_base::IoKind::not_found, "gone"));
      return it->second;
    };
  }
};

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

void BM_StrengthGroupAndPress(benchmark::State& state) {
  const Fixture& f = fixture();
  const auto load = f.loader();
  {
    // Checked once, untimed, so that a wrong group is not measured. Seven amounts are expected:
    // exposure, contrast and shadows from step one, local exposure and dehaze from step two,
    // temperature and vibrance from step three. The one curve is the tone curve, and each of the
    // 20 strength steps counts.
    auto g = strength::group(f.steps, load, tandel_core::params::FileKind::Raw);
    if (!g || g->amounts.size() != 7 || g->curves.size() != 1 || g->strengths.size() != 20) {
      static std::string why;
      why = g ? "unexpected group" : g.error().display();
      state.SkipWithError(why.c_str());
      return;
    }
  }
  // The slider position moves by 0.01 an iteration from 0 to about 2 and then starts again, so the
  // time is an average over the whole range.
  double to = 0;
  for (auto _ : state) {
    auto g = strength::group(f.steps, load, tandel_core::params::FileKind::Raw);
    const auto s = g->state();
    const double t = *g->target(to);
    auto pressed = g->press(f.current, s.strength, t);
    benchmark::DoNotOptimize(strength::changes(f.current, pressed->settings));
    to = to >= 2 ? 0 : to + 0.01;
  }
}
BENCHMARK(BM_StrengthGroupAndPress)->Unit(benchmark::kMicrosecond);

// The floor: the six step files loaded, the two between-step comparisons, the
// comparison that finds the changed keys, and the current settings copied and
// compared for the no-change check.
void BM_StrengthFloor(benchmark::State& state) {
  const Fixture& f = fixture();
  const auto load = f.loader();
  for (auto _ : state) {
    std::vector<Value> dumps;
    for (const auto& name : f.loaded) dumps.push_back(*load(name));
    std::size_t n = 0;
    // Positions 1 and 2 are step one's after and step two's before; 3 and 4 are the same pair for
    // steps two and three. Positions 0 and 5 span the whole edit.
    n += tandel_core::revert::differing(dumps[1], dumps[2], tandel_core::revert::Scope::Dump).size();
    n += tandel_core::revert::differing(dumps[3], dumps[4], tandel_core::revert::Scope::Dump).size();
    n += tandel_core::revert::differing(dumps[0], dumps[5], tandel_core::revert::Scope::Dump).size();
    Value merged = f.current;
    n += tandel_core::revert::differing(f.current, merged, tandel_core::revert::Scope::Dump).size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_StrengthFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
